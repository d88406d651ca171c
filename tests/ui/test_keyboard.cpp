// The keyboard: every menu and every dialog walked for its Alt letters (none twice, none missing
// on a button or a field label), the main window's Tab order, Enter, "Datei > Beenden", the help
// window's Esc and Ctrl+W, and Tab out of the drink table.

#include <map>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

#include "platform/help.h"
#include "platform/mask_edit.h"
#include "platform/seams.h"
#include "tests/ui/form_test.h"
#include "ui/drink_log_dialog.h"

namespace {

// The letter after a single "&" in a caption, lower case; a null character when there is none.
QChar Mnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

bool InsideItemView(const QWidget* widget, const QWidget* window) {
    for (const QWidget* w = widget->parentWidget(); w != nullptr && w != window; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(w) != nullptr)
            return true;
    return false;
}

// Collects the Alt letters of one menu or window and says what is wrong with them.
class AltLetters {
  public:
    explicit AltLetters(QString where) : where_(std::move(where)) {}

    void Claim(const QString& caption, QChar letter) {
        if (letter.isNull()) {
            problems << where_ + QStringLiteral(": „%1“ hat keinen Alt-Buchstaben").arg(caption);
            return;
        }
        const auto [it, added] = owners_.try_emplace(letter, caption);
        if (!added)
            problems << where_ +
                            QStringLiteral(": Alt+%1 bei „%2“ und „%3“").arg(letter, it->second, caption);
    }

    void Menu(const QList<QAction*>& actions) {
        for (QAction* action : actions)
            if (!action->isSeparator() && action->isEnabled())
                Claim(action->text(), Mnemonic(action->text()));
    }

    // Buttons (by caption or an Alt shortcut), group boxes and labels with a buddy; every field
    // that takes typing must be reached by a label or lie in a group box with a letter.
    void Window(QWidget* window) {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(window) || InsideItemView(button, window) ||
                button->inherits("QAbstractSpinBox"))
                continue;
            QChar letter = Mnemonic(button->text());
            const QKeyCombination keys =
                button->shortcut().isEmpty() ? QKeyCombination() : button->shortcut()[0];
            if (letter.isNull() && keys.keyboardModifiers() == Qt::AltModifier)
                letter = QChar(keys.key()).toLower();
            Claim(button->text().isEmpty() ? button->toolTip() : button->text(), letter);
        }
        std::vector<QWidget*> reached;
        for (QGroupBox* box : window->findChildren<QGroupBox*>())
            if (!Mnemonic(box->title()).isNull()) {
                Claim(box->title(), Mnemonic(box->title()));
                reached.push_back(box);
            }
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->buddy() != nullptr && label->isVisibleTo(window)) {
                Claim(label->text(), Mnemonic(label->text()));
                reached.push_back(label->buddy());
            }
        for (QWidget* field : window->findChildren<QWidget*>()) {
            const bool typed = (qobject_cast<QLineEdit*>(field) != nullptr &&
                                qobject_cast<QComboBox*>(field->parentWidget()) == nullptr) ||
                               qobject_cast<QComboBox*>(field) != nullptr ||
                               qobject_cast<QAbstractSpinBox*>(field) != nullptr;
            if (!typed || !field->isVisibleTo(window) || InsideItemView(field, window))
                continue;
            bool ok = false;
            for (const QWidget* w = field; w != nullptr && w != window && !ok; w = w->parentWidget())
                ok = std::find(reached.begin(), reached.end(), w) != reached.end();
            if (!ok)
                problems << where_ + QStringLiteral(": Feld %1 hat keine Beschriftung mit Alt-Buchstaben")
                                         .arg(field->accessibleName().isEmpty() ? field->toolTip()
                                                                                : field->accessibleName());
        }
    }

    QStringList problems;

  private:
    QString where_;
    std::map<QChar, QString> owners_;
};

class Keyboard : public FormTest {
  protected:
    // The Alt letters of the modal dialog that `item` opens.
    QStringList DialogProblems(QAction* item) {
        QStringList problems;
        bool seen = false;
        OnNextModal([&](QWidget* modal) {
            seen = true;
            AltLetters letters(modal->windowTitle());
            letters.Window(modal);
            problems = letters.problems;
            modal->close();
        });
        item->trigger();
        ProcessEvents();
        EXPECT_TRUE(seen) << item->text().toStdString();
        return problems;
    }
};

