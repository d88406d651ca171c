// The calculation request without the window: ranges on both sides of each limit, the conversion
// errors with their German texts and the step at which they arise, the write-backs, the drinks
// that count, both modes and the engine's own refusal.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/bac.h"
#include "platform/convert.h"
#include "request/calc_request.h"
#include "tests/support/qstring_print.h"

namespace {

class CalcRequest : public ::testing::Test {
  protected:
    // The window switches the conversions to the decimal comma of its edit masks at start.
    void SetUp() override { SetDecimalSeparator(QLatin1Char(',')); }
    void TearDown() override { ResetDecimalSeparator(); }

    Cbac bac{256};
};

std::string Str(const std::optional<QString>& text) {
    return text ? text->toStdString() : std::string("<none>");
}

TEST_F(CalcRequest, WorkedExamplesInBothModes) {
    struct Case {
        const char* name;
        int32_t mode;
        bool female;
        const char* max;
        const char* mean;
        const char* min;
        const char* widmark;
    };
    const Case cases[] = {
        {"individual man", 0, false, "0,64", "0,52", "0,41", "0,82 +/-4,20 %"},
        {"general man", 1, false, "0,79", "0,62", "0,47", "0,73 +/-7,81 %"},
        {"general woman", 1, true, "0,94", "0,72", "0,53", "0,66 +/-12,40 %"},
    };
    for (const Case& c : cases) {
        CalcInputs inputs;
        inputs.mode = c.mode;
        inputs.female = c.female;
        const CalcOutcome outcome = RunCalcRequest(inputs, bac);
        ASSERT_TRUE(outcome.complete) << c.name;
        EXPECT_TRUE(outcome.refusals.empty()) << c.name;
        EXPECT_FALSE(outcome.conversionError) << c.name;
        EXPECT_EQ(outcome.minutesToPeak, "120") << c.name;
        EXPECT_EQ(outcome.peakMax, c.max) << c.name;
        EXPECT_EQ(outcome.peakMean, c.mean) << c.name;
        EXPECT_EQ(outcome.peakMin, c.min) << c.name;
        EXPECT_EQ(outcome.widmark, c.widmark) << c.name;
        EXPECT_EQ(Str(outcome.drinkTimeWriteBack), "60") << c.name;
        EXPECT_EQ(Str(outcome.massWriteBack), "62") << c.name;
    }
}

// One input changed from the design values; what the request makes of it.
struct LimitCase {
    const char* name;
    const char* field; // "period", "mass", "height", "age"
    const char* text;
    int32_t mode;
    const char* refusal; // German text, or "" when the request completes
    const char* periodAfter;
    const char* massAfter;
};

class Limits : public CalcRequest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(Limits, EachLimitOnBothSides) {
    const LimitCase& c = GetParam();
    CalcInputs inputs;
    inputs.mode = c.mode;
    const QString text = QString::fromUtf8(c.text);
    const std::string field = c.field;
    if (field == "period")
        inputs.drinkTime = text;
    else if (field == "mass")
        inputs.mass = text;
    else if (field == "height")
        inputs.height = text;
    else
        inputs.age = text;

