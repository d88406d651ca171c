// The drink-log dialog on real widgets: the menu command, three drinks with presets and day marks,
// the results against the engine, grey results after a change, the page as a PDF, and the log
// saved and loaded with the inputs.

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "engine/bac.h"
#include "platform/convert.h"
#include "request/drink_log_request.h"
#include "request/drink_presets.h"
#include "session/session_data.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qstring_print.h"
#include "tests/ui/form_test.h"
#include "ui/drink_log_dialog.h"

namespace {

// Drives the drink-log dialog through its own widgets on top of the main form that FormTest
// provides. A typical test enters three drinks, presses the calculate button and compares labels,
// tables or saved files with expected texts. Edits make shown results stale until the next
// calculation, so tests that need results check `ResultsCurrent()` or the message list first. The
// rows also travel outside the dialog, through `form->DrinkLog` into a saved file and the session
// file, and the last tests follow them there and back.
class DrinkLogDialogTest : public FormTest {
  protected:
    // The base set-up runs first because the dialog is built from the form's inputs and its `Bac`.
    void SetUp() override {
        FormTest::SetUp();
        dialog = std::make_unique<DrinkLogDialog>(form->Inputs(), form->Bac, form.get());
        dialog->show();
    }
    // Reverse order of the set-up: the dialog was given `form->Bac` and the form pointer, so it
    // goes before the form does.
    void TearDown() override {
        dialog.reset();
        FormTest::TearDown();
    }
    // The row must already exist, as `item()` returns null otherwise. Column 0 is the begin, 1 the
    // end, 3 the litres, 4 the strength and 5 the day mark; column 2 holds a combo box and is
    // reached with `cellWidget()`.
    void SetCell(int row, int column, const char* text) {
        dialog->drinkTable->item(row, column)->setText(QString::fromUtf8(text));
    }
    // Three drinks: a beer from the presets, wine, and a schnapps after midnight.
    void EnterThreeDrinks() {
        dialog->addButton->click();
        dialog->addButton->click();
        dialog->addButton->click();
        SetCell(0, 0, "22:00");
        SetCell(0, 1, "23:00");
        auto* wine = static_cast<QComboBox*>(dialog->drinkTable->cellWidget(1, 2));
        wine->setCurrentIndex(4);
        // `setCurrentIndex()` does not send `activated`, which Qt keeps for a choice made by the
        // user, so the signal is sent by hand to have the preset fill the row.
        emit wine->activated(4);
        SetCell(1, 0, "23:30");
        // Earlier on the clock than the 23:30 before it, so this drink counts as the next day.
        SetCell(2, 0, "0:30");
        auto* schnaps = static_cast<QComboBox*>(dialog->drinkTable->cellWidget(2, 2));
        schnaps->setCurrentIndex(6);
        emit schnaps->activated(6);
    }
    std::unique_ptr<DrinkLogDialog> dialog;
};

TEST_F(DrinkLogDialogTest, FirstCommandOfExtras) {
    // An assertion that stops the test, because `first()` must not be called on an empty list.
    ASSERT_FALSE(form->Extras1->actions().isEmpty());
    EXPECT_EQ(form->Extras1->actions().first()->text(), "&Trinkverlauf...");
}

TEST_F(DrinkLogDialogTest, ThreeDrinksCalculatedAndGreyedOnChange) {
    EnterThreeDrinks();
    const std::vector<DrinkLogRow> rows = dialog->Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].litres, "0,2");
    EXPECT_EQ(rows[1].percent, "12");
    EXPECT_EQ(rows[2].name, "Schnaps 2 cl 40,0 %");
    // The begins are 22:00, 23:30 and 0:30; only the last falls behind its predecessor and gets
    // the mark.
    EXPECT_EQ(dialog->drinkTable->item(2, 5)->text(), "(+1 Tag)");
    EXPECT_EQ(dialog->drinkTable->item(1, 5)->text(), "");

    EXPECT_FALSE(dialog->peaksLabel->isEnabled());
    dialog->calculateButton->click();
    // The text after `<<` is evaluated only on failure, so `front()` is never called on an empty
    // list.
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    ASSERT_TRUE(dialog->ResultsCurrent());
    EXPECT_TRUE(dialog->peaksLabel->isEnabled());

    // The expected peak comes from a separate engine run with the same person and rows, so the
    // label is checked against the calculation and not against a fixed number.
    Cbac bac(256);
    ASSERT_TRUE(SetRequestPerson(form->Inputs(), bac).complete);
    const DrinkLogResult log = ComputeDrinkLog(bac, ReadDrinkLog(rows).drinks);
    const QString upper = FloatToStrF(log.curves[0].peak, 15, 2);
    EXPECT_TRUE(dialog->peaksLabel->text().startsWith(QStringLiteral("Maximum: obere Kurve ") + upper))
        << dialog->peaksLabel->text().toStdString();
    EXPECT_FALSE(dialog->sentenceLabel->text().isEmpty());
    EXPECT_EQ(dialog->limitsTable->item(0, 2)->text(), "22:00");
    EXPECT_FALSE(dialog->ReadoutAt(QPointF(200, 100)).isEmpty());

    SetCell(1, 4, "13");
    EXPECT_FALSE(dialog->ResultsCurrent());
    EXPECT_FALSE(dialog->peaksLabel->isEnabled());
    // Makes the results current again, so that the greying checked next can come only from the
    // check box.
    dialog->calculateButton->click();
    dialog->deficitBox->setChecked(true);
    EXPECT_FALSE(dialog->chart->isEnabled());
    dialog->calculateButton->click();
    EXPECT_TRUE(dialog->peaksLabel->text().contains("Resorptionsdefizit: 10 / 20 / 30 %"));
}

