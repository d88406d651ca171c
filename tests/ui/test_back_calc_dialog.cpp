// "E&xtras" > "&Rückrechnung / Blutprobe...": the menu item, the dialog with its masked fields,
// its step-by-step text with and without the window's current estimate, and its refusals.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "engine/back_calculation.h"
#include "form_test.h"
#include "platform/mask_edit.h"
#include "report/back_calc_text.h"
#include "tests/support/qstring_print.h"
#include "ui/back_calc_dialog.h"

namespace {

constexpr int Clock(int hour, int minute) {
    return hour * 60 + minute;
}

class BackCalcDialog : public FormTest {
  protected:
    // Opens the dialog from the menu and hands it to `use` while it is shown modally; closes it
    // afterwards.
    void WithDialogFromMenu(const std::function<void(TBackCalcDialog&)>& use) {
        bool opened = false;
        OnNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TBackCalcDialog*>(modal);
            opened = dialog != nullptr;
            if (dialog) {
                use(*dialog);
                dialog->BtnSchliessen->click();
            } else {
                modal->close();
            }
        });
        form->Rueckrechnung1->trigger();
        EXPECT_TRUE(opened);
    }

    static void Fill(TBackCalcDialog& dialog, const char* incident, const char* sample, const char* measured,
                     const char* drinkingEnd) {
        dialog.MaskEditTatzeit->SetText(QString::fromUtf8(incident));
        dialog.MaskEditEntnahme->SetText(QString::fromUtf8(sample));
        dialog.MaskEditMesswert->SetText(QString::fromUtf8(measured));
        dialog.MaskEditTrinkende->SetText(QString::fromUtf8(drinkingEnd));
    }
};

TEST_F(BackCalcDialog, ExtrasMenuBetweenSettingsAndTheSpacer) {
    const QList<QAction*> bar = form->menuBar()->actions();
    const qsizetype settings = bar.indexOf(form->Einstellungen1->menuAction());
    ASSERT_GE(settings, 0);
    ASSERT_LT(settings + 2, bar.size());
    EXPECT_EQ(bar[settings + 1], form->Extras1->menuAction());
    EXPECT_EQ(bar[settings + 2], form->N2);
    EXPECT_EQ(form->Extras1->title(), "E&xtras");
    EXPECT_TRUE(form->Extras1->actions().contains(form->Rueckrechnung1));
    EXPECT_EQ(form->Rueckrechnung1->text(), "&Rückrechnung / Blutprobe...");
}

TEST_F(BackCalcDialog, WithoutResultsTypedInputsGiveTheStepsWithoutBand) {
    WithDialogFromMenu([&](TBackCalcDialog& dialog) {
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.windowTitle(), "Rückrechnung / Blutprobe");
        // Nothing to propose without an estimate: the end of drinking is empty (unknown).
        EXPECT_TRUE(IsBlankClockTime(dialog.MaskEditTrinkende->Text().toStdString()));
        EXPECT_EQ(dialog.LabelHinweis->text(), QString::fromUtf8(kBackCalcDisclaimer));

        // Typed as a user types them: the masks place the digits.
        QTest::keyClicks(dialog.MaskEditTatzeit, QStringLiteral("1:00"));
        QTest::keyClicks(dialog.MaskEditEntnahme, QStringLiteral("3:30"));
        QTest::keyClicks(dialog.MaskEditMesswert, QStringLiteral("080"));
        EXPECT_EQ(dialog.MaskEditTatzeit->Text(), " 1:00");
        EXPECT_EQ(dialog.MaskEditMesswert->Text(), "0,80");
        dialog.BtnBerechnen->click();

        const QString expected =
            BackCalcText(BackCalculate({Clock(1, 0), Clock(3, 30), 80, std::nullopt}), std::nullopt);
        EXPECT_EQ(dialog.MemoSchritte->toPlainText(), expected);
        EXPECT_TRUE(dialog.MemoSchritte->toPlainText().contains(
            QStringLiteral("Mindestwert 0,85 ‰, Höchstwert 1,50 ‰")));
    });
    EXPECT_TRUE(messages.empty());
}