    const CalcOutcome outcome = RunCalcRequest(inputs, bac);
    EXPECT_FALSE(outcome.conversionError);
    EXPECT_EQ(Str(outcome.drinkTimeWriteBack), c.periodAfter);
    EXPECT_EQ(Str(outcome.massWriteBack), c.massAfter);
    if (*c.refusal == '\0') {
        EXPECT_TRUE(outcome.complete);
        EXPECT_TRUE(outcome.refusals.empty());
    } else {
        EXPECT_FALSE(outcome.complete);
        ASSERT_EQ(outcome.refusals.size(), 1u);
        EXPECT_EQ(outcome.refusals[0].text.toStdString(), c.refusal);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, Limits,
    ::testing::Values(
        LimitCase{"period0", "period", "0", 0, "Trink-Zeitraum: „0“ liegt nicht im Bereich 1 bis 4320 min.",
                  "0", "62"},
        LimitCase{"period1", "period", "1", 0, "", "1", "62"},
        LimitCase{"period4320", "period", "4320", 0, "", "4320", "62"},
        LimitCase{"period4321", "period", "4321", 0,
                  "Trink-Zeitraum: „4321“ liegt nicht im Bereich 1 bis 4320 min.", "4321", "62"},
        // 65596 would be 60 in 16 bits.
        LimitCase{"period65596", "period", "65596", 0,
                  "Trink-Zeitraum: „65596“ liegt nicht im Bereich 1 bis 4320 min.", "65596", "62"},
        LimitCase{"periodLeadingZero", "period", "060", 0, "", "60", "62"},
        LimitCase{"mass0_99", "mass", "0,99", 0, "Körpermasse: „0,99“ liegt nicht im Bereich 1 bis 300 kg.",
                  "60", "0,99"},
        // 1 kg is a body mass in range; in the individual mode with the design height and age it
        // gives a Widmark factor no person has.
        LimitCase{"mass1", "mass", "1", 1, "", "60", "1"},
        LimitCase{
            "mass1Individual", "mass", "1", 0,
            "Widmarkfaktor: Körpermasse, Größe, Alter und Geschlecht ergeben 23,60; plausibel sind 0,40 bis "
            "1,00, bitte diese Angaben prüfen",
            "60", "1"},
        LimitCase{"mass300", "mass", "300", 0, "", "60", "300"},
        LimitCase{"mass300_01", "mass", "300,01", 0,
                  "Körpermasse: „300,01“ liegt nicht im Bereich 1 bis 300 kg.", "60", "300,01"},
        LimitCase{"massTruncated", "mass", "62,9", 0, "", "60", "62"},
        LimitCase{"height0_49", "height", "0,49", 0,
                  "Körpergröße: „0,49“ liegt nicht im Bereich 0,50 bis 2,40 m.", "60", "62"},
        LimitCase{"height0_50", "height", "0,50", 0, "", "60", "62"},
        LimitCase{"height2_40", "height", "2,40", 0, "", "60", "62"},
        LimitCase{"height2_41", "height", "2,41", 0,
                  "Körpergröße: „2,41“ liegt nicht im Bereich 0,50 bis 2,40 m.", "60", "62"},
        LimitCase{"age9", "age", "9", 0, "Alter: „9“ liegt nicht im Bereich 10 bis 100 Jahre.", "60", "62"},
        LimitCase{"age10", "age", "10", 0, "", "60", "62"},
        LimitCase{"age100", "age", "100", 0, "", "60", "62"},
        LimitCase{"age101", "age", "101", 0, "Alter: „101“ liegt nicht im Bereich 10 bis 100 Jahre.", "60",
                  "62"},
        // The general mode reads neither height nor age, not even to convert them.
        LimitCase{"generalHeight", "height", "9,99", 1, "", "60", "62"},
        LimitCase{"generalAgeNoNumber", "age", "", 1, "", "60", "62"}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST_F(CalcRequest, PeriodAndMassAreBothTestedAndWrittenBack) {
    CalcInputs inputs;
    inputs.drinkTime = QStringLiteral("0");
    inputs.mass = QStringLiteral("350");
    // Never converted: the request ends before the drinks.
    inputs.volume[1] = QStringLiteral("xx");
    const CalcOutcome outcome = RunCalcRequest(inputs, bac);
    EXPECT_FALSE(outcome.conversionError);
    // Both fields keep what was typed.
    EXPECT_EQ(Str(outcome.drinkTimeWriteBack), "0");
    EXPECT_EQ(Str(outcome.massWriteBack), "350");
    ASSERT_EQ(outcome.refusals.size(), 2u);
    EXPECT_EQ(outcome.refusals[0].input, CalcInput::DrinkTime);
    EXPECT_EQ(outcome.refusals[1].input, CalcInput::Mass);
}

// A text that is no number ends the request at its own step; what came before stays done.
TEST_F(CalcRequest, ConversionErrorsAtTheirStepWithTheGermanText) {
    struct Case {
        const char* name;
        void (*change)(CalcInputs&);
        const char* error;
        const char* periodAfter;
        const char* massAfter;
        bool personSet; // the engine has the new person (mass 70) and a new drink total
    };
    const Case cases[] = {
        {"period", [](CalcInputs& in) { in.drinkTime = QString(); }, "Trink-Zeitraum: „“ ist keine Zahl.",
         "<none>", "<none>", false},
        {"periodSign", [](CalcInputs& in) { in.drinkTime = QStringLiteral("6-"); },
         "Trink-Zeitraum: „6-“ ist keine Zahl.", "<none>", "<none>", false},
        // The period is written back before the mass is converted.
        {"mass", [](CalcInputs& in) { in.mass = QStringLiteral(" , "); },
         "Körpermasse: „ , “ ist keine Zahl.", "60", "<none>", false},
        {"volume2",
         [](CalcInputs& in) {
             in.mass = QStringLiteral("70");
             in.volume[1] = QStringLiteral("  ,  ");
         },
         "Menge Getränk 2: „  ,  “ ist keine Zahl.", "60", "70", true},
        // Both texts of a drink are converted before either is tested.
        {"percent3OfEmptyDrink",
         [](CalcInputs& in) {
             in.mass = QStringLiteral("70");
             in.percent[2] = QStringLiteral("5,0,0");
         },
         "Alkoholgehalt Getränk 3: „5,0,0“ ist keine Zahl.", "60", "70", true},
        {"height",
         [](CalcInputs& in) {
             in.mass = QStringLiteral("70");
             in.height = QStringLiteral(" ,  ");
         },
         "Körpergröße: „ ,  “ ist keine Zahl.", "60", "70", true},
        {"age",
         [](CalcInputs& in) {
             in.mass = QStringLiteral("70");
             in.age = QString();
         },
         "Alter: „“ ist keine Zahl.", "60", "70", true},
    };
    for (const Case& c : cases) {
        Cbac engine(256);
        engine.rMass = -1;
        CalcInputs inputs;
        c.change(inputs);
        const CalcOutcome outcome = RunCalcRequest(inputs, engine);
        EXPECT_EQ(Str(outcome.conversionError), c.error) << c.name;
        EXPECT_EQ(Str(outcome.drinkTimeWriteBack), c.periodAfter) << c.name;
        EXPECT_EQ(Str(outcome.massWriteBack), c.massAfter) << c.name;
        EXPECT_FALSE(outcome.complete) << c.name;
        EXPECT_TRUE(outcome.refusals.empty()) << c.name;
        EXPECT_EQ(engine.rMass, c.personSet ? 70.0 : -1.0) << c.name;
    }
}

TEST_F(CalcRequest, TheHeaviestWeightOfARangeIsReadOrRefusedByName) {
    // The mass is 62 kg (the design value). A refused "bis" ends the request like any refusal;
    // a text that is no number is the field's conversion error.
    struct Row {
        const char* massTo;
        const char* refusal;    // the refusal's text, or "" for none
        const char* conversion; // the conversion error, or "" for none
        double heavy;           // the weight of the lower curve, 0 where not computed
    };
    const Row rows[] = {
        {"", "", "", 62.0},
        {"   ", "", "", 62.0},
        {"62", "", "", 62.0},
        {"70", "", "", 70.0},
        {"300", "", "", 300.0},
        {"61",
         "Körpermasse bis: „61“ liegt unter der Körpermasse 62 kg; bis ist das höchste Gewicht des Bereichs",
         "", 0},
        {"301", "Körpermasse bis: 1 bis 300 kg", "", 0},
        {"0", "Körpermasse bis: 1 bis 300 kg", "", 0},
        {"7x", "", "Körpermasse bis: „7x“ ist keine Zahl.", 0},
    };
    for (const Row& row : rows) {
        Cbac engine(256);
        CalcInputs inputs;
        inputs.massTo = QString::fromUtf8(row.massTo);
        const CalcOutcome outcome = RunCalcRequest(inputs, engine);
        const std::string refusal =
            outcome.refusals.empty() ? "" : outcome.refusals.front().text.toStdString();
        EXPECT_EQ(refusal, row.refusal) << row.massTo;
        if (!outcome.refusals.empty()) {
            EXPECT_EQ(outcome.refusals.front().input, CalcInput::MassTo) << row.massTo;
        }
        EXPECT_EQ(outcome.conversionError.value_or(QString()).toStdString(), row.conversion) << row.massTo;
        EXPECT_EQ(outcome.complete, row.heavy > 0) << row.massTo;
        if (row.heavy > 0) {
            EXPECT_EQ(engine.CurveMass(2), row.heavy) << row.massTo;
        }
        // The typed mass is written back as always.
        EXPECT_EQ(Str(outcome.massWriteBack), "62") << row.massTo;
    }
}

TEST_F(CalcRequest, TheHeaviestWeightMustGiveAPlausibleFactor) {
    // A woman of 1,50 m and 25 years: 60 kg give an individual factor of 0,64, 300 kg one of 0,39.
    CalcInputs inputs;
    inputs.female = true;
    inputs.mass = QStringLiteral("60");
    inputs.massTo = QStringLiteral("300");
    inputs.height = QStringLiteral("1,50");
    inputs.age = QStringLiteral("25");
    const CalcOutcome outcome = RunCalcRequest(inputs, bac);
    ASSERT_EQ(outcome.refusals.size(), 1U);
    EXPECT_EQ(outcome.refusals.front().input, CalcInput::Factor);
    EXPECT_TRUE(outcome.refusals.front().text.startsWith(QStringLiteral("Widmarkfaktor: Körpermasse bis, ")))
        << outcome.refusals.front().text.toStdString();
    EXPECT_FALSE(outcome.complete);
}

TEST_F(CalcRequest, OnlyDrinksWithAmountAndAlcoholCount) {
    struct Case {
        const char* name;
        std::array<const char*, 6> drinks; // litres and percent of drinks 1 to 3
        double alcoholMl;                  // 10 x litres x percent, summed; -1 when refused
    };
    const Case cases[] = {
        {"none", {"00,50", "00,00", "00,00", "40,00", "00,00", "00,00"}, -1},
        {"belowLimit", {"00,00", "00,00", "00,00", "00,00", "00,01", "00,00"}, -1},
        {"smallest", {"00,01", "00,01", "00,00", "00,00", "00,00", "00,00"}, 0.001},
        {"thirdOnly", {"00,50", "00,00", "00,00", "00,00", "01,00", "05,00"}, 50},
        {"summed", {"00,50", "05,00", "00,50", "05,00", "00,02", "40,00"}, 58},
    };
    for (const Case& c : cases) {
        CalcInputs inputs;
        for (int n = 0; n < 3; ++n) {
            inputs.volume[n] = QString::fromUtf8(c.drinks[2 * n]);
            inputs.percent[n] = QString::fromUtf8(c.drinks[2 * n + 1]);
        }
        const CalcOutcome outcome = RunCalcRequest(inputs, bac);
        if (c.alcoholMl < 0) {
            EXPECT_FALSE(outcome.complete) << c.name;
            ASSERT_EQ(outcome.refusals.size(), 1u) << c.name;
            EXPECT_EQ(outcome.refusals[0].input, CalcInput::Drinks) << c.name;
            EXPECT_EQ(outcome.refusals[0].text.toStdString(),
                      "Getränke: mindestens eines mit ab 0,01 Liter und ab 0,01 Vol. %.")
                << c.name;
        } else {
            EXPECT_TRUE(outcome.complete) << c.name;
            EXPECT_NEAR(bac.rAlcVol, c.alcoholMl, 1e-9) << c.name;
        }
    }
}

TEST_F(CalcRequest, NoMealSelectedStillTestsAndWritesBackPeriodAndMass) {
    CalcInputs inputs;
    inputs.mealIndex = -1;
    inputs.mass = QStringLiteral("350");
    const CalcOutcome outcome = RunCalcRequest(inputs, bac);
    EXPECT_FALSE(outcome.complete);
    EXPECT_EQ(Str(outcome.massWriteBack), "350"); // kept as typed
    ASSERT_EQ(outcome.refusals.size(), 2u);
    EXPECT_EQ(outcome.refusals[0].input, CalcInput::Meal);
    EXPECT_EQ(outcome.refusals[1].input, CalcInput::Mass);
}

TEST_F(CalcRequest, ParametersWithoutAFiniteCurveAreRefusedAndKeepThePreviousResult) {
    ASSERT_TRUE(RunCalcRequest(CalcInputs{}, bac).complete);
    const double previousPeak = bac.rBacMax;
    for (double& factor : bac.rWr)
        factor = 0;
    CalcInputs general;
    general.mode = 1;
    const CalcOutcome outcome = RunCalcRequest(general, bac);
    EXPECT_FALSE(outcome.complete);
    ASSERT_EQ(outcome.refusals.size(), 1u);
    EXPECT_EQ(outcome.refusals[0].input, CalcInput::Parameters);
    EXPECT_EQ(bac.rBacMax, previousPeak);
}

} // namespace
