#include "engine/bac.h"
#include "engine/back_calculation.h"
#include "engine/drinking_amount.h"
#include "engine/limit_times.h"
#include "engine/sample_band.h"
#include "request/back_calc_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int Clock(int hour, int minute) {
    return hour * 60 + minute;
}

// ---- The rules ----

struct RuleCase {
    const char* name;
    int incident;
    int sample;
    int measured;
    std::optional<int> drinkingEnd;
    int interval;
    int counted;
    int minimum;
    int maximum;
};

class Rules : public testing::TestWithParam<RuleCase> {};

TEST_P(Rules, IntervalCountedMinutesAndBothValues) {
    const RuleCase& c = GetParam();
    const BackCalcResult r = BackCalculate({c.incident, c.sample, c.measured, c.drinkingEnd});
    EXPECT_EQ(r.interval, c.interval);
    EXPECT_EQ(r.minutesCounted, c.counted);
    EXPECT_EQ(r.minutesNotCounted, c.interval - c.counted);
    EXPECT_EQ(r.minimum, c.minimum);
    EXPECT_EQ(r.maximum, c.maximum);
    // The parts add up to the results the text writes out.
    EXPECT_EQ(r.minimum, c.measured + r.minimumAddition);
    EXPECT_EQ(r.maximum, c.measured + r.maximumAddition + kMaximumSurcharge);
}