TEST_F(Keyboard, EveryMenuAndDialogHasUniqueAltLetters) {
    QStringList problems;
    // The menu bar's letters reach across the main window: its fields must not take them.
    AltLetters window(QStringLiteral("Hauptfenster"));
    for (QAction* menu : form->menuBar()->actions()) {
        if (menu->isEnabled())
            window.Claim(menu->text(), Mnemonic(menu->text()));
        if (menu->menu() != nullptr) {
            AltLetters items(QStringLiteral("Menü ") + menu->text());
            items.Menu(menu->menu()->actions());
            problems << items.problems;
        }
    }
    window.Window(form->Client);
    problems << window.problems;

    form->BitBtnCalc->click(); // the limits need current results
    ProcessEvents();
    ASSERT_EQ(ResultsCurrent, 1);
    for (QAction* item :
         {form->drinkLogAction, form->limitsAction, form->backCalcAction, form->amountAction,
          form->fromDrinksAction, form->Info1, form->reportPartiesAction, form->curveTableAction})
        problems << DialogProblems(item);
    EXPECT_EQ(problems.join(QLatin1Char('\n')).toStdString(), "");
    // The two commands of "Extras" that began alike now differ.
    EXPECT_EQ(Mnemonic(form->drinkLogAction->text()), QLatin1Char('t'));
    EXPECT_EQ(Mnemonic(form->amountAction->text()), QLatin1Char('m'));
}

// (The Tab order itself is walked with real keys among the first-start tests of the window.)
TEST_F(Keyboard, EnterCalculatesWhereverTheCursorIs) {
    // Enter in a field calculates, as the button does.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        form->MaskEdit1->SetText(QStringLiteral("70"));
        ASSERT_EQ(ResultsCurrent, 0);
        form->MaskEdit2->setFocus();
        QTest::keyClick(form->MaskEdit2, static_cast<Qt::Key>(key));
        ProcessEvents();
        EXPECT_EQ(ResultsCurrent, 1) << key;
        form->MaskEdit1->SetText(QStringLiteral("62"));
    }
}

TEST_F(Keyboard, BeendenClosesTheWindowAndKeepsTheInputs) {
    ASSERT_NE(form->quitAction, nullptr);
    EXPECT_EQ(form->N3->actions().back(), form->quitAction);
    EXPECT_EQ(form->quitAction->text(), QStringLiteral("&Beenden"));
    form->MaskEdit1->SetText(QStringLiteral("81"));
    form->quitAction->trigger();
    ProcessEvents();
    EXPECT_FALSE(form->isVisible());
    // The shut-down wrote the inputs, which the next start shows.
    form.reset();
    StartForm();
    EXPECT_EQ(form->MaskEdit1->Text(), QStringLiteral("81"));
}

TEST_F(Keyboard, EscAndCtrlWCloseTheHelp) {
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        ASSERT_TRUE(DefaultHelpViewer(QStringLiteral("ZECHOLIN_BEDIENUNG_HELP1.HLP"), HELP_CONTENTS));
        ProcessEvents();
        QTextBrowser* help = HelpViewerWindow();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(help->isVisible());
        help->activateWindow();
        help->setFocus();
        QTest::keySequence(help, keys);
        ProcessEvents();
        EXPECT_TRUE(HelpViewerWindow() == nullptr || !HelpViewerWindow()->isVisible())
            << keys.toString().toStdString();
    }
}

TEST_F(Keyboard, TabLeavesTheDrinkTable) {
    bool seen = false;
    OnNextModal([&](QWidget* modal) {
        auto* dialog = dynamic_cast<DrinkLogDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        seen = true;
        dialog->addButton->click();
        dialog->addButton->click();
        dialog->drinkTable->setFocus();
        dialog->drinkTable->setCurrentCell(0, 0);
        ProcessEvents();
        QTest::keyClick(dialog->drinkTable, Qt::Key_Tab);
        ProcessEvents();
        EXPECT_NE(QApplication::focusWidget(), dialog->drinkTable);
        EXPECT_FALSE(dialog->drinkTable->isAncestorOf(QApplication::focusWidget()));
        dialog->closeButton->click();
    });
    form->drinkLogAction->trigger();
    ProcessEvents();
    EXPECT_TRUE(seen);
}

} // namespace
