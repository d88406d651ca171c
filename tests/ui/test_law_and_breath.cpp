// "Einstellungen" / "Rechtsordnung" and "Extras" / "Atemalkoholmessung...": the country chosen in
// the window changes the limit table and is kept with the inputs; the breath dialog judges by it,
// refuses with a "Hinweis" and keeps what was typed.

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "form_test.h"
#include "ui/breath_dialog.h"
#include "ui/limits_dialog.h"

namespace {

// Works the menu and the dialogs of a running main window, then reads zecholin.ini to see what
// outlived it. SavedInputs() links the two halves: it destroys the form, whose shut-down writes
// the file, and returns the raw bytes, so a test that goes on with the window must call
// StartForm() first. Checked() gives the marks of the country items in the order of lawActions,
// and refusals are counted in the fixture's messages.
class LawAndBreath : public FormTest {
  protected:
    QByteArray SavedInputs() {
        StopFormKeepingInputs();
        QFile file(QStringLiteral("zecholin.ini"));
        // EXPECT, not ASSERT: a fatal gtest assertion cannot stand in a function that returns a
        // value. Without the Text flag the "\r\n" that the tests search for arrives unchanged.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    void StopFormKeepingInputs() { form.reset(); }

    std::vector<bool> Checked() const {
        std::vector<bool> checked;
        for (QAction* action : form->lawActions)
            checked.push_back(action->isChecked());
        return checked;
    }
};

TEST_F(LawAndBreath, ChosenCountryChangesTheLimitTableAndIsKeptWithTheInputs) {
    EXPECT_EQ(Checked(), (std::vector<bool>{true, false, false}));
    form->lawActions[1]->trigger();
    ProcessEvents();
    EXPECT_EQ(Checked(), (std::vector<bool>{false, true, false}));
    form->BitBtnCalc->click();
    ProcessEvents();
    WithDialogFrom<LimitsDialog>(form->limitsAction, [](LimitsDialog& dialog) {
        ASSERT_EQ(dialog.limitsTable->rowCount(), 6);
        EXPECT_EQ(dialog.limitsTable->item(2, 0)->text(), QStringLiteral("0,5 ‰ / 0,25 mg/l"));
        EXPECT_TRUE(dialog.limitsTable->item(4, 1)->text().contains(QStringLiteral("4 Monate")));
    });
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(SavedInputs().contains("[Rechtsordnung]\r\nat\r\n"));
    // SavedInputs() has destroyed the form, so the mark checked next can only come from the file.
    StartForm();
    EXPECT_EQ(Checked(), (std::vector<bool>{false, true, false}));
    form->lawActions[0]->trigger();
    ProcessEvents();
    // Back to Germany: the file is as a German file always was.
    EXPECT_FALSE(SavedInputs().contains("[Rechtsordnung]"));
}

TEST_F(LawAndBreath, AnUnknownStoredCountryIsKeptAndAskedFor) {
    StopForm();
    {
        // The old form is stopped before the file is written, and the inner block closes the file,
        // flushing it, before StartForm() reads it.
        QFile file(QStringLiteral("zecholin.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#  Zecholin Masken Initialisierung\r\n#  wird automatisch erstellt\r\n[Gewicht]\r\n62\r\n"
                   "[Rechtsordnung]\r\nfr\r\n");
    }
    StartForm();
    EXPECT_EQ(Checked(), (std::vector<bool>{false, false, false}));
    form->BitBtnCalc->click();
    ProcessEvents();
    form->limitsAction->trigger();
    ProcessEvents();
    // Exactly one message for the calculation and the menu command together.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("„fr“"))) << messages[0].text.toStdString();
    EXPECT_TRUE(SavedInputs().contains("[Rechtsordnung]\r\nfr\r\n"));
}

TEST_F(LawAndBreath, BreathDialogJudgesRefusesAndKeepsWhatWasTyped) {
    WithDialogFrom<BreathDialog>(form->breathAction, [this](BreathDialog& dialog) {
        EXPECT_TRUE(dialog.lawLabel->text().contains(QStringLiteral("Deutschland")));
        dialog.timeEdit->setText(QStringLiteral("22:40"));
        // Only the second value is filled in, so the first judgement must refuse and leave the
        // result empty.
        dialog.value2Edit->setText(QStringLiteral("0,252"));
        dialog.judgeButton->click();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, QStringLiteral("Hinweis"));
        EXPECT_TRUE(messages[0].text.contains(QStringLiteral("ohne ersten Einzelwert")));
        EXPECT_TRUE(dialog.resultText->toPlainText().isEmpty());
        dialog.value1Edit->setText(QStringLiteral("0,249"));
        // From 22:35 to the measurement at 22:40 is 5 minutes, short of the 10 that the result
        // text names.
        dialog.drinkingEndEdit->setText(QStringLiteral("22:35"));
        dialog.judgeButton->click();
        // Still the one message of the refusal: the second judgement added none.
        EXPECT_EQ(messages.size(), 1u);
        const QString result = dialog.resultText->toPlainText();
        EXPECT_TRUE(result.contains(QStringLiteral("0,25 mg/l (BayObLG 2 ObOWi 598/99)")))
            << result.toStdString();
        EXPECT_TRUE(result.contains(QStringLiteral("Kontrollzeit von 10 Minuten NICHT eingehalten")));
    });
    // Taken before SavedInputs(), which destroys the form. The drinking end is kept under
    // backCalc, not under breath.
    const CalcInputs kept = form->Inputs();
    EXPECT_EQ(kept.breath.time, QStringLiteral("22:40"));
    EXPECT_EQ(kept.breath.value1, QStringLiteral("0,249"));
    EXPECT_EQ(kept.breath.value2, QStringLiteral("0,252"));
    EXPECT_EQ(kept.backCalc.drinkingEnd, QStringLiteral("22:35"));
    const QByteArray saved = SavedInputs();
    EXPECT_TRUE(saved.contains("[AAK_Wert1]\r\n0,249\r\n"));
    EXPECT_TRUE(saved.contains("[AAK_Wert2]\r\n0,252\r\n"));
}

} // namespace
