// "E&xtras" > "&Rückrechnung / Blutprobe...": the menu item, the dialog with its masked fields,
// its step-by-step text with and without the window's current estimate, and its refusals.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "engine/back_calculation.h"
#include "engine/from_drinks.h"
#include "form_test.h"
#include "platform/mask_edit.h"
#include "report/back_calc_text.h"
#include "request/back_calc_texts.h"
#include "session/session_data.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qstring_print.h"
#include "ui/back_calc_dialog.h"
#include "ui/drink_log_dialog.h"
#include "ui/from_drinks_dialog.h"

namespace {

constexpr int Clock(int hour, int minute) {
    return hour * 60 + minute;
}

class BackCalcDialogTest : public FormTest {
  protected:
    // Opens the dialog from the menu and hands it to `use` while it is shown modally; closes it
    // afterwards.
    void WithDialogFromMenu(const std::function<void(::BackCalcDialog&)>& use) {
        WithDialogFrom(form->backCalcAction, use);
    }

    BackCalcCase DesignCase() const {
        return {QStringLiteral("N. N."), form->MaskEditDate->Text(), QString()};
    }

    static void Fill(::BackCalcDialog& dialog, const char* incident, const char* sample, const char* measured,
                     const char* drinkingEnd) {
        dialog.incidentEdit->SetText(QString::fromUtf8(incident));
        dialog.sampleEdit->SetText(QString::fromUtf8(sample));
        dialog.measuredEdit->setText(QString::fromUtf8(measured));
        dialog.drinkingEndEdit->SetText(QString::fromUtf8(drinkingEnd));
    }
};

TEST_F(BackCalcDialogTest, ExtrasMenuBetweenSettingsAndTheSpacer) {
    const QList<QAction*> bar = form->menuBar()->actions();
    const qsizetype settings = bar.indexOf(form->Einstellungen1->menuAction());
    ASSERT_GE(settings, 0);
    ASSERT_LT(settings + 2, bar.size());
    EXPECT_EQ(bar[settings + 1], form->Extras1->menuAction());
    EXPECT_EQ(bar[settings + 2], form->N2);
    EXPECT_EQ(form->Extras1->title(), "E&xtras");
    EXPECT_TRUE(form->Extras1->actions().contains(form->backCalcAction));
    EXPECT_EQ(form->backCalcAction->text(), "&Rückrechnung / Blutprobe...");
}

// Without "Berechnen" in the window the dialog computes the case's evening itself.
TEST_F(BackCalcDialogTest, WithoutResultsTypedInputsGiveTheStepsAndTheBand) {
    WithDialogFromMenu([&](::BackCalcDialog& dialog) {
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.windowTitle(), "Rückrechnung / Blutprobe");
        // Nothing to propose without an estimate: the end of drinking is empty (unknown).
        EXPECT_TRUE(IsBlankClockTime(dialog.drinkingEndEdit->Text().toStdString()));
        EXPECT_EQ(dialog.disclaimerLabel->text(), QString::fromUtf8(kBackCalcDisclaimer));

        // Typed as a user types them: the masks place the digits.
        QTest::keyClicks(dialog.incidentEdit, QStringLiteral("1:00"));
        QTest::keyClicks(dialog.sampleEdit, QStringLiteral("3:30"));
        QTest::keyClicks(dialog.measuredEdit, QStringLiteral("0,80"));
        EXPECT_EQ(dialog.incidentEdit->Text(), " 1:00");
        // The value field is plain: it shows what was typed, and takes no letters.
        QTest::keyClicks(dialog.measuredEdit, QStringLiteral("x"));
        EXPECT_EQ(dialog.measuredEdit->text(), "0,80");
        dialog.calculateButton->click();

        const QString text = dialog.stepsText->toPlainText();
        for (const QString& paragraph :
             BackCalcParagraphs(BackCalculate({Clock(1, 0), Clock(3, 30), 80, std::nullopt}), std::nullopt))
            if (!paragraph.startsWith(QStringLiteral("Blutprobe und Schätzung")))
                EXPECT_TRUE(text.contains(paragraph)) << paragraph.toStdString();
        EXPECT_TRUE(text.contains(
            QStringLiteral("Verglichener Abend: Getränke des Hauptfensters, Trinkbeginn 19:00 Uhr.")));
        EXPECT_TRUE(text.contains(QStringLiteral("Der Messwert 0,80 ‰ liegt"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Hinweis:")));
        EXPECT_TRUE(dialog.stepsText->toPlainText().contains(
            QStringLiteral("Mindestwert 0,85 ‰, Höchstwert 1,50 ‰")));
    });
    EXPECT_TRUE(messages.empty());
}

TEST_F(BackCalcDialogTest, CurrentResultsProposeTheEndOfDrinkingAndGiveTheBand) {
    // Typed, the start time is known (the same as its design value).
    form->MaskEditStartZeit->SetText(QStringLiteral("18:00"));
    form->MaskEditStartZeit->SetText(QStringLiteral("19:00"));
    form->BitBtnCalc->click();
    ProcessEvents();
    ASSERT_EQ(ResultsCurrent, 1);
    WithDialogFromMenu([&](::BackCalcDialog& dialog) {
        // "Start um" 19:00 plus 60 minutes of drinking.
        EXPECT_EQ(dialog.drinkingEndEdit->Text(), "20:00");
        Fill(dialog, "21:00", "22:00", "0,50", "20:00");
        dialog.calculateButton->click();
        // The sample is 180 minutes after drinking began.
        const SampleBand band = BandAtSample(form->Bac, 180, 50);
        const BackCalcResult result = BackCalculate({Clock(21, 0), Clock(22, 0), 50, Clock(20, 0), {}, {}});
        // The window's 1 l at 5 % (40 g) from 19:00 to 20:00, held against the sample.
        const DrinksPlausibility plausibility =
            CheckPlausibility(BoundsFromDrinks(GramsDrinksOfEvening(50.0, 60), Clock(19, 0), Clock(21, 0),
                                               *PersonWidmarkRange(form->Bac)),
                              result.minimum, result.maximum);
        const QString expected =
            BackCalcPageParagraphs(
                DesignCase(), result,
                BackCalcEstimate{Clock(19, 0), band, plausibility, EveningUsed{false, Clock(19, 0), 60}})
                .join(QLatin1Char('\n'));
        EXPECT_EQ(dialog.stepsText->toPlainText(), expected);
        // 0,9 x 40 / (0,7831 x 62) - 0,2 = 0,5415 -> 0,55: the drinks can explain 0,50.
        EXPECT_TRUE(expected.contains(QStringLiteral("höchstens 0,55 ‰")));
        EXPECT_TRUE(
            expected.contains(QStringLiteral("die angegebenen Getränke können den Messwert erklären")));
        // The default man's band at 180 minutes on the g/kg basis of the blood sample (the curves
        // are in g/l): 0,18 .. 0,48 per mille.
        EXPECT_TRUE(expected.contains(
            QStringLiteral("von 0,18 ‰ bis 0,48 ‰. Der Messwert 0,50 ‰ liegt oberhalb des Bandes.")))
            << expected.toStdString();
    });
    EXPECT_EQ(ResultsCurrent, 1);
}

// Stale results in the window do not matter: the band comes from the case as it stands. A person
// the calculation refuses gives none.
TEST_F(BackCalcDialogTest, BandFollowsTheCaseNotTheWindowsResults) {
    form->BitBtnCalc->click();
    form->MaskEdit1->SetText(QStringLiteral("80")); // marks the results stale
    ProcessEvents();
    ASSERT_EQ(ResultsCurrent, 0);
    WithDialogFromMenu([&](::BackCalcDialog& dialog) {
        Fill(dialog, "21:00", "22:00", "0,50", "");
        dialog.calculateButton->click();
        EXPECT_TRUE(dialog.stepsText->toPlainText().contains(QStringLiteral("Verglichener Abend")));
    });
    form->MaskEdit1->SetText(QStringLiteral("0"));
    ProcessEvents();
    WithDialogFromMenu([&](::BackCalcDialog& dialog) {
        dialog.calculateButton->click();
        EXPECT_TRUE(dialog.stepsText->toPlainText().contains(QStringLiteral("Ohne aktuelle Berechnung")));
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

class BackCalcRefusalTest : public BackCalcDialogTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(BackCalcRefusalTest, NamedInAHinweisWithTheFocusOnTheField) {
    const RefusalCase& c = GetParam();
    ::BackCalcDialog dialog(BackCalcContext{}, form.get());
    dialog.setModal(false); // shown without its own event loop, so that the test can use it
    dialog.show();
    ProcessEvents();
    // A text from an earlier calculation must not stay beside a refused input.
    Fill(dialog, "23:00", "3:00", "1,00", "22:00");
    ASSERT_TRUE(dialog.Calculate());
    Fill(dialog, c.incident, c.sample, c.measured, c.drinkingEnd);
    dialog.calculateButton->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(messages[0].caption, "Hinweis");
    QLineEdit* const fields[] = {dialog.incidentEdit, dialog.sampleEdit, dialog.measuredEdit,
                                 dialog.drinkingEndEdit};
    EXPECT_EQ(dialog.focusWidget(), fields[c.field]);
    EXPECT_TRUE(dialog.stepsText->toPlainText().isEmpty());
    EXPECT_TRUE(dialog.Paragraphs().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, BackCalcRefusalTest,
    testing::Values(RefusalCase{"IncidentEmpty", "", "3:00", "1,00", "", 0,
                                "Tatzeit: bitte eine Uhrzeit angeben (H:MM oder HH:MM)."},
                    RefusalCase{"SampleHour", "23:00", "24:00", "1,00", "", 1,
                                "Zeit der Blutentnahme: „24:00“ ist keine Uhrzeit (0:00 bis 23:59)."},
                    RefusalCase{"MeasuredEmpty", "23:00", "3:00", "", "", 2,
                                "Messwert: bitte den Messwert der Blutprobe angeben (0,01 bis 9,999 ‰)."},
                    RefusalCase{"DrinkingEndMinute", "23:00", "3:00", "1,00", "22:75", 3,
                                "Trinkende: „22:75“ ist keine Uhrzeit (0:00 bis 23:59)."}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// ---- the mended dialog ----

class BackCalcDialogShown : public BackCalcDialogTest {
  protected:
    std::unique_ptr<::BackCalcDialog> Open(const BackCalcContext& context = {}) {
        auto dialog = std::make_unique<::BackCalcDialog>(context, form.get());
        dialog->setModal(false); // shown without its own event loop, so that the test can use it
        dialog->show();
        ProcessEvents();
        return dialog;
    }
    static QColor TextColor(const QWidget* widget) {
        return widget->palette().color(QPalette::Active, QPalette::Text);
    }
};

TEST_F(BackCalcDialogShown, StepsGreyOutWhenAnInputChanges) {
    const auto dialog = Open();
    Fill(*dialog, "23:00", "3:00", "1,00", "22:00");
    ASSERT_TRUE(dialog->Calculate());
    EXPECT_TRUE(dialog->ResultCurrent());
    EXPECT_EQ(TextColor(dialog->stepsText), clBlack);
    QTest::keyClicks(dialog->fileNumberEdit, QStringLiteral("1"));
    EXPECT_FALSE(dialog->ResultCurrent());
    EXPECT_EQ(TextColor(dialog->stepsText), clGray);
    EXPECT_FALSE(dialog->stepsText->toPlainText().isEmpty()); // still readable
    ASSERT_TRUE(dialog->Calculate());
    EXPECT_EQ(TextColor(dialog->stepsText), clBlack);
    dialog->afterDrinkRows[2].litres->setText(QStringLiteral("0,5"));
    emit dialog->afterDrinkRows[2].litres->textEdited(QStringLiteral("0,5"));
    EXPECT_FALSE(dialog->ResultCurrent());
}

TEST_F(BackCalcDialogShown, RefusedFieldTurnsRedWithItsTooltipUntilChanged) {
    const auto dialog = Open();
    Fill(*dialog, "22:00", "0:30", "0,85", "22:15");
    EXPECT_FALSE(dialog->Calculate());
    const QString line = QStringLiteral("Trinkende: „22:15“ liegt nach der Tatzeit 22:00. Getränke nach der "
                                        "Tat bitte als Nachtrunk angeben.");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, line);
    EXPECT_EQ(FontColor(dialog->drinkingEndEdit), clRed);
    EXPECT_EQ(dialog->drinkingEndEdit->toolTip(), line);
    EXPECT_EQ(FontColor(dialog->incidentEdit), clBlack);
    dialog->drinkingEndEdit->SetText(QStringLiteral("21:00"));
    EXPECT_EQ(FontColor(dialog->drinkingEndEdit), clBlack);
    EXPECT_TRUE(dialog->drinkingEndEdit->toolTip().isEmpty());
    EXPECT_TRUE(dialog->Calculate());
}

TEST_F(BackCalcDialogShown, EveryButtonHasItsOwnAltLetter) {
    const auto dialog = Open();
    QList<QChar> letters;
    for (const QPushButton* button :
         {dialog->calculateButton, dialog->printButton, dialog->pdfButton, dialog->closeButton}) {
        const qsizetype amp = button->text().indexOf(QLatin1Char('&'));
        ASSERT_GE(amp, 0) << button->text().toStdString();
        letters << button->text().at(amp + 1).toLower();
    }
    // The labels' letters: Tatzeit, Blutentnahme, Messwert, Trinkende (r), Zweite Blutentnahme,
    // zweite Probe (w), Aktenzeichen (k), Nachtrunk, Serum (u).
    for (const char letter : {'t', 'b', 'm', 'r', 'z', 'w', 'k', 'n', 'u'})
        letters << QLatin1Char(letter);
    for (const QChar letter : letters)
        EXPECT_EQ(letters.count(letter), 1) << QString(letter).toStdString();
}

TEST_F(BackCalcDialogTest, SecondSampleLabValueAndSerum) {
    WithDialogFromMenu([&](::BackCalcDialog& dialog) {
        Fill(dialog, "22:00", "23:00", "1,500", "20:00");
        QTest::keyClicks(dialog.sample2Edit, QStringLiteral("0000"));
        QTest::keyClicks(dialog.measured2Edit, QStringLiteral("1,400"));
        dialog.serumBox->click();
        dialog.calculateButton->click();
        const QString text = dialog.stepsText->toPlainText();
        EXPECT_TRUE(
            text.contains(QStringLiteral("1,500 g/l im Serum oder Plasma, umgerechnet auf Vollblut zugunsten "
                                         "mit zwei Quotienten: für den Höchstwert 1,500 / 1,2 (kleinster "
                                         "veröffentlichter Quotient, BGH IV ZR 212/01) = 1,25 ‰, für den "
                                         "Mindestwert 1,500 / 1,236")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Zweite Blutprobe (Doppelblutentnahme)")));
        EXPECT_TRUE(
            text.contains(QStringLiteral("Ergebnis zur Tatzeit 22:00 Uhr: Mindestwert 1,31 ‰, Höchstwert "
                                         "1,77 ‰.")));
        EXPECT_TRUE(messages.empty());
        // A second sample before the first is refused on its own field.
        dialog.sample2Edit->SetText(QStringLiteral("22:30"));
        dialog.calculateButton->click();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(
            messages[0].text,
            QStringLiteral("Zweite Blutentnahme: „22:30“ liegt nicht nach der ersten Blutentnahme 23:00."));
        EXPECT_EQ(dialog.sample2Edit->toolTip(), messages[0].text);
    });
    // Kept for the next opening while the program runs.
    WithDialogFromMenu([&](::BackCalcDialog& dialog) {
        EXPECT_EQ(dialog.sample2Edit->Text(), "22:30");
        EXPECT_EQ(dialog.measured2Edit->text(), "1,400");
        EXPECT_TRUE(dialog.serumBox->isChecked());
    });
}

// The lab's single values typed in the real fields, as the command line takes them: the mean's
// steps, a spread beyond the rule marked on its field in the command line's words, and the typed
// texts kept for the session.
TEST_F(BackCalcDialogTest, SingleValuesOfTheLabInBothSampleFields) {
    struct Row {
        const char* measured;
        const char* measured2;
        const char* inSteps; // "" where refused
        int refusedField;    // 0 first, 1 second sample; -1 none
        const char* message;
    };
    const Row rows[] = {
        {"1,12 1,14 1,10 1,13", "", "Einzelwerte des Labors 1,12; 1,14; 1,10; 1,13 ‰", -1, ""},
        {"1,12;1,14; 1,10 ;1,13", "", "Mittelwert (Mittelwert des Labors, berechnet) = 1,1225 ‰", -1, ""},
        {"1,20", "0,91 0,93 0,92", "Einzelwerte des Labors 0,91; 0,93; 0,92 ‰", -1, ""},
        {"0,80 0,91", "", "", 0,
         "Messwert: Die Einzelwerte „0,80 0,91“ streuen um 0,11 ‰ (größter minus kleinster Wert); zulässig "
         "sind unter 1 ‰ 0,1 ‰, ab 1 ‰ 10 % des Mittelwerts (BGHSt 28, 1), hier 0,1 ‰. Der Mittelwert ist "
         "nicht verwertbar."},
        {"1,20", "1 1 1 1 1 1 1", "", 1,
         "Messwert der zweiten Blutprobe: „1 1 1 1 1 1 1“ sind 7 Einzelwerte; bitte einen Wert oder 2 bis 6 "
         "Einzelwerte "
         "angeben, getrennt durch Leerzeichen oder Semikolon."},
    };
    for (const Row& row : rows) {
        WithDialogFromMenu([&](::BackCalcDialog& dialog) {
            messages.clear();
            dialog.incidentEdit->SetText(QStringLiteral("22:00"));
            dialog.sampleEdit->SetText(QStringLiteral("23:00"));
            QTest::keyClicks(dialog.measuredEdit, QString::fromUtf8(row.measured));
            if (*row.measured2 != '\0') {
                dialog.sample2Edit->SetText(QStringLiteral("23:45"));
                QTest::keyClicks(dialog.measured2Edit, QString::fromUtf8(row.measured2));
            }
            // Typed as they stand: no mask garbles a list.
            EXPECT_EQ(dialog.measuredEdit->text(), QString::fromUtf8(row.measured));
            EXPECT_EQ(dialog.measured2Edit->text(), QString::fromUtf8(row.measured2));
            dialog.calculateButton->click();
            const QString steps = dialog.stepsText->toPlainText();
            if (row.refusedField < 0) {
                EXPECT_TRUE(messages.empty()) << row.measured;
                EXPECT_TRUE(steps.contains(QString::fromUtf8(row.inSteps))) << steps.toStdString();
                return;
            }
            ASSERT_EQ(messages.size(), 1u) << row.measured;
            EXPECT_EQ(messages[0].text, QString::fromUtf8(row.message));
            QLineEdit* const field = row.refusedField == 0 ? dialog.measuredEdit : dialog.measured2Edit;
            EXPECT_EQ(FontColor(field), clRed) << row.measured;
            EXPECT_EQ(field->toolTip(), messages[0].text);
            EXPECT_TRUE(steps.isEmpty());
        });
        // Kept as typed, refused or not.
        EXPECT_EQ(form->Inputs().backCalc.measured, QString::fromUtf8(row.measured));
        EXPECT_EQ(form->Inputs().backCalc.measured2, QString::fromUtf8(row.measured2));
        // The next row starts from empty value fields.
        WithDialogFromMenu([&](::BackCalcDialog& dialog) {
            dialog.measuredEdit->clear();
            dialog.measured2Edit->clear();
            dialog.sample2Edit->SetText(QString());
        });
    }
}

// "Hochrechnung aus Trinkmengen": the case's drinks and person without "Berechnen", the steps, and
// the refusals.
TEST_F(BackCalcDialogTest, NoEndOfDrinkingProposedFromTheDesignStartTime) {
    form->BitBtnCalc->click();
    ProcessEvents();
    ASSERT_EQ(ResultsCurrent, 1);
    WithDialogFromMenu([&](::BackCalcDialog& dialog) {
        EXPECT_TRUE(IsBlankClockTime(dialog.drinkingEndEdit->Text().toStdString()));
    });
}

TEST_F(BackCalcDialogTest, InputsKeptWhileRunningAndSavedWithTheSession) {
    WithDialogFromMenu([&](::BackCalcDialog& dialog) {
        Fill(dialog, "23:00", "3:00", "1,23", "");
        dialog.fileNumberEdit->setText(QStringLiteral("12 Js 345/26"));
        dialog.afterDrinkRows[0].begin->SetText(QStringLiteral("23:30"));
    });
    WithDialogFromMenu([&](::BackCalcDialog& dialog) {
        EXPECT_EQ(dialog.incidentEdit->Text(), "23:00");
        EXPECT_EQ(dialog.measuredEdit->text(), "1,23");
        EXPECT_EQ(dialog.fileNumberEdit->text(), "12 Js 345/26");
        EXPECT_EQ(dialog.afterDrinkRows[0].begin->Text(), "23:30");
    });
    const QString file = WorkFile(QStringLiteral("fall.ini"));
    AnswerFileDialog(file);
    form->Speichn1->trigger();
    SessionData data;
    ASSERT_TRUE(ReadSessionData(QFile::encodeName(file).toStdString(), data));
    EXPECT_EQ(data.BackCalcIncident.value, "23:00");
    EXPECT_EQ(data.BackCalcSample.value, " 3:00");
    EXPECT_EQ(data.BackCalcMeasured.value, "1,23");
    EXPECT_TRUE(data.BackCalcDrinkingEnd.present);
    EXPECT_EQ(data.BackCalcFileNumber.value, "12 Js 345/26");

    // Loaded from a file, the fields show in the dialog.
    data.BackCalcIncident.value = "21:15";
    ASSERT_TRUE(WriteSessionData(QFile::encodeName(file).toStdString(), data).ok);
    AnswerFileDialog(file);
    form->ffnen1->trigger();
    WithDialogFromMenu([&](::BackCalcDialog& dialog) { EXPECT_EQ(dialog.incidentEdit->Text(), "21:15"); });
}

TEST_F(BackCalcDialogShown, AfterDrinkFromAPresetOnTheWindowsPerson) {
    form->BitBtnCalc->click();
    ProcessEvents();
    BackCalcContext context;
    context.parameters = &form->Bac; // the case: the window's design values
    const auto dialog = Open(context);
    Fill(*dialog, "22:00", "0:30", "0,85", "21:00");
    ::BackCalcDialog::AfterDrinkRow& row = dialog->afterDrinkRows[1];
    row.preset->setCurrentIndex(1);
    emit row.preset->activated(1); // "Bier 0,5 l 5,0 %"
    EXPECT_EQ(row.litres->text(), "0,5");
    EXPECT_EQ(row.percent->text(), "5");
    row.begin->SetText(QStringLiteral("22:10"));
    row.end->SetText(QStringLiteral("22:20"));
    ASSERT_TRUE(dialog->Calculate());
    const std::vector<AfterDrink> drinks{{Clock(22, 10), Clock(22, 20), 0.5, 5.0}};
    const BackCalcOutcome expected =
        BackCalculateChecked({Clock(22, 0), 30, 85, Clock(21, 0)}, drinks, PersonWidmarkRange(form->Bac));
    ASSERT_TRUE(expected.result);
    for (const QString& paragraph : AfterDrinkParagraphs(*expected.result))
        EXPECT_TRUE(dialog->Paragraphs().contains(paragraph)) << paragraph.toStdString();

    // After the sample: refused, the row red.
    row.end->SetText(QStringLiteral("0:40"));
    EXPECT_FALSE(dialog->Calculate());
    EXPECT_EQ(FontColor(row.begin), clRed);
    EXPECT_EQ(
        messages.back().text,
        "Nachtrunk 2: das Ende „0:40“ liegt nach der Blutentnahme 0:30 (ein Ende vor dem Beginn gilt für "
        "den folgenden Tag).");
}

TEST_F(BackCalcDialogShown, AfterDrinkWithoutCurrentResultsIsRefused) {
    const auto dialog = Open();
    Fill(*dialog, "22:00", "0:30", "0,85", "");
    dialog->afterDrinkRows[0].begin->SetText(QStringLiteral("22:10"));
    dialog->afterDrinkRows[0].litres->setText(QStringLiteral("0,5"));
    dialog->afterDrinkRows[0].percent->setText(QStringLiteral("5"));
    EXPECT_FALSE(dialog->Calculate());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Nachtrunk: ohne Person")));
    EXPECT_EQ(FontColor(dialog->afterDrinkRows[0].litres), clRed);
}

TEST_F(BackCalcDialogShown, PageNamesTheCaseAndListsTheAssumptions) {
    BackCalcContext context;
    context.theCase.name = QStringLiteral("Erika Muster");
    context.theCase.date = QStringLiteral("14.03.2026");
    const auto dialog = Open(context);
    Fill(*dialog, "23:00", "3:00", "1,00", "");
    dialog->fileNumberEdit->setText(QStringLiteral("12 Js 345/26"));
    const QString file = WorkFile(QStringLiteral("rr.pdf"));
    AnswerFileDialog(file);
    dialog->pdfButton->click();
    QStringList words;
    for (const PdfLine& line : ReadPdfLines(file))
        words << line.text;
    const QString text = words.join(QLatin1Char(' '));
    EXPECT_TRUE(text.contains(
        QStringLiteral("Person: Erika Muster. Datum der Tat: 14.03.2026. Aktenzeichen: 12 Js 345/26.")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Annahmen:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Trinkende unbekannt: zugunsten wird angenommen")));
    EXPECT_TRUE(text.contains(QStringLiteral("Einmaliger Sicherheitszuschlag von 0,2 ‰")));
}

} // namespace

namespace {

// A freshly started window, the evening in the drink log made the evening of the case: the
// back-calculation names it, takes its band, shares a Nachtrunk out over the person without any
// "Berechnen", and says where the drinking end entered differs from the log's last drink.
TEST_F(BackCalcDialogTest, FreshWindowComparesWithTheLogInUse) {
    form->DrinkLog = {{QStringLiteral("20:30"), QStringLiteral("21:30"), QStringLiteral("1,0"),
                       QStringLiteral("5"), QStringLiteral("Bier")},
                      {QStringLiteral("23:45"), QStringLiteral("0:45"), QStringLiteral("0,5"),
                       QStringLiteral("5"), QStringLiteral("Bier")}};
    bool seen = false;
    OnNextModal([&](QWidget* modal) {
        auto* log = dynamic_cast<DrinkLogDialog*>(modal);
        ASSERT_NE(log, nullptr);
        EXPECT_FALSE(log->logInUseBox->isChecked());
        log->logInUseBox->click();
        seen = true;
        log->closeButton->click();
    });
    form->drinkLogAction->trigger();
    ProcessEvents();
    ASSERT_TRUE(seen);
    ASSERT_TRUE(form->Inputs().logInUse);
    ASSERT_EQ(ResultsCurrent, 0);
    WithDialogFromMenu([&](::BackCalcDialog& dialog) {
        // The end of the log's last drink is proposed.
        EXPECT_EQ(dialog.drinkingEndEdit->Text(), " 0:45");
        Fill(dialog, "1:00", "2:30", "1,10", "23:00");
        dialog.afterDrinkRows[2].begin->SetText(QStringLiteral("1:15"));
        dialog.afterDrinkRows[2].litres->setText(QStringLiteral("0,33"));
        dialog.afterDrinkRows[2].percent->setText(QStringLiteral("5"));
        ASSERT_TRUE(dialog.Calculate()) << (messages.empty() ? "" : messages.back().text.toStdString());
        const QString text = dialog.stepsText->toPlainText();
        EXPECT_TRUE(
            text.contains(QStringLiteral("Verglichener Abend: Trinkverlauf 20:30 bis 0:45 Uhr am Folgetag.")))
            << text.toStdString();
        EXPECT_TRUE(
            text.contains(QStringLiteral("Hinweis: Das angegebene Trinkende 23:00 Uhr weicht vom Ende des "
                                         "letzten Getränks dieses Abends (0:45 Uhr) ab")));
        EXPECT_TRUE(text.contains(QStringLiteral("Nachtrunk")));
        EXPECT_FALSE(text.contains(QStringLiteral("Ohne aktuelle Berechnung")));
    });
    EXPECT_TRUE(messages.empty());
    // The rows are part of the case: the empty rows before the used one keep their places.
    ASSERT_EQ(form->Inputs().backCalc.afterDrinks.size(), 3u);
    EXPECT_EQ(form->Inputs().backCalc.afterDrinks[2].begin, QStringLiteral(" 1:15"));
}

} // namespace
