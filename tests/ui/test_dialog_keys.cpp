// The dialogs driven from the keyboard as a user drives them: Tab walks every dialog in reading
// order, no typed blank ticks a box unseen, the drink table's arrows move between cells and its
// Enter adds nothing, the drink table opens large enough for its rows and keeps its size, and a
// dialog left without edits gives back the kept texts byte for byte.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include "platform/mask_edit.h"
#include "session/session_data.h"
#include "tests/support/qstring_print.h"
#include "tests/ui/form_test.h"
#include "ui/back_calc_dialog.h"
#include "ui/drink_log_dialog.h"

namespace {

// Sends a key to whatever has the focus, as the keyboard does.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
    QApplication::processEvents();
}

void Type(const QString& text) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, text);
    QApplication::processEvents();
}

QString Describe(const QWidget* widget) {
    QString name = widget->accessibleName();
    if (name.isEmpty())
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            name = button->text();
    return QStringLiteral("%1 „%2“").arg(QString::fromLatin1(widget->metaObject()->className()), name);
}

// Whether `b` comes after `a` when the dialog is read line by line from the top left: below it,
// or on the same line further right.
bool ReadsAfter(const QRect& a, const QRect& b) {
    constexpr int kSlack = 3; // pixels of overlap between rows of a grid
    if (b.top() >= a.bottom() - kSlack)
        return true;
    const bool sameLine = b.top() < a.bottom() && a.top() < b.bottom();
    return sameLine && b.left() > a.left();
}

class DialogKeys : public FormTest {
  protected:
    // Walks Tab from the dialog's first focus once round and names every step against the
    // reading order; one step back to the top (the wrap) is allowed.
    static QStringList TabProblems(QWidget* dialog) {
        QStringList problems;
        QWidget* start = QApplication::focusWidget();
        if (start == nullptr || !dialog->isAncestorOf(start))
            return {dialog->windowTitle() + QStringLiteral(": kein Feld hat den Fokus")};
        QWidget* previous = start;
        int backSteps = 0;
        for (int step = 0; step < 200; ++step) {
            QTest::keyClick(previous, Qt::Key_Tab);
            QApplication::processEvents();
            QWidget* next = QApplication::focusWidget();
            if (next == nullptr || !dialog->isAncestorOf(next))
                return problems << dialog->windowTitle() + QStringLiteral(": Tab verlässt den Dialog");
            const QRect a(previous->mapTo(dialog, QPoint(0, 0)), previous->size());
            const QRect b(next->mapTo(dialog, QPoint(0, 0)), next->size());
            if (!ReadsAfter(a, b) && ++backSteps > 1)
                problems << dialog->windowTitle() + QStringLiteral(": Tab von %1 zurück zu %2")
                                                        .arg(Describe(previous), Describe(next));
            if (next == start)
                return problems;
            previous = next;
        }
        return problems << dialog->windowTitle() + QStringLiteral(": Tab kehrt nicht zurück");
    }

    // Opens the dialog of `item` and hands it to `use` while it is shown modally; `use` closes it.
    void WithModal(QAction* item, const std::function<void(QWidget*)>& use) {
        bool seen = false;
        OnNextModal([&](QWidget* modal) {
            seen = true;
            modal->activateWindow();
            QApplication::processEvents();
            use(modal);
            if (modal->isVisible())
                modal->close();
        });
        item->trigger();
        ProcessEvents();
        EXPECT_TRUE(seen) << item->text().toStdString();
    }

    // A start with this session file in the start folder.
    void StartWith(const SessionData& data) {
        StopForm();
        ASSERT_TRUE(WriteSessionData("zecholin.ini", data).ok);
        StartForm();
        messages.clear();
    }

    static SessionData Stored() {
        SessionData data;
        EXPECT_TRUE(ReadSessionData("zecholin.ini", data));
        return data;
    }

    static SessionData SixDrinks() {
        SessionData data;
        data.Verlauf.value.assign(6, SessionDrink{"20:00", "", "0,5", "5", "Bier 0,5 l 5,0 %"});
        for (std::size_t i = 0; i < data.Verlauf.value.size(); ++i)
            data.Verlauf.value[i].Beginn = std::to_string(20 + i) + ":00";
        return data;
    }
};

TEST_F(DialogKeys, TabFollowsTheReadingOrderInEveryDialog) {
    form->BitBtnCalc->click(); // the limits need current results
    ProcessEvents();
    ASSERT_EQ(ResultsCurrent, 1);
    QStringList problems;
    for (QAction* item : {form->drinkLogAction, form->limitsAction, form->backCalcAction, form->amountAction,
                          form->fromDrinksAction, form->Info1}) {
        WithModal(item, [&](QWidget* dialog) {
            if (auto* log = dynamic_cast<DrinkLogDialog*>(dialog)) {
                log->addButton->click(); // rows with their drink boxes in the table
                log->addButton->click();
                log->drinkTable->setFocus();
            }
            problems << TabProblems(dialog);
        });
    }
    EXPECT_EQ(problems.join(QLatin1Char('\n')), QString());
}