TEST_F(BackCalcDialog, CurrentResultsProposeTheEndOfDrinkingAndGiveTheBand) {
    form->BitBtnCalc->click();
    ProcessEvents();
    ASSERT_EQ(ResultsCurrent, 1);
    WithDialogFromMenu([&](TBackCalcDialog& dialog) {
        // "Start um" 19:00 plus 60 minutes of drinking.
        EXPECT_EQ(dialog.MaskEditTrinkende->Text(), "20:00");
        Fill(dialog, "21:00", "22:00", "0,50", "20:00");
        dialog.BtnBerechnen->click();
        // The sample is 180 minutes after drinking began.
        const SampleBand band = BandAtSample(form->Bac, 180, 50);
        const QString expected = BackCalcText(BackCalculate({Clock(21, 0), Clock(22, 0), 50, Clock(20, 0)}),
                                              BackCalcEstimate{Clock(19, 0), band});
        EXPECT_EQ(dialog.MemoSchritte->toPlainText(), expected);
        // The default man's band at 180 minutes on the g/kg basis of the blood sample (the curves
        // are in g/l): 0,18 .. 0,48 per mille.
        EXPECT_TRUE(expected.contains(
            QStringLiteral("von 0,18 ‰ bis 0,48 ‰. Der Messwert 0,50 ‰ liegt oberhalb des Bandes.")))
            << expected.toStdString();
    });
    EXPECT_EQ(ResultsCurrent, 1);
}

TEST_F(BackCalcDialog, StaleResultsGiveNoBand) {
    form->BitBtnCalc->click();
    form->MaskEdit1->SetText(QStringLiteral("80")); // marks the results stale
    ProcessEvents();
    ASSERT_EQ(ResultsCurrent, 0);
    WithDialogFromMenu([&](TBackCalcDialog& dialog) {
        EXPECT_TRUE(IsBlankClockTime(dialog.MaskEditTrinkende->Text().toStdString()));
        Fill(dialog, "21:00", "22:00", "0,50", "");
        dialog.BtnBerechnen->click();
        EXPECT_TRUE(dialog.MemoSchritte->toPlainText().contains(QStringLiteral("Ohne aktuelle Berechnung")));
    });
}

struct RefusalCase {
    const char* name;
    const char* incident;
    const char* sample;
    const char* measured;
    const char* drinkingEnd;
    int field; // 0 incident, 1 sample, 2 measured, 3 end of drinking
    const char* message;
};

class BackCalcRefusal : public BackCalcDialog, public testing::WithParamInterface<RefusalCase> {};

TEST_P(BackCalcRefusal, NamedInAHinweisWithTheFocusOnTheField) {
    const RefusalCase& c = GetParam();
    TBackCalcDialog dialog(BackCalcContext{}, form.get());
    dialog.setModal(false); // shown without its own event loop, so that the test can use it
    dialog.show();
    ProcessEvents();
    // A text from an earlier calculation must not stay beside a refused input.
    Fill(dialog, "23:00", "3:00", "1,00", "22:00");
    ASSERT_TRUE(dialog.BtnBerechnenClick());
    Fill(dialog, c.incident, c.sample, c.measured, c.drinkingEnd);
    dialog.BtnBerechnen->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(messages[0].caption, "Hinweis");
    TMaskEdit* const fields[] = {dialog.MaskEditTatzeit, dialog.MaskEditEntnahme, dialog.MaskEditMesswert,
                                 dialog.MaskEditTrinkende};
    EXPECT_EQ(dialog.focusWidget(), fields[c.field]);
    EXPECT_TRUE(dialog.MemoSchritte->toPlainText().isEmpty());
    EXPECT_TRUE(dialog.Paragraphs().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, BackCalcRefusal,
    testing::Values(
        RefusalCase{"IncidentEmpty", "", "3:00", "1,00", "", 0,
                    "Tatzeit: bitte eine Uhrzeit angeben (H:MM oder HH:MM)."},
        RefusalCase{
            "SampleHour", "23:00", "24:00", "1,00", "", 1,
            "Zeit der Blutentnahme: „24:00“ ist keine gültige Uhrzeit (H:MM oder HH:MM, Stunden 0 bis 23, "
            "Minuten 0 bis 59)."},
        RefusalCase{"MeasuredEmpty", "23:00", "3:00", "", "", 2,
                    "Messwert: bitte den Messwert der Blutprobe angeben (0,00 bis 9,99 ‰)."},
        RefusalCase{
            "DrinkingEndMinute", "23:00", "3:00", "1,00", "22:75", 3,
            "Trinkende: „22:75“ ist keine gültige Uhrzeit (H:MM oder HH:MM, Stunden 0 bis 23, Minuten 0 "
            "bis 59)."}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

} // namespace