// A preset's name states the row's values: a changed amount or strength goes into the name, and
// the page repeats it; a name of the user's own stays. The name field takes only what is typed.
TEST_F(DrinkLogDialogTest, PresetNameFollowsTheValues) {
    EnterThreeDrinks();
    struct Case {
        int row, column;
        const char* text;
        const char* name;
    };
    // The cases run in order on one dialog and build on each other: the second changes only the
    // strength, and its name still has the 0,4 l of the first. "2 cl" turns into "0,04 l" because
    // a changed amount is written in litres.
    const Case cases[] = {
        {1, 3, "0,4", "Wein 0,4 l 12,0 %"},
        {1, 4, "11,5", "Wein 0,4 l 11,5 %"},
        {2, 3, "0,04", "Schnaps 0,04 l 40,0 %"},
        {0, 3, "0,33", "Bier 0,33 l 5,0 %"},
    };
    for (const Case& c : cases) {
        SetCell(c.row, c.column, c.text);
        EXPECT_EQ(dialog->Rows()[static_cast<std::size_t>(c.row)].name, QString::fromUtf8(c.name)) << c.text;
    }
    auto* own = static_cast<QComboBox*>(dialog->drinkTable->cellWidget(1, 2));
    own->setEditText(QStringLiteral("Hauswein"));
    SetCell(1, 3, "0,25");
    EXPECT_EQ(dialog->Rows()[1].name, QStringLiteral("Hauswein"));
    // Picking a preset again gives its own name and values.
    own->setCurrentIndex(4);
    emit own->activated(4);
    EXPECT_EQ(dialog->Rows()[1].name, QStringLiteral("Wein 0,2 l 12,0 %"));
    EXPECT_EQ(dialog->Rows()[1].litres, QStringLiteral("0,2"));

    // Typing "B" stays "B": no completion from the list, no new entry on Enter.
    own->setFocus();
    own->clearEditText();
    // An editable QComboBox by default completes typed text from its list and adds an unknown text
    // on Enter; the unchanged text and count show that neither happens here.
    QTest::keyClicks(own, QStringLiteral("B"));
    QTest::keyClick(own, Qt::Key_Return);
    EXPECT_EQ(own->currentText(), QStringLiteral("B"));
    EXPECT_EQ(own->count(), static_cast<int>(DrinkPresets().size()));
}

