// The bounds from the drinks ("Hochrechnung aus Trinkmengen"), the plausibility of a blood sample
// against them, and the court's rules added to the back-calculation: the Nachtrunk maximum, lab
// values with three decimals or from serum, a second blood sample.
#include "engine/from_drinks.h"
#include "engine/sample_band.h"

#include "engine/bac.h"
#include "engine/limit_times.h"
#include "request/back_calc_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int Clock(int hour, int minute) {
    return hour * 60 + minute;
}

struct BoundCase {
    const char* name;
    std::vector<GramsDrink> drinks;
    int startClock;
    int incidentClock;
    WidmarkRange person;
    int minutes;
    double grams;
    int maximum; // hundredths
    int minimum; // hundredths
};

class Bounds : public testing::TestWithParam<BoundCase> {};

TEST_P(Bounds, MaximumRoundedUpMinimumDownElimination) {
    const BoundCase& c = GetParam();
    const FromDrinksResult r = BoundsFromDrinks(c.drinks, c.startClock, c.incidentClock, c.person);
    EXPECT_EQ(r.minutes, c.minutes);
    EXPECT_DOUBLE_EQ(r.hours, c.minutes / 60.0);
    EXPECT_NEAR(r.grams, c.grams, 1e-9);
    EXPECT_EQ(r.maximum, c.maximum);
    EXPECT_EQ(r.minimum, c.minimum);
    EXPECT_LE(r.minimum, r.maximum);
}