INSTANTIATE_TEST_SUITE_P(
    BackCalculation, Rules,
    testing::Values(
        // Three of the four hours count for the minimum.
        RuleCase{"EndKnownAcrossMidnight", Clock(23, 0), Clock(3, 0), 100, Clock(22, 0), 240, 180, 130, 200},
        RuleCase{"EndUnknown", Clock(1, 0), Clock(3, 30), 80, std::nullopt, 150, 30, 85, 150},
        RuleCase{"SampleAtIncident", Clock(23, 0), Clock(23, 0), 100, Clock(22, 0), 0, 0, 100, 120},
        // The whole interval lies in the resorption phase: nothing is back-calculated for the
        // minimum, the maximum still is.
        RuleCase{"SampleInsideTwoHourWindow", Clock(22, 30), Clock(23, 30), 50, Clock(22, 0), 60, 0, 50, 90},
        // 45 minutes count: 7,5 hundredths are written as 7 for the minimum.
        RuleCase{"CountedPartRoundedDown", Clock(23, 45), Clock(2, 15), 123, Clock(23, 30), 150, 45, 130,
                 193},
        // Drinking ended exactly 12 hours before the incident: still that morning.
        RuleCase{"EndTwelveHoursBefore", Clock(22, 0), Clock(1, 0), 100, Clock(10, 0), 180, 180, 130, 180},
        // Unknown and "ended at the incident" are the same case.
        RuleCase{"EndAtIncident", Clock(1, 0), Clock(3, 30), 80, Clock(1, 0), 150, 30, 85, 150},
        // The window ends exactly at the incident: everything counts.
        RuleCase{"WindowEndsAtIncident", Clock(12, 0), Clock(13, 0), 0, Clock(10, 0), 60, 60, 10, 40},
        // 59 minutes: 9,83 hundredths written down for the minimum, 19,67 up for the maximum.
        RuleCase{"ShortIntervalRoundsBothWays", Clock(12, 0), Clock(12, 59), 0, Clock(6, 0), 59, 59, 9, 40},
        // 25 minutes: 4,17 down to 4, 8,33 up to 9.
        RuleCase{"TwentyFiveMinutes", Clock(12, 0), Clock(12, 25), 85, Clock(6, 0), 25, 25, 89, 114},
        // The longest interval the days' rules take, with the largest measured value.
        RuleCase{"LongestInterval", Clock(0, 0), Clock(12, 0), 999, std::nullopt, 720, 600, 1099, 1259}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// ---- The days of the clock times ----

struct DayCase {
    const char* name;
    BackCalcTexts texts;
    std::optional<BackCalcRefusalCode> code; // nothing: accepted
    BackCalcField field;
    const char* refusedText;
};

class Days : public testing::TestWithParam<DayCase> {};

TEST_P(Days, SampleAtMostTwelveHoursAfterEndAtMostTwelveBefore) {
    const DayCase& c = GetParam();
    BackCalcRefusal refusal;
    const std::optional<BackCalcInput> input = ParseBackCalcInput(c.texts, refusal);
    if (!c.code) {
        ASSERT_TRUE(input);
        EXPECT_FALSE(CheckBackCalcDays(*input));
        return;
    }
    ASSERT_FALSE(input);
    EXPECT_EQ(refusal.code, *c.code);
    EXPECT_EQ(refusal.field, c.field);
    EXPECT_EQ(refusal.text, c.refusedText);
    EXPECT_EQ(refusal.incident, Clock(22, 0));
}

INSTANTIATE_TEST_SUITE_P(BackCalculation, Days,
                         testing::Values(DayCase{"SampleOneMinuteBefore",
                                                 {"22:00", "21:59", "1,00", ""},
                                                 BackCalcRefusalCode::SampleTooLate,
                                                 BackCalcField::Sample,
                                                 "21:59"},
                                         DayCase{"SampleTwelveHoursAfter",
                                                 {"22:00", "10:00", "1,00", ""},
                                                 std::nullopt,
                                                 BackCalcField::Sample,
                                                 ""},
                                         DayCase{"SampleTwelveHoursAndAMinute",
                                                 {"22:00", " 10:01", "1,00", ""},
                                                 BackCalcRefusalCode::SampleTooLate,
                                                 BackCalcField::Sample,
                                                 "10:01"},
                                         DayCase{"EndAfterIncident",
                                                 {"22:00", "0:30", "0,85", "22:15"},
                                                 BackCalcRefusalCode::DrinkingEndAfterIncident,
                                                 BackCalcField::DrinkingEnd,
                                                 "22:15"},
                                         DayCase{"EndTwelveHoursBefore",
                                                 {"22:00", "0:30", "0,85", "10:00"},
                                                 std::nullopt,
                                                 BackCalcField::Sample,
                                                 ""},
                                         DayCase{"EndTwelveHoursAndAMinuteBefore",
                                                 {"22:00", "0:30", "0,85", "9:59"},
                                                 BackCalcRefusalCode::DrinkingEndAfterIncident,
                                                 BackCalcField::DrinkingEnd,
                                                 "9:59"}),
                         [](const testing::TestParamInfo<DayCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(BackCalculation, TimelineOfTheUncountedHours) {
    // Drinking ended at 22:00, the incident at 23:00: the two hours end one hour after it.
    const BackCalcResult r = BackCalculate({Clock(23, 0), Clock(3, 0), 100, Clock(22, 0)});
    EXPECT_EQ(r.drinkingEndBefore, 60);
    EXPECT_EQ(r.uncountedUntil, 60);
    EXPECT_EQ(r.minimumAddition, 30);
    EXPECT_EQ(r.maximumAddition, 80);
}

struct LimitCase {
    int value;
    std::vector<int> reached;
};

TEST(BackCalculation, LimitsReachedAtAndAboveEachLevel) {
    const LimitCase minimumCases[] = {
        {29, {}},
        {30, {30}},
        {49, {30}},
        {50, {30, 50}},
        {109, {30, 50}},
        {110, {30, 50, 110}},
        {160, {30, 50, 110, 160}},
        {999, {30, 50, 110, 160}},
    };
    for (const LimitCase& c : minimumCases) {
        std::vector<int> levels;
        for (const LegalLimit& limit : LimitsReached(c.value, MinimumLimits()))
            levels.push_back(limit.level);
        EXPECT_EQ(levels, c.reached) << "minimum " << c.value;
    }
    const LimitCase maximumCases[] = {{199, {}}, {200, {200}}, {299, {200}}, {300, {200, 300}}};
    for (const LimitCase& c : maximumCases) {
        std::vector<int> levels;
        for (const LegalLimit& limit : LimitsReached(c.value, MaximumLimits()))
            levels.push_back(limit.level);
        EXPECT_EQ(levels, c.reached) << "maximum " << c.value;
    }
    // The result carries the levels of its own two values.
    const BackCalcResult r = BackCalculate({Clock(23, 0), Clock(3, 0), 100, Clock(22, 0)});
    ASSERT_EQ(r.minimumReaches.size(), 3u);
    EXPECT_EQ(r.minimumReaches[2].level, 110);
    ASSERT_EQ(r.maximumReaches.size(), 1u);
    EXPECT_EQ(r.maximumReaches[0].level, 200);
    // One list holds both: the minimum's levels, then the maximum's.
    ASSERT_EQ(LegalLimits().size(), 6u);
    for (const LegalLimit& limit : MinimumLimits())
        EXPECT_EQ(limit.use, LevelUse::Minimum);
    for (const LegalLimit& limit : MaximumLimits())
        EXPECT_EQ(limit.use, LevelUse::Maximum);
}

// ---- Parsing and refusals ----

TEST(BackCalcParsing, ClockTimes) {
    const std::pair<const char*, int> accepted[] = {
        {"0:00", 0},
        {"00:00", 0},
        {"23:59", Clock(23, 59)},
        {"7:05", Clock(7, 5)},
        {"07:05", Clock(7, 5)},
        {" 7:05", Clock(7, 5)},
        {"21:00 ", Clock(21, 0)},
    };
    for (const auto& [text, minute] : accepted)
        EXPECT_EQ(ParseClockTime(text).minute, std::optional<int>(minute)) << text;
    const char* refused[] = {"24:00", "7:60",   "7:5",   "123:00", "ab:cd", "7.30",
                             "-1:00", "07:300", "7:05x", "7",      ":30",   "1 :00"};
    for (const char* text : refused) {
        const ClockParse parsed = ParseClockTime(text);
        EXPECT_EQ(parsed.minute, std::nullopt) << text;
        EXPECT_EQ(parsed.refusal, BackCalcRefusalCode::ClockInvalid) << text;
    }
    for (const char* text : {"", "  :  ", " "}) {
        const ClockParse parsed = ParseClockTime(text);
        EXPECT_EQ(parsed.minute, std::nullopt) << '"' << text << '"';
        EXPECT_EQ(parsed.refusal, BackCalcRefusalCode::ClockMissing);
    }
}

TEST(BackCalcParsing, MeasuredValues) {
    const std::pair<const char*, int> accepted[] = {
        {"1,23", 123},  {"1.23", 123}, {"0,01", 1}, {"9,99", 999}, {"0,05", 5}, {"1,5", 150},  {" 1,5 ", 150},
        {"01,00", 100}, {",5", 50},    {"1,", 100}, {",01", 1},    {"9", 900},  {"1,2 ", 120},
    };
    for (const auto& [text, value] : accepted)
        EXPECT_EQ(ParseMeasuredValue(text), std::optional<int>(value)) << text;
    const char* refused[] = {"10",  "10,00", "1,234", "-0,5", "+1", "1,2,3",
                             "abc", "1,5‰",  "1 ,5",  ",,",   "1e0"};
    for (const char* text : refused) {
        BackCalcRefusalCode code = BackCalcRefusalCode::ClockMissing;
        EXPECT_EQ(ParseMeasuredValue(text, &code), std::nullopt) << text;
        EXPECT_EQ(code, BackCalcRefusalCode::MeasuredInvalid) << text;
    }
    // Numbers below the range's least, 0,01.
    for (const char* text : {"0", "0,00", ",0", "00,00"}) {
        BackCalcRefusalCode code = BackCalcRefusalCode::ClockMissing;
        EXPECT_EQ(ParseMeasuredValue(text, &code), std::nullopt) << text;
        EXPECT_EQ(code, BackCalcRefusalCode::MeasuredOutOfRange) << text;
    }
    // Empty, also as the masked field reports it: its comma alone.
    for (const char* text : {"", " ", " , "}) {
        BackCalcRefusalCode code = BackCalcRefusalCode::ClockMissing;
        EXPECT_EQ(ParseMeasuredValue(text, &code), std::nullopt) << '"' << text << '"';
        EXPECT_EQ(code, BackCalcRefusalCode::MeasuredMissing);
    }
}

TEST(BackCalcParsing, AllFourInputsFirstRefusalWins) {
    BackCalcRefusal refusal;
    std::optional<BackCalcInput> input = ParseBackCalcInput({"23:00", " 3:00", "1,00", "22:00"}, refusal);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->incident, Clock(23, 0));
    EXPECT_EQ(input->sample, Clock(3, 0));
    EXPECT_EQ(input->measured, 100);
    EXPECT_EQ(input->drinkingEnd, std::optional<int>(Clock(22, 0)));

    // A blank end of drinking is unknown, the masked field's empty text included.
    for (const char* blank : {"", "  :  "}) {
        input = ParseBackCalcInput({"1:00", "3:30", "0,80", blank}, refusal);
        ASSERT_TRUE(input);
        EXPECT_EQ(input->drinkingEnd, std::nullopt);
    }

    struct Refusal {
        BackCalcTexts texts;
        BackCalcField field;
        BackCalcRefusalCode code;
        const char* text;
    };
    const Refusal refusals[] = {
        {{"25:00", "xx", "99", "99"}, BackCalcField::Incident, BackCalcRefusalCode::ClockInvalid, "25:00"},
        {{"23:00", "3:75", "99", "99"}, BackCalcField::Sample, BackCalcRefusalCode::ClockInvalid, "3:75"},
        {{"23:00", "3:00", "99", "99"}, BackCalcField::Measured, BackCalcRefusalCode::MeasuredInvalid, "99"},
        {{"23:00", "3:00", "1,00", "22:0"},
         BackCalcField::DrinkingEnd,
         BackCalcRefusalCode::ClockInvalid,
         "22:0"},
    };
    for (const Refusal& c : refusals) {
        EXPECT_FALSE(ParseBackCalcInput(c.texts, refusal));
        EXPECT_EQ(refusal.field, c.field) << c.text;
        EXPECT_EQ(refusal.code, c.code) << c.text;
        EXPECT_EQ(refusal.text, c.text);
    }
}

// ---- Post-incident drinking ----

// A person with the factors 0,6 .. 0,8 and 70 kg; incident 22:00, drinking ended 22:00, sample
// 0:30 (150 minutes: 30 counted for the minimum, 0,05; 0,50 for the maximum).
constexpr WidmarkRange kPerson{0.6, 0.8, 70.0};
constexpr BackCalcInput kNightInput(int measured) {
    return {Clock(22, 0), Clock(0, 30), measured, Clock(22, 0)};
}

TEST(AfterDrinking, PublishedCheckOlgCelle) {
    // OLG Celle 3 Ss 85/82: about 22,5 g drunk after the act are worth 0,46 per mille (no deficit)
    // for that person (r x m about 49 kg).
    const AfterDrink drink{Clock(22, 30), std::nullopt, 0.5625, 5.0};
    EXPECT_DOUBLE_EQ(AfterDrinkGrams(drink), 22.5);
    EXPECT_NEAR(AfterDrinkShare(22.5, 1.0, 0.7, 70.0), 0.46, 0.005);
}

struct AfterCase {
    const char* name;
    int measured;
    std::vector<AfterDrink> drinks;
    int shareMax; // hundredths, rounded up
    int shareMin; // rounded down
    int minimum;
    int maximum;
    bool explainsAll;
    bool late;
};

class AfterDrinks : public testing::TestWithParam<AfterCase> {};

TEST_P(AfterDrinks, SharesRoundedToTheFavourableSideAndBothValues) {
    const AfterCase& c = GetParam();
    const BackCalcOutcome outcome = BackCalculateChecked(kNightInput(c.measured), c.drinks, kPerson);
    ASSERT_TRUE(outcome.result);
    ASSERT_TRUE(outcome.result->afterDrinking);
    const AfterDrinking& a = *outcome.result->afterDrinking;
    EXPECT_EQ(a.shareMaxHundredths, c.shareMax);
    EXPECT_EQ(a.shareMinHundredths, c.shareMin);
    EXPECT_EQ(outcome.result->minimum, c.minimum);
    EXPECT_EQ(outcome.result->maximum, c.maximum);
    EXPECT_EQ(a.explainsAll, c.explainsAll);
    EXPECT_EQ(a.lateDrink, c.late);
    EXPECT_LE(outcome.result->minimum, outcome.result->maximum);
}

// 0,5 l at 5 %: 20 g; largest share 20 x 0,9 / (0,6 x 70) = 0,4286 -> 0,43; smallest
// 20 x 0,7 / (0,8 x 70) = 0,25.
const AfterDrink kBeer{Clock(22, 30), Clock(23, 0), 0.5, 5.0};

INSTANTIATE_TEST_SUITE_P(
    BackCalculation, AfterDrinks,
    testing::Values(
        // kBeer ends 23:00, 90 minutes before the sample: the maximum does not take it off (it may
        // not yet have been taken up), the minimum takes off its largest share.
        AfterCase{"OneBeer", 85, {kBeer}, 43, 0, 85 - 43 + 5, 85 + 50 + 20, false, false},
        AfterCase{"TwoDrinksAddUp", 150, {kBeer, kBeer}, 86, 0, 150 - 86 + 5, 150 + 70, false, false},
        // Ended 22:30, two hours before the sample: the maximum takes off the smallest share.
        AfterCase{"EndedTwoHoursBefore",
                  85,
                  {{Clock(22, 0), Clock(22, 30), 0.5, 5.0}},
                  43,
                  25,
                  85 - 43 + 5,
                  85 - 25 + 70,
                  false,
                  false},
        // The largest share reaches the measured value: no alcohol before the act proven.
        AfterCase{"ExplainsAll", 43, {kBeer}, 43, 0, 0, 43 + 70, true, false},
        // The smallest share is above the measured value: the maximum starts from 0.
        AfterCase{"SmallestAboveMeasured",
                  20,
                  {{Clock(22, 0), Clock(22, 30), 0.5, 5.0}},
                  43,
                  25,
                  0,
                  70,
                  true,
                  false},
        // Ends 10 minutes before the sample; at the sample itself is still accepted.
        AfterCase{"LateDrink", 85, {{Clock(0, 10), Clock(0, 20), 0.5, 5.0}}, 43, 0, 47, 155, false, true},
        AfterCase{
            "EndsAtTheSample", 85, {{Clock(0, 0), Clock(0, 30), 0.5, 5.0}}, 43, 0, 47, 155, false, true}),
    [](const testing::TestParamInfo<AfterCase>& info) { return std::string(info.param.name); });

TEST(AfterDrinking, Refusals) {
    struct Case {
        std::vector<AfterDrink> drinks;
        std::optional<WidmarkRange> person;
        BackCalcRefusalCode code;
        int drink;
        int clock;
    };
    const AfterDrink beer = kBeer;
    const Case cases[] = {
        // Before the incident by its clock time, that is on the next day: after the sample.
        {{{Clock(21, 30), std::nullopt, 0.5, 5.0}},
         kPerson,
         BackCalcRefusalCode::AfterDrinkOutsideWindow,
         0,
         Clock(21, 30)},
        // Begun in time, ended after the sample: the end is named.
        {{beer, {Clock(0, 20), Clock(0, 40), 0.5, 5.0}},
         kPerson,
         BackCalcRefusalCode::AfterDrinkEndAfterSample,
         1,
         Clock(0, 40)},
        // An end before the begin lies on the next day.
        {{{Clock(22, 10), Clock(22, 5), 0.5, 5.0}},
         kPerson,
         BackCalcRefusalCode::AfterDrinkEndAfterSample,
         0,
         Clock(22, 5)},
        {{{Clock(22, 30), std::nullopt, 0.0, 5.0}},
         kPerson,
         BackCalcRefusalCode::AfterDrinkAmountInvalid,
         0,
         0},
        {{{Clock(22, 30), std::nullopt, 0.5, 101.0}},
         kPerson,
         BackCalcRefusalCode::AfterDrinkAmountInvalid,
         0,
         0},
        {{{Clock(22, 30), std::nullopt, std::nan(""), 5.0}},
         kPerson,
         BackCalcRefusalCode::AfterDrinkAmountInvalid,
         0,
         0},
        {{beer, beer, beer, beer, beer, beer}, kPerson, BackCalcRefusalCode::TooManyAfterDrinks, 5, 0},
        {{beer}, std::nullopt, BackCalcRefusalCode::AfterDrinkWithoutPerson, 0, 0},
        {{beer}, WidmarkRange{0.0, 0.8, 70.0}, BackCalcRefusalCode::AfterDrinkWithoutPerson, 0, 0},
    };
    for (const Case& c : cases) {
        const BackCalcOutcome outcome = BackCalculateChecked(kNightInput(85), c.drinks, c.person);
        ASSERT_FALSE(outcome.result);
        ASSERT_TRUE(outcome.refusal);
        EXPECT_EQ(outcome.refusal->code, c.code);
        EXPECT_EQ(outcome.refusal->field, BackCalcField::AfterDrink);
        EXPECT_EQ(outcome.refusal->drink, c.drink);
        if (c.code == BackCalcRefusalCode::AfterDrinkOutsideWindow ||
            c.code == BackCalcRefusalCode::AfterDrinkEndAfterSample) {
            EXPECT_EQ(outcome.refusal->clock, c.clock);
        }
    }
    // Without drinks no person is needed, and the days' rules still refuse.
    EXPECT_TRUE(BackCalculateChecked(kNightInput(85), {}, std::nullopt).result);
    const BackCalcOutcome late =
        BackCalculateChecked({Clock(22, 0), Clock(21, 59), 85, std::nullopt}, {}, kPerson);
    ASSERT_TRUE(late.refusal);
    EXPECT_EQ(late.refusal->code, BackCalcRefusalCode::SampleTooLate);
    EXPECT_EQ(late.refusal->clock, Clock(21, 59));
}

TEST(AfterDrinking, AbsurdPersonStaysInRange) {
    // Factors near zero give shares beyond anything measured: held at the cap, no overflow. The
    // beer ended two hours before the sample, so both shares are taken off.
    const BackCalcOutcome outcome = BackCalculateChecked(
        kNightInput(999), std::vector<AfterDrink>{{Clock(22, 0), Clock(22, 30), 0.5, 5.0}},
        WidmarkRange{1e-300, 1e-300, 1e-300});
    ASSERT_TRUE(outcome.result);
    EXPECT_EQ(outcome.result->afterDrinking->shareMaxHundredths, kShareCap);
    EXPECT_EQ(outcome.result->minimum, 0);
    EXPECT_EQ(outcome.result->maximum, 70);
}

TEST(AfterDrinking, PersonFromTheEngine) {
    Cbac bac(256);
    bac.SetPerson(70.0, 1, 1, 60);
    bac.SetFactors(70.0, 1.7, 30, 1);
    std::optional<WidmarkRange> person = PersonWidmarkRange(bac);
    ASSERT_TRUE(person);
    EXPECT_EQ(person->rMin, bac.rWr[3]);
    EXPECT_EQ(person->rMax, bac.rWr[5]);
    EXPECT_EQ(person->mass, 70.0);
    // The individual mode's band around the factor from total body water.
    bac.SetFactors(70.0, 1.7, 30, 0);
    person = PersonWidmarkRange(bac);
    ASSERT_TRUE(person);
    EXPECT_DOUBLE_EQ(person->rMin, bac.rWrAct[3]);
    EXPECT_DOUBLE_EQ(person->rMax, bac.rWrAct[5]);
    EXPECT_LT(person->rMin, person->rMax);
    Cbac unset(256);
    EXPECT_FALSE(PersonWidmarkRange(unset));
}

// ---- The drinking amount ----

TEST(DrinkingAmount, PublishedCheckWomanOf70Kg) {
    // A woman of 70 kg drinking from 20:00, blood sample at 7:00 with 1,83 per mille, r 0,6:
    // (1,83 + 0,1 x 11) x 0,6 x 70 / 0,9 = 136,7 g at least.
    const AmountOutcome outcome =
        DrinkingAmount({183, Clock(7, 0), Clock(20, 0)}, WidmarkRange{0.6, 0.6, 70.0});
    ASSERT_TRUE(outcome.result);
    const AmountResult& a = *outcome.result;
    EXPECT_EQ(a.minutes, 660);
    EXPECT_DOUBLE_EQ(a.hours, 11.0);
    EXPECT_NEAR(a.gramsMin, 136.7333, 1e-4);
    EXPECT_EQ(a.gramsMinTenths, 1367);
    // (1,83 + 0,2 x 11) x 0,6 x 70 / 0,7 = 241,8 exactly: not pushed a tenth up by a binary fraction.
    EXPECT_NEAR(a.gramsMax, 241.8, 1e-9);
    EXPECT_EQ(a.gramsMaxTenths, 2418);
    EXPECT_DOUBLE_EQ(a.beerMin, a.gramsMin / 20.0);
    EXPECT_EQ(TenthsDown(a.beerMin), 68);
    EXPECT_EQ(TenthsUp(a.beerMax), 121);
    EXPECT_EQ(TenthsDown(a.wineMin), 71);
    EXPECT_EQ(TenthsUp(a.schnappsMax), 378);
}

TEST(DrinkingAmount, Refusals) {
    const WidmarkRange person{0.6, 0.7, 70.0};
    const std::tuple<AmountInput, std::optional<WidmarkRange>, std::optional<AmountRefusalCode>> cases[] = {
        {{0, Clock(7, 0), Clock(20, 0)}, person, AmountRefusalCode::MeasuredOutOfRange},
        {{1, Clock(7, 0), Clock(20, 0)}, person, std::nullopt},
        {{999, Clock(7, 0), Clock(20, 0)}, person, std::nullopt},
        {{1000, Clock(7, 0), Clock(20, 0)}, person, AmountRefusalCode::MeasuredOutOfRange},
        {{100, Clock(20, 0), Clock(20, 0)}, person, AmountRefusalCode::SampleAtStart},
        // One minute before the start is the next day's, almost a whole day later.
        {{100, Clock(19, 59), Clock(20, 0)}, person, std::nullopt},
        {{100, Clock(7, 0), Clock(20, 0)}, std::nullopt, AmountRefusalCode::WithoutPerson},
    };
    for (const auto& [input, who, code] : cases) {
        const AmountOutcome outcome = DrinkingAmount(input, who);
        EXPECT_EQ(outcome.refusal, code) << input.measured << " " << input.sample;
        EXPECT_EQ(outcome.result.has_value(), !code.has_value());
    }
    EXPECT_EQ(DrinkingAmount({100, Clock(19, 59), Clock(20, 0)}, person).result->minutes, 1439);
}

// ---- The sample against the estimate ----

// The default case of the window: a man of 35 years, 1.72 m, 62 kg, small meal, 60 minutes of
// drinking, one litre at 5 %, individual mode (peaks 0,6375 / 0,5215 / 0,4084 at 120 minutes).
class Band : public testing::Test {
  protected:
    void SetUp() override {
        bac.SetPerson(62.0, 0, 1, 60);
        bac.AddDrink(1.0, 5.0);
        bac.SetFactors(62.0, 1.72, 35, 0);
        ASSERT_EQ(bac.Calculate(), 1);
    }
    Cbac bac{256};
};

TEST_F(Band, PositionDecidedOnTheWrittenFigures) {
    // At the peak the band is 0,4084 .. 0,6375, written 0,41 .. 0,64.
    const std::pair<int, BandPosition> cases[] = {
        {0, BandPosition::Below},   {40, BandPosition::Below},  {41, BandPosition::Inside},
        {52, BandPosition::Inside}, {64, BandPosition::Inside}, {65, BandPosition::Above},
        {999, BandPosition::Above},
    };
    for (const auto& [measured, position] : cases) {
        const SampleBand band = BandAtSample(bac, 120, measured, ConcentrationBasis::PerLitre);
        EXPECT_DOUBLE_EQ(band.lower, bac.rBacMin);
        EXPECT_DOUBLE_EQ(band.upper, bac.rBacMax);
        EXPECT_EQ(band.lowerHundredths, 41);
        EXPECT_EQ(band.upperHundredths, 64);
        EXPECT_EQ(band.position, position) << measured;
    }
    // Where every curve is back at 0, anything measured is above the band.
    const SampleBand late = BandAtSample(bac, 600, 1, ConcentrationBasis::PerLitre);
    EXPECT_EQ(late.upperHundredths, 0);
    EXPECT_EQ(late.position, BandPosition::Above);
}

TEST_F(Band, OnTheBasisOfTheBloodSampleWhateverTheCurvesUse) {
    // The same person computed on the g/kg basis gives the curves the g/kg band must follow.
    Cbac perKilogram{256};
    perKilogram.iBacMode = 1;
    perKilogram.SetPerson(62.0, 0, 1, 60);
    perKilogram.AddDrink(1.0, 5.0);
    perKilogram.SetFactors(62.0, 1.72, 35, 0);
    ASSERT_EQ(perKilogram.Calculate(), 1);
    for (const int minutes : {0, 30, 120, 121, 300, 900}) {
        for (const int curve : {0, 1, 2}) {
            EXPECT_NEAR(ConcentrationOnBasis(bac, curve, minutes, ConcentrationBasis::PerKilogram),
                        ConcentrationAt(perKilogram, curve, minutes), 1e-12)
                << minutes << " " << curve;
            EXPECT_NEAR(ConcentrationOnBasis(perKilogram, curve, minutes, ConcentrationBasis::PerLitre),
                        ConcentrationAt(bac, curve, minutes), 1e-12)
                << minutes << " " << curve;
        }
    }
    const SampleBand band = BandAtSample(bac, 120, 50);
    EXPECT_EQ(band.basis, ConcentrationBasis::PerKilogram);
    EXPECT_DOUBLE_EQ(band.upper, perKilogram.rBacMax);
    EXPECT_DOUBLE_EQ(band.lower, perKilogram.rBacMin);
}

TEST_F(Band, ValuesThatCannotBeShownGiveNoFigures) {
    const double absurd[] = {10.01, 1e300, std::numeric_limits<double>::infinity()};
    for (const double peak : absurd) {
        bac.rBacMax = peak;
        const SampleBand band = BandAtSample(bac, 120, 50, ConcentrationBasis::PerLitre);
        EXPECT_FALSE(band.representable) << peak;
        EXPECT_EQ(band.upperHundredths, 0);
    }
    bac.rBacMax = 10.0;
    EXPECT_TRUE(BandAtSample(bac, 120, 50, ConcentrationBasis::PerLitre).representable);
}

TEST(SampleTime, IncidentWithinTheDayAfterTheStart) {
    struct Case {
        int start;
        BackCalcInput input;
        int minutes;
    };
    const Case cases[] = {
        {Clock(19, 0), {Clock(23, 0), Clock(3, 0), 100, Clock(22, 0)}, 480},
        {Clock(19, 0), {Clock(19, 0), Clock(19, 0), 0, std::nullopt}, 0},
        // An incident clock time before the start's is on the next day.
        {Clock(19, 0), {Clock(18, 0), Clock(18, 30), 0, std::nullopt}, 1410},
        {Clock(0, 0), {Clock(23, 59), Clock(23, 58), 0, std::nullopt}, 1439 + 1439},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SampleMinutesSinceStart(c.start, c.input), c.minutes);
}

} // namespace

namespace {

// BGHSt 37, 231: the maximum has its full weight only up to 10 hours between incident and sample;
// beyond that it carries a caution, also where only the second sample lies beyond.
TEST(BackCalculation, CautionBeyondTenHours) {
    struct Case {
        const char* sample;
        const char* sample2;
        bool caution;
    };
    const Case cases[] = {
        {"8:00", "", false},     {"8:01", "", true},     {"9:30", "", true},
        {"7:00", "8:00", false}, {"7:00", "8:01", true},
    };
    for (const Case& c : cases) {
        BackCalcRefusal refusal;
        const std::optional<BackCalcInput> input = ParseBackCalcInput(
            BackCalcTexts{"22:00", c.sample, "0,50", {}, c.sample2, *c.sample2 ? "0,45" : "", false},
            refusal);
        ASSERT_TRUE(input) << c.sample;
        EXPECT_EQ(BackCalculate(*input).caution, c.caution) << c.sample << " " << c.sample2;
    }
}

} // namespace

namespace {

// BGHSt 28, 1: a lab's single values give a usable mean only where their spread stays within
// 0,1 per mille below 1 per mille and within 10 % of the mean from 1 per mille; the mean is taken
// exactly, cut for the minimum and rounded up for the maximum.
TEST(LabValues, SingleValuesTheirMeanAndTheirSpread) {
    struct Case {
        const char* typed;
        int minimumStart; // 0: refused for its spread
        int maximumStart;
        int spread;
    };
    const Case cases[] = {
        // (1,12 + 1,14 + 1,10 + 1,13) / 4 = 1,1225: 1,12 and 1,13; spread 0,04.
        {"1,12 1,14 1,10 1,13", 112, 113, 40},
        {"1,12;1,14; 1,10 ;1,13", 112, 113, 40},
        // Below 1 per mille exactly 0,1 is within the rule, 0,11 beyond it.
        {"0,80 0,90", 85, 85, 100},
        {"0,80 0,91", 0, 0, 110},
        // From 1 per mille 10 % of the mean: 1,90 / 2,10 have the mean 2,00 and may spread 0,2.
        {"1,90 2,10", 200, 200, 200},
        {"1,90 2,11", 0, 0, 210},
        // Mean 1,00 exactly: 10 % is 0,1.
        {"0,95 1,05", 100, 100, 100},
        {"0,95 1,06", 0, 0, 110},
        // Three decimals are kept in the mean: 1,234 and 1,236 give 1,235.
        {"1,234 1,236", 123, 124, 2},
    };
    for (const Case& c : cases) {
        BackCalcRefusal refusal;
        const std::optional<BackCalcInput> input =
            ParseBackCalcInput(BackCalcTexts{"22:00", "23:00", c.typed, {}, {}, {}, false}, refusal);
        if (c.minimumStart == 0) {
            ASSERT_FALSE(input) << c.typed;
            EXPECT_EQ(refusal.code, BackCalcRefusalCode::SpreadTooLarge) << c.typed;
            EXPECT_EQ(refusal.field, BackCalcField::Measured);
            EXPECT_EQ(refusal.spread, c.spread) << c.typed;
            continue;
        }
        ASSERT_TRUE(input) << c.typed << " " << static_cast<int>(refusal.code);
        ASSERT_TRUE(input->reading) << c.typed;
        EXPECT_EQ(input->reading->minimumStart, c.minimumStart) << c.typed;
        EXPECT_EQ(input->reading->maximumStart, c.maximumStart) << c.typed;
        EXPECT_EQ(input->reading->spread, c.spread) << c.typed;
        EXPECT_EQ(input->measured, c.minimumStart) << c.typed;
    }
    // More than six values, and a value that is no number.
    BackCalcRefusal refusal;
    EXPECT_FALSE(ParseBackCalcInput(
        BackCalcTexts{"22:00", "23:00", "1,1 1,1 1,1 1,1 1,1 1,1 1,1", {}, {}, {}, false}, refusal));
    EXPECT_EQ(refusal.code, BackCalcRefusalCode::SingleValueCount);
    EXPECT_EQ(refusal.count, 7);
    EXPECT_FALSE(ParseBackCalcInput(BackCalcTexts{"22:00", "23:00", "1,1 x", {}, {}, {}, false}, refusal));
    EXPECT_EQ(refusal.code, BackCalcRefusalCode::MeasuredInvalid);
    EXPECT_EQ(refusal.text, "x");
}

} // namespace