// All levels of the limit table are in view at the dialog's size, meanings uncut.
TEST_F(DrinkLogDialogTest, LimitTableShowsEveryRowWithoutScrolling) {
    EnterThreeDrinks();
    dialog->calculateButton->click();
    ASSERT_TRUE(dialog->ResultsCurrent());
    // Lets pending layout events run before sizes are measured.
    ProcessEvents();
    QTableWidget* table = dialog->limitsTable;
    // A scroll bar maximum of 0 means that there is nothing to scroll.
    EXPECT_EQ(table->verticalScrollBar()->maximum(), 0);
    const int last = table->rowCount() - 1;
    EXPECT_LE(table->visualItemRect(table->item(last, 0)).bottom(), table->viewport()->height());
    for (int row = 0; row <= last; ++row)
        EXPECT_GE(table->columnWidth(1), table->fontMetrics().horizontalAdvance(table->item(row, 1)->text()))
            << row;
}

// "Kurven als CSV speichern..." proposes a name from the case, as the PDF does.
TEST_F(DrinkLogDialogTest, CsvProposesANameFromTheCase) {
    EnterThreeDrinks();
    dialog->calculateButton->click();
    // The answer has to be set before the click, since the file dialog is answered while the click
    // is handled.
    AnswerFileDialog(WorkFile(QStringLiteral("kurven.csv")));
    dialog->csvButton->click();
    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_TRUE(QFileInfo(fileDialogs[0].fileName)
                    .fileName()
                    .startsWith(QStringLiteral("Trinkverlauf Kurven N. N. ")))
        << fileDialogs[0].fileName.toStdString();
    EXPECT_TRUE(fileDialogs[0].fileName.endsWith(QStringLiteral(".csv")));
}

TEST_F(DrinkLogDialogTest, RefusalsAreHints) {
    dialog->addButton->click();
    SetCell(0, 3, "9");
    dialog->calculateButton->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Getränk 1: Die Menge muss zwischen 0,01 und 5 l liegen.");
    EXPECT_FALSE(dialog->ResultsCurrent());
    // The 9 l are still in the row, so two values are now wrong; the latest message names the
    // time.
    SetCell(0, 0, "25:00");
    dialog->calculateButton->click();
    EXPECT_EQ(messages.back().text, "Getränk 1: „25:00“ ist keine Uhrzeit (0:00 bis 23:59).");
}

TEST_F(DrinkLogDialogTest, PageSavedAsPdf) {
    EnterThreeDrinks();
    dialog->calculateButton->click();
    AnswerFileDialog(WorkFile(QStringLiteral("verlauf.pdf")));
    dialog->pdfButton->click();
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
    QStringList lines;
    for (const PdfLine& line : ReadPdfLines(WorkFile(QStringLiteral("verlauf.pdf"))))
        lines << line.text;
    const QString page = lines.join(QLatin1Char('\n'));
    // 0,020 l are 20 ml, and 40 % of that gives the 8,0 ml of ethanol.
    EXPECT_TRUE(
        page.contains("3. 0:30 (+1 Tag), Schnaps 2 cl 40,0 %: 0,020 l, 40,00 Vol.-% (8,0 ml Ethanol)"))
        << page.toStdString();
}

