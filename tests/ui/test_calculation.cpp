// The calculation request: results of the default and general cases, range checks with their
// write-backs, conversion errors, and when the results count as current.

#include <functional>
#include <vector>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <QTest>

#include "form_test.h"
#include "platform/mask_edit.h"

namespace {

class Calculation : public FormTest {
  protected:
    // A click on the button as the user makes it.
    void Calculate() {
        form->BitBtnCalc->click();
        ProcessEvents();
    }

    void ExpectResults(const char* minutes, const char* max, const char* mean, const char* min,
                       const char* widmark) {
        EXPECT_EQ(form->LabelTmaxString->text(), minutes);
        EXPECT_EQ(form->LabelMaxString->text(), max);
        EXPECT_EQ(form->LabelMeanString->text(), mean);
        EXPECT_EQ(form->LabelMinString->text(), min);
        EXPECT_EQ(form->LabelWidmarkVal->text(), widmark);
    }

    void ExpectColour(const QColor& colour) {
        for (QLabel* label : ResultLabels()) {
            EXPECT_EQ(FontColor(label), colour) << label->text().toStdString();
        }
    }
};

TEST_F(Calculation, DefaultInputsGiveTheWorkedExampleInBlack) {
    Calculate();
    ExpectResults("120", "0,64", "0,52", "0,41", "0,82 +/-4,20 %");
    ExpectColour(clBlack);
    EXPECT_TRUE(form->LabelWidmarkVal->isVisible());
    EXPECT_EQ(ResultsCurrent, 1);
    EXPECT_GT(RedPlotPixels(), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Calculation, GeneralModeUsesTheFixedFactorsBySex) {
    struct Case {
        const char* sex;
        bool female;
        const char* max;
        const char* mean;
        const char* widmark;
    };
    const Case cases[] = {{"man", false, "0,79", "0,62", "0,73 +/-7,81 %"},
                          {"woman", true, "0,94", "0,72", "0,66 +/-12,40 %"}};
    for (const Case& c : cases) {
        form->RadioButtonMode2->click();
        (c.female ? form->RadioButtonFem : form->RadioButtonMale)->click();
        // Height and age do not matter in this mode, even out of range.
        form->MaskEditHight->SetText(QStringLiteral("2,50"));
        form->MaskEditAge->SetText(QStringLiteral("5"));
        Calculate();
        EXPECT_EQ(ResultsCurrent, 1) << c.sex;
        EXPECT_EQ(form->LabelMaxString->text(), c.max) << c.sex;
        EXPECT_EQ(form->LabelMeanString->text(), c.mean) << c.sex;
        EXPECT_EQ(form->LabelWidmarkVal->text(), c.widmark) << c.sex;
    }
}

TEST_F(Calculation, EnterOnTheFocusedButtonCalculates) {
    form->activateWindow();
    form->BitBtnCalc->setFocus();
    ProcessEvents();
    QTest::keyClick(form->BitBtnCalc, Qt::Key_Return);
    ProcessEvents();
    EXPECT_EQ(ResultsCurrent, 1);
    EXPECT_EQ(form->LabelMaxString->text(), "0,64");
}

TEST_F(Calculation, SecondClickWithoutChangeDoesNothing) {
    Calculate();
    // Anything a second request would read, compute or write is now tampered with.
    form->LabelMaxString->setText(QStringLiteral("unberührt"));
    form->Bac.rAlcVol = -1;
    form->Bac.rBacMax = 42;
    const QImage before = form->Graph1->Picture().copy();
    Calculate();
    EXPECT_EQ(form->LabelMaxString->text(), "unberührt");
    EXPECT_EQ(form->Bac.rAlcVol, -1);
    EXPECT_EQ(form->Bac.rBacMax, 42);
    EXPECT_EQ(form->Graph1->Picture(), before);
}

struct RangeCase {
    const char* name;
    const char* period;
    const char* mass;
    const char* height;
    const char* age;
    bool result;
    const char* periodAfter;
    const char* massAfter;
};

class RangeChecks : public Calculation, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeChecks, EndTheRequestOrCalculateAndWriteBack) {
    const RangeCase& c = GetParam();
    // A five-digit field, so that the upper limit of the drinking period can be reached at all, and
    // a period that would wrap to 60 minutes in 16 bits.
    form->MaskEdit2->SetEditMask(QStringLiteral("99999;0; "));
    form->MaskEdit2->SetText(QString::fromUtf8(c.period));
    form->MaskEdit1->SetText(QString::fromUtf8(c.mass));
    form->MaskEditHight->SetText(QString::fromUtf8(c.height));
    form->MaskEditAge->SetText(QString::fromUtf8(c.age));
    Calculate();
    EXPECT_EQ(ResultsCurrent, c.result ? 1 : 0);
    EXPECT_EQ(form->MaskEdit2->Text(), c.periodAfter);
    EXPECT_EQ(form->MaskEdit1->Text(), c.massAfter);
    // Height and age are never written back.
    EXPECT_EQ(form->MaskEditHight->Text(), c.height);
    EXPECT_EQ(form->MaskEditAge->Text(), c.age);
    if (!c.result) {
        ExpectColour(clGray);
        EXPECT_EQ(RedPlotPixels(), 0);
    }
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RangeChecks,
    ::testing::Values(RangeCase{"defaults", "60", "62", "1,72", "35", true, "60", "62"},
                      RangeCase{"period0", "0", "62", "1,72", "35", false, "0", "62"},
                      RangeCase{"period1", "1", "62", "1,72", "35", true, "1", "62"},
                      RangeCase{"period4320", "4320", "62", "1,72", "35", true, "4320", "62"},
                      RangeCase{"period4321", "4321", "62", "1,72", "35", false, "4321", "62"},
                      RangeCase{"period65596", "65596", "62", "1,72", "35", false, "65596", "62"},
                      RangeCase{"mass0", "60", "0", "1,72", "35", false, "60", "0"},
                      // In range, but with 1,72 m and 35 years a Widmark factor no person has.
                      RangeCase{"mass1", "60", "1", "1,72", "35", false, "60", "1"},
                      RangeCase{"mass300", "60", "300", "1,72", "35", true, "60", "300"},
                      RangeCase{"mass350", "60", "350", "1,72", "35", false, "60", "350"},
                      RangeCase{"bothWrong", "0", "350", "1,72", "35", false, "0", "350"},
                      RangeCase{"height240", "60", "62", "2,40", "35", true, "60", "62"},
                      RangeCase{"height241", "60", "62", "2,41", "35", false, "60", "62"},
                      RangeCase{"height049", "60", "62", "0,49", "35", false, "60", "62"},
                      RangeCase{"age10", "60", "62", "1,72", "10", true, "60", "62"},
                      RangeCase{"age9", "60", "62", "1,72", "9", false, "60", "62"},
                      RangeCase{"age100", "60", "62", "1,72", "100", true, "60", "62"},
                      RangeCase{"age101", "60", "62", "1,72", "101", false, "60", "62"}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

struct DrinkCase {
    const char* name;
    const char* drinks[6]; // litres and percent of drinks 1 to 3
    bool result;
    const char* max;
};

class Drinks : public Calculation, public ::testing::WithParamInterface<DrinkCase> {};

TEST_P(Drinks, OnlyDrinksWithAmountAndAlcoholCount) {
    const DrinkCase& c = GetParam();
    TMaskEdit* const fields[] = {form->MaskEditVol1,  form->MaskEditProz1, form->MaskEditVol2,
                                 form->MaskEditProz2, form->MaskEditVol3,  form->MaskEditProz3};
    for (int i = 0; i < 6; ++i) {
        fields[i]->SetText(QString::fromUtf8(c.drinks[i]));
    }
    Calculate();
    EXPECT_EQ(ResultsCurrent, c.result ? 1 : 0);
    if (c.result) {
        EXPECT_EQ(form->LabelMaxString->text(), c.max);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, Drinks,
    ::testing::Values(
        DrinkCase{"noAlcohol", {"00,50", "00,00", "00,00", "00,00", "00,00", "00,00"}, false, ""},
        DrinkCase{"noAmount", {"00,00", "40,00", "00,00", "00,00", "00,00", "00,00"}, false, ""},
        // 0.5 l at 0 % is left out; the third drink alone is the default one.
        DrinkCase{"skipped", {"00,50", "00,00", "00,00", "00,00", "01,00", "05,00"}, true, "0,64"},
        DrinkCase{"smallest", {"00,01", "00,01", "00,00", "00,00", "00,00", "00,00"}, true, "0,00"},
        // Two half litres at 5 % add up to the default litre.
        DrinkCase{"summed", {"00,50", "05,00", "00,50", "05,00", "00,00", "00,00"}, true, "0,64"}),
    [](const ::testing::TestParamInfo<DrinkCase>& info) { return std::string(info.param.name); });

TEST_F(Calculation, TextThatIsNoNumberShowsTheGermanErrorAndTheWindowStaysUsable) {
    struct Case {
        TMaskEdit* field;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {form->MaskEdit2, "", "Trink-Zeitraum: „“ ist keine Zahl."},
        {form->MaskEdit1, "", "Körpermasse: „“ ist keine Zahl."},
        {form->MaskEditVol2, "  ,  ", "Menge Getränk 2: „  ,  “ ist keine Zahl."},
        {form->MaskEditVol1, "0 ,00", "Menge Getränk 1: „0 ,00“ ist keine Zahl."}, // a digit deleted
        {form->MaskEditHight, " ,  ", "Körpergröße: „ ,  “ ist keine Zahl."},
        {form->MaskEditAge, "", "Alter: „“ ist keine Zahl."},
    };
    for (const Case& c : cases) {
        const QString good = c.field->Text();
        c.field->SetText(QString::fromUtf8(c.text));
        messages.clear();
        Calculate();
        ASSERT_EQ(messages.size(), 1u) << c.message;
        EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages[0].caption, "ZECHOLIN");
        EXPECT_EQ(ResultsCurrent, 0);
        ExpectColour(clGray);
        // Corrected, the same window calculates again.
        c.field->SetText(good);
        Calculate();
        EXPECT_EQ(ResultsCurrent, 1) << c.message;
        EXPECT_EQ(form->LabelMaxString->text(), "0,64");
    }
}

TEST_F(Calculation, MealWithoutSelectionEndsTheRequest) {
    form->ComboBox1->SetItemIndex(-1);
    form->MaskEdit1->SetText(QStringLiteral("350"));
    Calculate();
    EXPECT_EQ(ResultsCurrent, 0);
    EXPECT_EQ(form->LabelMaxString->text(), " 0,0");
    EXPECT_EQ(RedPlotPixels(), 0);
    // The other checks still ran; the refused mass keeps what was typed.
    EXPECT_EQ(form->MaskEdit1->Text(), "350");
    EXPECT_TRUE(messages.empty());
}

TEST_F(Calculation, ParameterFileWithFallingCurvesIsNotUsed) {
    StopForm();
    // The upper curve eliminating fastest: its peak below the middle one's, no meaningful band.
    QFile file(WorkFile("bac_ini.bac"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\r\n[rDel60]\r\n3.5\r\n0.5\r\n0.5\r\n");
    file.close();
    StartForm();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(
        messages[0].text,
        QStringLiteral("„[rDel60]“ 3,5 / 0,5 / 0,5 in „bac_ini.bac“: die Werte der oberen, mittleren und "
                       "unteren Kurve dürfen nicht fallen (die obere Kurve ist der ungünstigste Fall). Die "
                       "Parameterdatei wird nicht verwendet; es gelten die eingebauten Werte."));
    EXPECT_EQ(form->Bac.rDel60[0], 1.1);
    Calculate();
    EXPECT_EQ(ResultsCurrent, 1);
}

// Each value in range, the person impossible: the fields the factor comes from are marked.
TEST_F(Calculation, ImpossiblePersonMarksTheInputsOfTheFactor) {
    form->MaskEdit1->SetText(QStringLiteral("1"));
    form->MaskEditHight->SetText(QStringLiteral("2,40"));
    form->MaskEditAge->SetText(QStringLiteral("10"));
    Calculate();
    EXPECT_EQ(ResultsCurrent, 0);
    for (QWidget* field :
         std::initializer_list<QWidget*>{form->MaskEdit1, form->MaskEditHight, form->MaskEditAge})
        EXPECT_TRUE(field->toolTip().startsWith(
            QStringLiteral("Widmarkfaktor: Körpermasse, Größe, Alter und Geschlecht ergeben ")))
            << field->toolTip().toStdString();
}

TEST_F(Calculation, ErrorAfterAnEarlierResultLeavesItStale) {
    Calculate();
    ASSERT_EQ(ResultsCurrent, 1);
    form->MaskEditProz3->SetText(QString()); // marks stale, then cannot be converted
    Calculate();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(ResultsCurrent, 0);
    ExpectColour(clGray);
    EXPECT_EQ(RedPlotPixels(), 0);
}

} // namespace

namespace {

// A refused input is named in the window: its text turns red, stays as typed, and its hint and the
// line over the results say what it accepts, until that field (for the drinks: any drink field)
// or the mode changes.
// The weight as a range: "bis" typed beside the mass gives the lower curve the heaviest weight;
// one that cannot be used is marked on its field with its reason and kept as it stands.
TEST_F(Calculation, WeightRangeFieldBesideTheMass) {
    TForm1& f = *form;
    Calculate();
    const QString lowerOf62 = f.LabelMinString->text();
    QTest::keyClicks(f.massToEdit, QStringLiteral("8x0"));
    EXPECT_EQ(f.massToEdit->text(), "80"); // digits only, as the mass takes them
    EXPECT_EQ(ResultsCurrent, 0);          // a typed range makes the results stale
    Calculate();
    ASSERT_EQ(ResultsCurrent, 1);
    // The upper and middle curve stay the typed mass's; the lower one is that of 80 kg.
    EXPECT_EQ(f.LabelMaxString->text(), "0,64");
    EXPECT_EQ(f.LabelMeanString->text(), "0,52");
    EXPECT_LT(QString(f.LabelMinString->text()).replace(',', '.').toDouble(),
              QString(lowerOf62).replace(',', '.').toDouble());
    EXPECT_EQ(f.Bac.CurveMass(2), 80.0);

    const QString hint = f.massToEdit->toolTip();
    struct Row {
        const char* massTo;
        const char* reason;
    };
    const Row rows[] = {
        {"50",
         "Körpermasse bis: „50“ liegt unter der Körpermasse 62 kg; bis ist das höchste Gewicht des Bereichs"},
        {"301", "Körpermasse bis: 1 bis 300 kg"},
    };
    for (const Row& row : rows) {
        f.massToEdit->setText(QString::fromUtf8(row.massTo));
        Calculate();
        EXPECT_EQ(ResultsCurrent, 0) << row.massTo;
        EXPECT_EQ(FontColor(f.massToEdit), clRed) << row.massTo;
        EXPECT_EQ(f.massToEdit->toolTip(), QString::fromUtf8(row.reason));
        EXPECT_EQ(f.resultNote->text(), QStringLiteral("Nicht berechnet – ") + QString::fromUtf8(row.reason));
        EXPECT_TRUE(messages.empty()) << row.massTo;
        // Kept as typed for the session.
        EXPECT_EQ(f.Inputs().massTo, QString::fromUtf8(row.massTo));
        f.massToEdit->clear();
        EXPECT_EQ(FontColor(f.massToEdit), clBlack) << row.massTo;
        EXPECT_EQ(f.massToEdit->toolTip(), hint);
    }
    // A stored text that is no number: shown as stored, and the calculation names it.
    CalcInputs stored = f.Inputs();
    stored.massTo = QStringLiteral("8o");
    f.ShowInputs(stored);
    EXPECT_EQ(f.massToEdit->text(), "8o");
    messages.clear();
    Calculate();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Körpermasse bis: „8o“ ist keine Zahl."));
    EXPECT_EQ(FontColor(f.massToEdit), clRed);
    EXPECT_EQ(f.Inputs().massTo, "8o");
}

TEST_F(Calculation, RefusedInputIsMarkedUntilItChanges) {
    struct Case {
        const char* name;
        std::function<void(TForm1&)> refuse;
        std::vector<TMaskEdit*> marked;
        const char* hint;
        std::function<void(TForm1&)> change;
    };
    TForm1& f = *form;
    const Case cases[] = {
        {"mass",
         [](TForm1& w) { w.MaskEdit1->SetText(QStringLiteral("350")); },
         {f.MaskEdit1},
         "Körpermasse: „350“ liegt nicht im Bereich 1 bis 300 kg.",
         [](TForm1& w) { w.MaskEdit1->SetText(QStringLiteral("62")); }},
        {"period",
         [](TForm1& w) { w.MaskEdit2->SetText(QStringLiteral("0")); },
         {f.MaskEdit2},
         "Trink-Zeitraum: „0“ liegt nicht im Bereich 1 bis 4320 min.",
         [](TForm1& w) { w.MaskEdit2->SetText(QStringLiteral("60")); }},
        {"age by mode",
         [](TForm1& w) { w.MaskEditAge->SetText(QStringLiteral("5")); },
         {f.MaskEditAge},
         "Alter: „5“ liegt nicht im Bereich 10 bis 100 Jahre.",
         [](TForm1& w) {
             w.RadioButtonMode2->click();
             w.RadioButtonMode1->click();
             w.MaskEditAge->blockSignals(true); // back to a valid age without touching the field's mark
             w.MaskEditAge->SetText(QStringLiteral("35"));
             w.MaskEditAge->blockSignals(false);
         }},
        {"drinks",
         [](TForm1& w) { w.MaskEditProz1->SetText(QStringLiteral("00,00")); },
         {f.MaskEditVol1, f.MaskEditProz1, f.MaskEditVol2, f.MaskEditProz2, f.MaskEditVol3, f.MaskEditProz3},
         "Getränke: mindestens eines mit ab 0,01 Liter und ab 0,01 Vol. %.",
         [](TForm1& w) { w.MaskEditProz1->SetText(QStringLiteral("05,00")); }},
    };
    for (const Case& c : cases) {
        std::vector<QString> hints;
        for (TMaskEdit* field : c.marked)
            hints.push_back(field->toolTip());
        c.refuse(f);
        Calculate();
        ASSERT_EQ(ResultsCurrent, 0) << c.name;
        for (TMaskEdit* field : c.marked) {
            EXPECT_EQ(field->palette().color(QPalette::Active, QPalette::Text), clRed) << c.name;
            EXPECT_EQ(field->toolTip(), QString::fromUtf8(c.hint)) << c.name;
        }
        // The reason stands over the result row, to be read without hovering; no message box.
        EXPECT_TRUE(f.resultNote->isVisible()) << c.name;
        EXPECT_EQ(f.resultNote->text(), QStringLiteral("Nicht berechnet – ") + QString::fromUtf8(c.hint))
            << c.name;
        EXPECT_EQ(f.resultNote->palette().color(QPalette::Active, QPalette::WindowText), clRed) << c.name;
        EXPECT_TRUE(messages.empty()) << c.name;
        EXPECT_EQ(f.MaskEditHight->toolTip(), QString::fromUtf8("Eingabe Körpergrröße")) << c.name;

        c.change(f);
        EXPECT_FALSE(f.resultNote->isVisible()) << c.name;
        for (size_t i = 0; i < c.marked.size(); ++i) {
            EXPECT_EQ(c.marked[i]->palette().color(QPalette::Active, QPalette::Text), clBlack) << c.name;
            EXPECT_EQ(c.marked[i]->toolTip(), hints[i]) << c.name;
        }
        Calculate();
        EXPECT_EQ(ResultsCurrent, 1) << c.name;
    }
}

} // namespace

namespace {

// Ten hours for a small beer: the result is complete, but instead of a peak time the line over the
// results says that no curve rises; the next change takes the note away with the result.
TEST_F(Calculation, UptakeBelowTheEliminationSaysThereIsNoRise) {
    form->MaskEdit2->SetText(QStringLiteral("600"));
    form->MaskEditVol1->SetText(QStringLiteral("00,20"));
    Calculate();
    ASSERT_EQ(ResultsCurrent, 1);
    EXPECT_TRUE(form->resultNote->isVisible());
    EXPECT_EQ(form->resultNote->text(),
              QStringLiteral("Die Aufnahme bleibt unter dem Abbau: kein Anstieg (Max. 0,00 ‰)"));
    EXPECT_EQ(form->resultNote->palette().color(QPalette::Active, QPalette::WindowText), clBlack);
    // The chart reaches past the uptake of 600 minutes plus the meal's delay.
    EXPECT_GE(form->Bac.rCurveTime[form->Bac.iNumPoints - 1], form->Bac.w16Delay);
    form->MaskEditVol1->SetText(QStringLiteral("01,00"));
    EXPECT_FALSE(form->resultNote->isVisible());
}

} // namespace