// Alt+W, Tab and a file number with blanks: the number goes into "Aktenzeichen" and the serum box
// stays as it was, so the result does not move.
TEST_F(DialogKeys, TabAfterTheSecondValueReachesTheFileNumberNotTheSerumBox) {
    WithModal(form->backCalcAction, [&](QWidget* modal) {
        auto* dialog = dynamic_cast<BackCalcDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->incidentEdit->SetText(QStringLiteral("23:00"));
        dialog->sampleEdit->SetText(QStringLiteral("0:30"));
        dialog->measuredEdit->setText(QStringLiteral("1,10"));
        Press(Qt::Key_W, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), dialog->measured2Edit);
        Press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dialog->fileNumberEdit);
        Type(QStringLiteral("7 Js 45/26 (AG)"));
        Press(Qt::Key_E, Qt::AltModifier);
        // A button's Alt letter presses it and lets it go a moment later.
        QTest::qWaitFor([&] { return dialog->ResultCurrent(); }, 2000);
        EXPECT_FALSE(dialog->serumBox->isChecked());
        EXPECT_EQ(dialog->fileNumberEdit->text(), QStringLiteral("7 Js 45/26 (AG)"));
        EXPECT_FALSE(dialog->stepsText->toPlainText().contains(QStringLiteral("Serum")))
            << dialog->stepsText->toPlainText().toStdString();
        EXPECT_TRUE(dialog->ResultCurrent()) << (messages.empty() ? "" : messages.back().text.toStdString());
        // The box is reached by Tab after the file number, where it stands.
        dialog->fileNumberEdit->setFocus();
        Press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dialog->serumBox);
        dialog->closeButton->click();
    });
}

// The reproduction: Alt+G, Right, Right, Left, "x", Enter. The arrows move between the cells, the
// "x" goes where the cell cursor is and shows there, the drink's name and values stay, and Enter
// adds no row, wherever it is pressed in the table.
TEST_F(DialogKeys, ArrowsMoveBetweenCellsAndEnterAddsNoDrink) {
    StartWith(SixDrinks());
    WithModal(form->drinkLogAction, [&](QWidget* modal) {
        auto* dialog = dynamic_cast<DrinkLogDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        QTableWidget* table = dialog->drinkTable;
        ASSERT_EQ(table->rowCount(), 6);
        Press(Qt::Key_G, Qt::AltModifier);
        EXPECT_TRUE(table == QApplication::focusWidget() || table->isAncestorOf(QApplication::focusWidget()));
        table->setCurrentCell(0, 0);
        Press(Qt::Key_Right);
        Press(Qt::Key_Right);
        EXPECT_EQ(table->currentColumn(), 2);
        Press(Qt::Key_Left);
        EXPECT_EQ(table->currentColumn(), 1);
        Type(QStringLiteral("x"));
        Press(Qt::Key_Return);
        EXPECT_EQ(table->rowCount(), 6);
        EXPECT_EQ(dialog->Rows()[0].name, QStringLiteral("Bier 0,5 l 5,0 %"));
        EXPECT_EQ(dialog->Rows()[0].end, QStringLiteral("x")); // typed where the cursor was, in sight

        // Up and Down in the name column move the row and never pick another drink.
        table->setCurrentCell(1, 0);
        table->setFocus();
        Press(Qt::Key_Right);
        Press(Qt::Key_Right);
        ASSERT_EQ(table->currentColumn(), 2);
        Press(Qt::Key_Down);
        Press(Qt::Key_Down);
        Press(Qt::Key_Up);
        EXPECT_EQ(table->currentRow(), 2);
        Press(Qt::Key_PageDown);
        EXPECT_EQ(table->currentRow(), 5);
        Press(Qt::Key_PageUp);
        EXPECT_EQ(table->currentRow(), 0);
        table->setFocus();
        table->setCurrentCell(2, 1);
        Press(Qt::Key_Right);
        EXPECT_EQ(table->currentColumn(), 2);
        for (const DrinkLogRow& row : dialog->Rows()) {
            EXPECT_EQ(row.name, QStringLiteral("Bier 0,5 l 5,0 %"));
            EXPECT_EQ(row.litres, QStringLiteral("0,5"));
        }
        // The wheel over a drink box scrolls; it picks no other drink.
        QWidget* box = table->cellWidget(4, 2);
        QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
        EXPECT_EQ(dialog->Rows()[4].name, QStringLiteral("Bier 0,5 l 5,0 %"));
        EXPECT_EQ(dialog->Rows()[4].litres, QStringLiteral("0,5"));
        table->setCurrentCell(2, 2);
        box = table->cellWidget(2, 2);
        box->setFocus();
        // F2 edits the name; Enter ends the editing and adds nothing.
        Press(Qt::Key_F2);
        Press(Qt::Key_Backspace);
        Type(QStringLiteral("%!"));
        Press(Qt::Key_Return);
        EXPECT_EQ(dialog->Rows()[2].name, QStringLiteral("Bier 0,5 l 5,0 %!"));
        for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
            for (int column : {0, 2, 3}) {
                table->setFocus();
                table->setCurrentCell(3, column);
                Press(static_cast<Qt::Key>(key));
                EXPECT_EQ(table->rowCount(), 6) << column;
            }
        }
        EXPECT_TRUE(dialog->isVisible());
        dialog->closeButton->click();
    });
    EXPECT_EQ(form->DrinkLog.size(), 6u);
}

