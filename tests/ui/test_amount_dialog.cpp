// "E&xtras" > "&Trinkmenge aus Messwert...": the dialog on the window's person, its refusals and
// its page.

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "engine/back_calculation.h"
#include "form_test.h"
#include "platform/mask_edit.h"
#include "report/back_calc_text.h"
#include "request/back_calc_texts.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qstring_print.h"
#include "ui/amount_dialog.h"

namespace {

class AmountDialogTest : public FormTest {
  protected:
    // All checks on the dialog belong inside `use`, because the close button is clicked as soon as
    // it returns. An ASSERT in there leaves only the callback; the rest of the test still runs.
    void WithDialogFromMenu(const std::function<void(AmountDialog&)>& use) {
        WithDialogFrom(form->amountAction, use);
    }
    // Sets all three inputs, so nothing is left over from an earlier case in the same dialog. It
    // does not calculate; the caller does that with Calculate().
    static void Fill(AmountDialog& dialog, const char* measured, const char* sample, const char* start) {
        dialog.measuredEdit->setText(QString::fromUtf8(measured));
        dialog.sampleEdit->SetText(QString::fromUtf8(sample));
        dialog.drinkingStartEdit->SetText(QString::fromUtf8(start));
    }
};

// Calculates the same case twice, through the dialog and directly through the engine, and compares
// the wording of both. Then it changes an input and checks that the page follows the change.
TEST_F(AmountDialogTest, StepsOnTheWindowsPersonAndAPdfPage) {
    form->BitBtnCalc->click();
    ProcessEvents();
    ASSERT_EQ(ResultsCurrent, 1);
    const QString file = WorkFile(QStringLiteral("menge.pdf"));
    WithDialogFromMenu([&](AmountDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Trinkmenge aus Messwert");
        // The design start time is no known start: nothing proposed.
        EXPECT_TRUE(IsBlankClockTime(dialog.drinkingStartEdit->Text().toStdString()));
        // The sample's clock time is before the start, so it counts as the next day: from 20:00 to
        // 7:00 are 660 minutes.
        Fill(dialog, "1,83", "7:00", "20:00");
        ASSERT_TRUE(dialog.Calculate());
        // The engine takes the value in hundredths of a per mille and the times in minutes after
        // midnight: 1,83 becomes 183, 7:00 becomes 420 and 20:00 becomes 1200. The person comes
        // from the window's calculation, which is why the test calculates there first.
        const AmountOutcome expected = DrinkingAmount({183, 7 * 60, 20 * 60}, PersonWidmarkRange(form->Bac));
        ASSERT_TRUE(expected.result);
        // The steps with, second, the person they are for.
        QStringList paragraphs = AmountParagraphs(*expected.result);
        paragraphs.insert(
            1, QStringLiteral("Person: N. N., männlich, 62 kg, 1,72 m, 35 Jahre (Widmarkfaktor über "
                              "das Körperwasser)."));
        EXPECT_EQ(dialog.Paragraphs(), paragraphs);
        // A changed input makes the shown result stale. There is no further Calculate() before the
        // PDF button, yet the page must read 7:30, so the button has to work from the present
        // inputs and not from the 7:00 result.
        dialog.sampleEdit->SetText(QStringLiteral("7:30"));
        EXPECT_FALSE(dialog.ResultCurrent());
        // The answer has to be ready before the click, which asks for the file name.
        AnswerFileDialog(file);
        dialog.pdfButton->click();
    });
    // Lines are joined with blanks so that a sentence wrapped on the page is still found as one
    // phrase.
    QStringList words;
    for (const PdfLine& line : ReadPdfLines(file))
        words << line.text;
    const QString text = words.join(QLatin1Char(' '));
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("Trinkmenge aus einem Messwert der Blutalkoholkonzentration")));
    EXPECT_TRUE(text.contains(QStringLiteral("Blutentnahme 7:30 Uhr am Folgetag"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Person: N. N., männlich, 62 kg"))) << text.toStdString();
}

TEST_F(AmountDialogTest, RefusalsMarkTheirField) {
    struct Case {
        const char *measured, *sample, *start;
        int field; // 0 measured, 1 sample, 2 start; -1 none
        const char* message;
    };
    form->BitBtnCalc->click();
    ProcessEvents();
    // The second case has a start with a leading blank, " 7:00", which must still count as the
    // same time as "7:00"; the sample is blamed, not the start. The first and last case keep a
    // value out of range apart from an empty field, each with its own message.
    const Case cases[] = {
        {"0,00", "7:00", "20:00", 0, "Messwert: „0,00“ liegt nicht im Bereich 0,01 bis 9,99 ‰."},
        {"1,00", "7:00", " 7:00", 1,
         "Blutentnahme: „7:00“ fällt auf den Trinkbeginn; zwischen beiden muss Zeit liegen."},
        {"1,00", "7:00", "", 2, "Trinkbeginn: bitte eine Uhrzeit angeben (H:MM oder HH:MM)."},
        {"", "7:00", "20:00", 0, "Messwert: bitte den Messwert der Blutprobe angeben (0,01 bis 9,99 ‰)."},
    };
    // All cases run in one dialog, so a refusal must leave it open and ready for the next input.
    WithDialogFromMenu([&](AmountDialog& dialog) {
        for (const Case& c : cases) {
            // Emptied for each case, so that the count below proves exactly one message per
            // refusal.
            messages.clear();
            Fill(dialog, c.measured, c.sample, c.start);
            EXPECT_FALSE(dialog.Calculate());
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
            // The order must match the numbers in Case::field, which index this array.
            QLineEdit* const fields[] = {dialog.measuredEdit, dialog.sampleEdit, dialog.drinkingStartEdit};
            EXPECT_EQ(FontColor(fields[c.field]), clRed) << c.message;
            EXPECT_EQ(fields[c.field]->toolTip(), QString::fromUtf8(c.message));
        }
    });
}

// The lab's single values read by the back-calculation's reader: the least amount from their mean
// cut to hundredths, the most from it rounded up; a spread beyond the rule is refused in the
// back-calculation's words on the field.
TEST_F(AmountDialogTest, SingleValuesOfTheLab) {
    form->BitBtnCalc->click();
    ProcessEvents();
    WithDialogFromMenu([&](AmountDialog& dialog) {
        // Typed key by key, because setText() would bypass a validator on the field. The
        // comparison of the text further down shows that blanks and commas were all accepted.
        QTest::keyClicks(dialog.measuredEdit, QStringLiteral("1,12 1,14 1,10 1,13"));
        dialog.sampleEdit->SetText(QStringLiteral("7:00"));
        dialog.drinkingStartEdit->SetText(QStringLiteral("20:00"));
        EXPECT_EQ(dialog.measuredEdit->text(), "1,12 1,14 1,10 1,13");
        // Accepted because the values spread by only 1,14 - 1,10 = 0,04, well below 10 % of the
        // mean, about 0,11.
        ASSERT_TRUE(dialog.Calculate());
        // Mean 1,1225: 1,12 for the least, 1,13 for the most amount.
        const std::optional<WidmarkRange> person = PersonWidmarkRange(form->Bac);
        const AmountOutcome least = DrinkingAmount({112, 7 * 60, 20 * 60}, person);
        const AmountOutcome most = DrinkingAmount({113, 7 * 60, 20 * 60}, person);
        // Both results are dereferenced below, so the callback ends here if either is absent.
        ASSERT_TRUE(least.result && most.result);
        const QString steps = dialog.Paragraphs().join(QLatin1Char('\n'));
        EXPECT_TRUE(steps.contains(QStringLiteral("Einzelwerte des Labors 1,12; 1,14; 1,10; 1,13 ‰")))
            << steps.toStdString();
        // The dialog merges two calculations: paragraph 3 must come from the run with 112 and
        // paragraph 4 from the run with 113. The indices count without the person's paragraph,
        // which AmountParagraphs does not supply.
        for (const QString& figure : {AmountParagraphs(*least.result)[3], AmountParagraphs(*most.result)[4]})
            EXPECT_TRUE(steps.contains(figure)) << figure.toStdString() << "\n" << steps.toStdString();

        messages.clear();
        // The mean is 0,855, below 1, so the fixed limit of 0,1 applies; 0,91 - 0,80 = 0,11 is
        // just beyond it.
        dialog.measuredEdit->setText(QStringLiteral("0,80 0,91"));
        EXPECT_FALSE(dialog.Calculate());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(
            messages[0].text,
            QStringLiteral("Messwert: Die Einzelwerte „0,80 0,91“ streuen um 0,11 ‰ (größter minus "
                           "kleinster Wert); zulässig sind unter 1 ‰ 0,1 ‰, ab 1 ‰ 10 % des Mittelwerts "
                           "(BGHSt 28, 1), hier 0,1 ‰. Der Mittelwert ist nicht verwertbar."));
        EXPECT_EQ(FontColor(dialog.measuredEdit), clRed);
        EXPECT_EQ(dialog.measuredEdit->toolTip(), messages[0].text);
        // One part that is no value is named with the lab value's three decimals.
        messages.clear();
        // The second part has four decimals, one more than a single lab value may have.
        dialog.measuredEdit->setText(QStringLiteral("1,12 1,1234"));
        EXPECT_FALSE(dialog.Calculate());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.contains(QStringLiteral("höchstens drei Nachkommastellen")))
            << messages[0].text.toStdString();
    });
}

// The dialog computes the case's person itself; only a person the calculation refuses gives none.
TEST_F(AmountDialogTest, RefusedPersonGivesNoAmount) {
    // A body mass of zero is what the calculation refuses. The window's own calculate button is
    // not pressed, so the refusal has to come from the dialog.
    form->MaskEdit1->SetText(QStringLiteral("0"));
    ProcessEvents();
    WithDialogFromMenu([&](AmountDialog& dialog) {
        // These inputs are valid in themselves, which leaves the person as the only reason to
        // refuse.
        Fill(dialog, "1,00", "7:00", "20:00");
        EXPECT_FALSE(dialog.Calculate());
        ASSERT_EQ(messages.size(), 1u);
        // The message opens with the amount and not with a field's caption, since none of the
        // dialog's three fields is at fault.
        EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Trinkmenge: ohne Person")));
    });
}

} // namespace