TEST_F(DrinkLogDialogTest, LogIsSavedAndLoadedWithTheInputs) {
    EnterThreeDrinks();
    form->DrinkLog = dialog->Rows();
    dialog.reset();
    const QString file = WorkFile(QStringLiteral("abend.ini"));
    AnswerFileDialog(file);
    form->Speichn1Click();
    // Emptied so that the three rows found after loading can come only from the file.
    form->DrinkLog.clear();
    AnswerFileDialog(file);
    form->ffnen1Click();
    ASSERT_EQ(form->DrinkLog.size(), 3u);
    EXPECT_EQ(form->DrinkLog[2].begin, "0:30");
    EXPECT_EQ(form->DrinkLog[1].name, "Wein 0,2 l 12,0 %");
    DrinkLogDialog reopened(form->Inputs(), form->Bac, form.get());
    EXPECT_EQ(reopened.drinkTable->rowCount(), 3);
    EXPECT_EQ(reopened.drinkTable->item(2, 5)->text(), "(+1 Tag)");
}

// A stored drink the start-up cannot use stays in the log with its texts: a "Hinweis" names it,
// the table shows it red with the reason, and the exit writes it back unchanged.
TEST_F(DrinkLogDialogTest, StoredDrinkThatCannotBeReadIsShownMarkedAndKept) {
    dialog.reset();
    // The form goes before the file is written, because its exit saves to "zecholin.ini" and would
    // replace the prepared drinks.
    form.reset();
    SessionData data;
    // The second drink has two unreadable texts, the time "24:00" and the amount "0,2 l" with its
    // unit. The start-up message names only the time.
    data.Verlauf.value = {{"19:00", "", "0,5", "5", "Bier"}, {"24:00", "", "0,2 l", "12", "Wein"}};
    ASSERT_TRUE(WriteSessionData("zecholin.ini", data).ok);
    messages.clear();
    StartForm();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Hinweis");
    EXPECT_EQ(messages[0].text,
              "Getränk 2 in „zecholin.ini“: „24:00“ ist keine Uhrzeit (0:00 bis 23:59)\nDie "
              "Einträge bleiben erhalten und sind unter „Extras – Trinkverlauf...“ rot "
              "markiert; bitte dort berichtigen.");
    ASSERT_EQ(form->DrinkLog.size(), 2u);
    {
        DrinkLogDialog shown(form->Inputs(), form->Bac, form.get());
        ASSERT_EQ(shown.drinkTable->rowCount(), 2);
        EXPECT_EQ(shown.drinkTable->item(1, 0)->text(), "24:00");
        EXPECT_EQ(shown.drinkTable->item(1, 3)->text(), "0,2 l");
        EXPECT_EQ(shown.drinkTable->item(1, 0)->foreground().color(), QColor(Qt::red));
        EXPECT_EQ(shown.drinkTable->item(1, 0)->toolTip(),
                  "Hinweis: „24:00“ ist keine Uhrzeit (0:00 bis 23:59)");
        EXPECT_NE(shown.drinkTable->item(0, 0)->foreground().color(), QColor(Qt::red));
        // Mended, the mark goes.
        shown.drinkTable->item(1, 0)->setText(QStringLiteral("23:00"));
        // With the time mended, the reason moves on to the amount; the tool tip gives one reason
        // at a time and empties once both are readable.
        EXPECT_EQ(shown.drinkTable->item(1, 0)->toolTip(), "Hinweis: „0,2 l“ ist keine Zahl");
        shown.drinkTable->item(1, 3)->setText(QStringLiteral("0,2"));
        EXPECT_TRUE(shown.drinkTable->item(1, 0)->toolTip().isEmpty());
    }
    // Ending the form writes the session file. The corrections above were made only in the
    // dialog's table and never handed to `form->DrinkLog`, so the old texts are expected back.
    form.reset();
    SessionData back;
    ASSERT_TRUE(ReadSessionData("zecholin.ini", back));
    ASSERT_EQ(back.Verlauf.value.size(), 2u);
    EXPECT_EQ(back.Verlauf.value[1].Beginn, "24:00");
    EXPECT_EQ(back.Verlauf.value[1].V, "0,2 l");
    EXPECT_EQ(back.Verlauf.value[1].P, "12");
    EXPECT_EQ(back.Verlauf.value[1].Name, "Wein");
    StartForm(); // for the fixture's own tear-down
}

} // namespace