INSTANTIATE_TEST_SUITE_P(
    FromDrinks, Bounds,
    testing::Values(
        // 40 g at once, r 0,7 / 0,8, 80 kg, two hours: 0,9 x 40 / 56 - 0,2 = 0,4429 -> 0,45;
        // 0,7 x 40 / 64 - 0,4 = 0,0375, less 0,2: below 0 -> 0.
        BoundCase{"OneDrinkAtOnce", {{0, 0, 40}}, Clock(20, 0), Clock(22, 0), {0.7, 0.8, 80}, 120, 40, 45, 0},
        // 170 g evenly from 20:00 to 1:00, r 0,75, 80 kg: 0,9 x 170 / 60 - 0,5 = 2,05 exactly, which
        // must not be rounded up to 2,06; 0,7 x 170 / 60 - 1,0 - 0,2 = 0,7833 -> 0,78.
        BoundCase{"ExactHundredthsStay",
                  {{0, 300, 170}},
                  Clock(20, 0),
                  Clock(1, 0),
                  {0.75, 0.75, 80},
                  300,
                  170,
                  205,
                  78},
        // Half of a drink over an hour counts at half time: G = 20 of 40 g. 0,3214 - 0,05 -> 0,28.
        BoundCase{
            "ProportionalMinutes", {{0, 60, 40}}, Clock(18, 0), Clock(18, 30), {0.7, 0.8, 80}, 30, 20, 28, 0},
        // Sober from about 23:13 until a second drink at 6:00: elimination stops at zero, so the
        // value an hour after it is 0,3214 - 0,1 = 0,2214 -> 0,23 (not X(t), which is below 0).
        BoundCase{"EliminationOnlyAboveZero",
                  {{0, 0, 20}, {600, 600, 20}},
                  Clock(20, 0),
                  Clock(7, 0),
                  {0.7, 0.8, 80},
                  660,
                  40,
                  23,
                  0},
        // The incident at the first drink's begin: a drink taken at once then counts.
        BoundCase{
            "IncidentAtTheStart", {{0, 0, 56}}, Clock(21, 0), Clock(21, 0), {0.7, 0.7, 80}, 0, 56, 90, 50},
        // A clock time before the start is the next day's: 23 h 59 min later.
        BoundCase{
            "IncidentNextDay", {{0, 0, 56}}, Clock(21, 0), Clock(20, 59), {0.7, 0.7, 80}, 1439, 56, 0, 0},
        // Drinks later than the incident do not count.
        BoundCase{"LaterDrinksLeftOut",
                  {{0, 0, 56}, {120, 180, 100}},
                  Clock(21, 0),
                  Clock(22, 0),
                  {0.7, 0.7, 80},
                  60,
                  56,
                  80,
                  30}),
    [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

TEST(FromDrinks, EveningAndLogGrams) {
    // The main window's evening: 1 l at 5 % is 50 ml of ethanol, 40 g at 0,8 g/ml, over its period.
    const std::vector<GramsDrink> evening = GramsDrinksOfEvening(50.0, 90);
    ASSERT_EQ(evening.size(), 1u);
    EXPECT_DOUBLE_EQ(evening[0].grams, 40.0);
    EXPECT_DOUBLE_EQ(GramsDrunkBy(evening, 45), 20.0);
    EXPECT_DOUBLE_EQ(GramsDrunkBy(evening, 200), 40.0);
    // A log's drinks keep their own minutes: 0,5 l at 5 % is 20 g, 2 cl at 40 % 6,4 g.
    const LogDrink log[] = {{0, 30, 0.5, 5.0}, {45, 45, 0.02, 40.0}};
    const std::vector<GramsDrink> grams = GramsDrinksOfLog(log);
    ASSERT_EQ(grams.size(), 2u);
    EXPECT_DOUBLE_EQ(grams[0].grams, 20.0);
    EXPECT_NEAR(grams[1].grams, 6.4, 1e-12);
    EXPECT_DOUBLE_EQ(GramsDrunkBy(grams, 44), 20.0);
    EXPECT_NEAR(GramsDrunkBy(grams, 45), 26.4, 1e-12);
}

TEST(FromDrinks, PlausibilityAgainstTheBackCalculatedMinimum) {
    const FromDrinksResult bounds =
        BoundsFromDrinks(std::vector<GramsDrink>{{0, 300, 170}}, Clock(20, 0), Clock(1, 0), {0.75, 0.75, 80});
    ASSERT_EQ(bounds.maximum, 205);
    // Explained up to and including the maximum from the drinks.
    for (const auto& [minimum, explained] :
         {std::pair{150, true}, std::pair{205, true}, std::pair{206, false}}) {
        const DrinksPlausibility p = CheckPlausibility(bounds, minimum, 999);
        EXPECT_EQ(p.explained, explained) << minimum;
        EXPECT_EQ(p.fromDrinksMaximum, 205);
        EXPECT_EQ(p.backCalcMinimum, minimum);
    }
}

// ---- The court's rules in the back-calculation ----

// A person with the factors 0,7 .. 0,8 and 80 kg.
constexpr WidmarkRange kPerson80{0.7, 0.8, 80.0};

struct NachtrunkCase {
    const char* name;
    int sample;
    AfterDrink drink;
    bool countedMaximum;
    int maximum;
};

class NachtrunkMaximum : public testing::TestWithParam<NachtrunkCase> {};

TEST_P(NachtrunkMaximum, OnlyDrinksEndedTwoHoursBeforeTheSampleComeOff) {
    const NachtrunkCase& c = GetParam();
    const BackCalcInput input{Clock(22, 0), c.sample, 120, std::nullopt, {}, {}};
    const BackCalcOutcome outcome = BackCalculateChecked(input, std::vector<AfterDrink>{c.drink}, kPerson80);
    ASSERT_TRUE(outcome.result);
    const AfterDrinking& a = *outcome.result->afterDrinking;
    EXPECT_EQ(a.countedMaximum.at(0), c.countedMaximum);
    EXPECT_EQ(outcome.result->maximum, c.maximum);
    // The minimum still takes off the largest share of every drink: 32 g x 0,9 / 56 -> 0,52.
    EXPECT_EQ(a.shareMaxHundredths, 52);
}

INSTANTIATE_TEST_SUITE_P(
    BackCalculation, NachtrunkMaximum,
    testing::Values(
        // 0,1 l at 40 % (32 g) ending 10 minutes before the sample at 23:30: not taken off,
        // 1,20 + 0,30 + 0,20 = 1,70 (taking it off would give 1,35).
        NachtrunkCase{
            "EndedTenMinutesBefore", Clock(23, 30), {Clock(23, 0), Clock(23, 20), 0.1, 40.0}, false, 170},
        // Ended exactly two hours before the sample: taken off, 32 x 0,7 / 64 = 0,35; three hours
        // back-calculated, 0,60.
        NachtrunkCase{"EndedTwoHoursBefore",
                      Clock(1, 0),
                      {Clock(22, 30), Clock(23, 0), 0.1, 40.0},
                      true,
                      120 - 35 + 60 + 20},
        NachtrunkCase{"EndedOneMinuteLess",
                      Clock(1, 0),
                      {Clock(22, 30), Clock(23, 1), 0.1, 40.0},
                      false,
                      120 + 60 + 20}),
    [](const testing::TestParamInfo<NachtrunkCase>& info) { return std::string(info.param.name); });

TEST(LabValues, ThreeDecimalsAndSerum) {
    struct Case {
        const char* text;
        bool serum;
        int minimumStart;
        int maximumStart;
        double perMille;
    };
    const Case cases[] = {
        {"1,234", false, 123, 124, 1.234},
        {"1,230", false, 123, 123, 1.23},
        // The least lab value: cut to 0,01, rounded up 0,01; below it nothing is read.
        {"0,010", false, 1, 1, 0.01},
        {"0,011", false, 1, 2, 0.011},
        {"0,009", false, 0, 0, 0},
        {"9,999", false, 999, 1000, 9.999},
        {"1,23", false, 123, 123, 1.23},
        {"1,2312", false, 0, 0, 0},
        // 1,5 g/l of serum: 1,5 / 1,236 = 1,2135 per mille cut to 1,21 for the minimum, 1,5 / 1,2
        // = 1,25 for the maximum.
        {"1,5", true, 121, 125, 1.5 / 1.236},
        {"1,2312", true, 0, 0, 0},
        // 2,462 / 1,236 = 1,9919 -> 1,99; 2,462 / 1,2 = 2,0516 -> 2,06.
        {"2,462", true, 199, 206, 2.462 / 1.236},
        // 1,45 g/l: 1,45 / 1,2 = 1,2083 -> 1,21; 1,45 / 1,236 = 1,1731 -> 1,17.
        {"1,45", true, 117, 121, 1.45 / 1.236},
    };
    for (const Case& c : cases) {
        const std::optional<int> thousandths = ParseLabValue(c.text);
        if (c.perMille == 0) {
            EXPECT_FALSE(thousandths) << c.text;
            continue;
        }
        ASSERT_TRUE(thousandths) << c.text;
        const MeasuredReading r = ReadingOf(*thousandths, c.serum);
        EXPECT_EQ(r.minimumStart, c.minimumStart) << c.text;
        EXPECT_EQ(r.maximumStart, c.maximumStart) << c.text;
        EXPECT_NEAR(r.perMille, c.perMille, 1e-12) << c.text;
    }
}

TEST(LabValues, MinimumFromTheCutMaximumFromTheRoundedUpValue) {
    BackCalcRefusal refusal;
    const std::optional<BackCalcInput> input =
        ParseBackCalcInput(BackCalcTexts{"22:00", "0:00", "1,234", "20:00", {}, {}, false}, refusal);
    ASSERT_TRUE(input);
    const BackCalcResult r = BackCalculate(*input);
    // Drinking ended 20:00: the whole two hours count, 0,20 for the minimum, 0,40 for the maximum.
    EXPECT_EQ(r.minimum, 123 + 20);
    EXPECT_EQ(r.maximum, 124 + 40 + 20);
    EXPECT_DOUBLE_EQ(MeasuredPerMille(r.input), 1.234);
}

struct SecondCase {
    const char* name;
    const char* sample2;
    const char* measured2;
    int minimum;
    int maximum;
    int firstMinimum;
    int secondMinimum;
    int secondMaximum;
    double changePerHour;
    SamplePhase phase;
};

class SecondSample : public testing::TestWithParam<SecondCase> {};

// First sample 23:00 with 0,76 per mille, incident 22:00, drinking ended 20:00: minimum
// 0,76 + 0,10 = 0,86, maximum 0,76 + 0,20 + 0,20 = 1,16. Below 1 per mille the two values may
// differ by 0,1 per mille without showing a rise or a fall.
TEST_P(SecondSample, SmallerMinimumLargerMaximumAndTheChange) {
    const SecondCase& c = GetParam();
    BackCalcRefusal refusal;
    const std::optional<BackCalcInput> input = ParseBackCalcInput(
        BackCalcTexts{"22:00", "23:00", "0,76", "20:00", c.sample2, c.measured2, false}, refusal);
    ASSERT_TRUE(input) << refusal.text;
    const BackCalcResult r = BackCalculate(*input);
    ASSERT_TRUE(r.second);
    EXPECT_EQ(r.second->firstMinimum, c.firstMinimum);
    EXPECT_EQ(r.second->firstMaximum, 116);
    EXPECT_EQ(r.second->minimum, c.secondMinimum);
    EXPECT_EQ(r.second->maximum, c.secondMaximum);
    EXPECT_EQ(r.minimum, c.minimum);
    EXPECT_EQ(r.maximum, c.maximum);
    EXPECT_NEAR(r.second->changePerHour, c.changePerHour, 1e-12);
    EXPECT_EQ(r.second->phase, c.phase);
    EXPECT_EQ(r.uptakeIncomplete, c.phase == SamplePhase::Rising);
    EXPECT_EQ(r.second->tolerance, 100);
}

INSTANTIATE_TEST_SUITE_P(
    BackCalculation, SecondSample,
    testing::Values(
        // 0,76 / 0,64 an hour apart: falling by 0,12, beyond the 0,1. Second: 0,64 + 0,20 = 0,84;
        // 0,64 + 0,40 + 0,20 = 1,24.
        SecondCase{"Falling", "0:00", "0,64", 84, 124, 86, 84, 124, 0.12, SamplePhase::Falling},
        // 0,76 / 0,69: 0,07 is inside the spread; no statement. Second: 0,69 + 0,20; + 0,40 + 0,20.
        SecondCase{"FallingInsideTheSpread", "0:00", "0,69", 86, 129, 86, 89, 129, 0.07,
                   SamplePhase::Undetermined},
        // Rising by exactly 0,10 in 30 minutes: at the spread, no statement; 0,86 + 0,15 = 1,01.
        SecondCase{"RisingAtTheSpread", "23:30", "0,86", 86, 136, 86, 101, 136, -0.2,
                   SamplePhase::Undetermined},
        // Rising by 0,11: the uptake was not complete; neither minimum is back-calculated, the
        // smaller is the first measured value 0,76. The maximum stays: 0,87 + 0,30 + 0,20 = 1,37.
        SecondCase{"RisingBeyondTheSpread", "23:30", "0,87", 76, 137, 76, 87, 137, -0.22,
                   SamplePhase::Rising},
        SecondCase{"Level", "23:30", "0,760", 86, 126, 86, 91, 126, 0.0, SamplePhase::Undetermined}),
    [](const testing::TestParamInfo<SecondCase>& info) { return std::string(info.param.name); });

TEST(SecondSample, ARiseOrFallOnlyBeyondTheLargerPermittedSpread) {
    struct Case {
        const char* first;
        const char* second;
        SamplePhase phase;
    };
    const Case cases[] = {
        // Below 1 per mille 0,1: exactly at it is inside.
        {"0,90", "1,00", SamplePhase::Undetermined},
        {"0,80", "0,91", SamplePhase::Rising},
        {"0,91", "0,80", SamplePhase::Falling},
        // OLG Karlsruhe 2 Ss 239/96: 0,91 to 0,86 per mille in 15 minutes allows no conclusion.
        {"0,91", "0,86", SamplePhase::Undetermined},
        // From 1 per mille 10 % of the larger value: 1,11 allows 0,111.
        {"1,00", "1,11", SamplePhase::Undetermined},
        {"1,00", "1,12", SamplePhase::Rising},
        // 2,00 allows 0,2: a fall of exactly 0,2 is inside, 0,21 beyond.
        {"2,00", "1,80", SamplePhase::Undetermined},
        {"2,00", "1,79", SamplePhase::Falling},
        // 2,03 to 2,02: 0,01 is no trend.
        {"2,03", "2,02", SamplePhase::Undetermined},
    };
    for (const Case& c : cases) {
        BackCalcRefusal refusal;
        const std::optional<BackCalcInput> input = ParseBackCalcInput(
            BackCalcTexts{"22:00", "23:00", c.first, {}, "23:15", c.second, false}, refusal);
        ASSERT_TRUE(input) << c.first;
        EXPECT_EQ(PhaseOfSamples(*input), c.phase) << c.first << " " << c.second;
    }
}

TEST(SecondSample, RefusedWhenNotAfterTheFirstOrTooLate) {
    struct Case {
        const char* sample2;
        const char* measured2;
        BackCalcField field;
        BackCalcRefusalCode code;
    };
    const Case cases[] = {
        {"23:00", "0,70", BackCalcField::Sample2, BackCalcRefusalCode::SecondSampleTooEarly},
        {"22:30", "0,70", BackCalcField::Sample2, BackCalcRefusalCode::SecondSampleTooEarly},
        {"10:01", "0,70", BackCalcField::Sample2, BackCalcRefusalCode::SampleTooLate},
        {"21:00", "0,70", BackCalcField::Sample2, BackCalcRefusalCode::SampleTooLate},
        {"24:00", "0,70", BackCalcField::Sample2, BackCalcRefusalCode::ClockInvalid},
        {"", "0,70", BackCalcField::Sample2, BackCalcRefusalCode::ClockMissing},
        {"23:30", "", BackCalcField::Measured2, BackCalcRefusalCode::MeasuredMissing},
        {"23:30", "1,2345", BackCalcField::Measured2, BackCalcRefusalCode::MeasuredInvalid},
    };
    for (const Case& c : cases) {
        BackCalcRefusal refusal;
        EXPECT_FALSE(ParseBackCalcInput(
            BackCalcTexts{"22:00", "23:00", "0,76", "", c.sample2, c.measured2, false}, refusal))
            << c.sample2;
        EXPECT_EQ(refusal.field, c.field) << c.sample2 << " " << c.measured2;
        EXPECT_EQ(refusal.code, c.code) << c.sample2 << " " << c.measured2;
    }
    // 12 hours after the incident exactly is still accepted.
    BackCalcRefusal refusal;
    EXPECT_TRUE(
        ParseBackCalcInput(BackCalcTexts{"22:00", "23:00", "0,76", "", "10:00", "0,20", false}, refusal));
}

} // namespace

namespace {

// The band at a sample is taken on g/kg from curves in g/l: it must be the g/kg calculation's own
// curve, resorption deficit included.
TEST(BandOnTheWeightBasis, SameAsTheCalculationOnGPerKg) {
    Cbac perLitre(256);
    Cbac weight(256);
    weight.iBacMode = 1;
    for (Cbac* bac : {&perLitre, &weight}) {
        bac->rResorpDef[0] = 0.1;
        bac->rResorpDef[1] = 0.2;
        bac->rResorpDef[2] = 0.3;
        bac->SetPerson(80.0, 0, 1, 60);
        bac->AddDrink(1.0, 5.0);
        bac->SetFactors(80.0, 1.80, 40, 0);
        ASSERT_EQ(bac->Calculate(), 1);
    }
    for (const int curve : {0, 1, 2})
        for (const double minutes : {30.0, 150.0, 300.0})
            EXPECT_NEAR(ConcentrationOnBasis(perLitre, curve, minutes, ConcentrationBasis::PerKilogram),
                        ConcentrationAt(weight, curve, minutes), 1e-12)
                << curve << " " << minutes;
}

} // namespace