// Opened with six drinks, every row is in sight; a size the user gives the dialog stays for the
// next opening.
TEST_F(DialogKeys, DrinkTableShowsItsRowsAndTheDialogKeepsItsSize) {
    StartWith(SixDrinks());
    QSize chosen;
    WithModal(form->drinkLogAction, [&](QWidget* modal) {
        auto* dialog = dynamic_cast<DrinkLogDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        QTableWidget* table = dialog->drinkTable;
        EXPECT_EQ(table->verticalScrollBar()->maximum(), 0);
        const QRect last = table->visualRect(table->model()->index(5, 0));
        EXPECT_TRUE(table->viewport()->rect().contains(last)) << last.bottom();
        chosen = dialog->size() + QSize(40, 60);
        dialog->resize(chosen);
        ProcessEvents();
        dialog->closeButton->click();
    });
    WithModal(form->drinkLogAction, [&](QWidget* modal) {
        EXPECT_EQ(modal->size(), chosen);
        modal->close();
    });
}

// Kept values the masks cannot show as they stand come back byte for byte when the dialog is left
// with Escape or "Schließen" without an edit; the field says what is kept.
TEST_F(DialogKeys, BackCalcLeftWithoutEditsKeepsTheStoredTexts) {
    SessionData data;
    data.BackCalcIncident.value = "23:00";
    data.BackCalcSample.value = "0:45";
    data.BackCalcMeasured.value = "1.10";
    data.BackCalcMeasured2.value = "0,33333";
    data.BackCalcFileNumber.value = std::string(70, 'A');
    data.Nachtrunk.value = {SessionDrink{"23:45-23:50", "", "0,33333", "5", "Bier"}};
    for (const int leave : {static_cast<int>(Qt::Key_Escape), 0}) {
        StartWith(data);
        WithModal(form->backCalcAction, [&](QWidget* modal) {
            auto* dialog = dynamic_cast<BackCalcDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->fileNumberEdit->text().size(), 70);
            // The measured values' plain fields show the stored texts as they stand.
            EXPECT_EQ(dialog->measuredEdit->text(), "1.10");
            EXPECT_EQ(dialog->measured2Edit->text(), "0,33333");
            if (leave != 0)
                Press(static_cast<Qt::Key>(leave));
            else
                dialog->closeButton->click();
        });
        form.reset();
        const SessionData kept = Stored();
        EXPECT_EQ(kept.BackCalcIncident.value, "23:00") << leave;
        EXPECT_EQ(kept.BackCalcSample.value, "0:45") << leave;
        EXPECT_EQ(kept.BackCalcMeasured.value, "1.10") << leave;
        EXPECT_EQ(kept.BackCalcMeasured2.value, "0,33333") << leave;
        EXPECT_EQ(kept.BackCalcFileNumber.value, std::string(70, 'A')) << leave;
        ASSERT_EQ(kept.Nachtrunk.value.size(), 1u) << leave;
        EXPECT_EQ(kept.Nachtrunk.value[0].Beginn, "23:45-23:50") << leave;
        EXPECT_EQ(kept.Nachtrunk.value[0].V, "0,33333") << leave;
        EXPECT_EQ(kept.Nachtrunk.value[0].Name, "Bier") << leave;
    }
    // A field the user edits gives its new text; the others stay as stored.
    StartWith(data);
    WithModal(form->backCalcAction, [&](QWidget* modal) {
        auto* dialog = dynamic_cast<BackCalcDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->measuredEdit->setFocus();
        dialog->measuredEdit->selectAll();
        Type(QStringLiteral("1,2"));
        Press(Qt::Key_Escape);
    });
    form.reset();
    EXPECT_EQ(Stored().BackCalcMeasured.value, "1,2");
    EXPECT_EQ(Stored().BackCalcMeasured2.value, "0,33333");
}

} // namespace
