#include "engine/bac.h"
#include "engine/back_calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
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
        // The whole interval lies in the two hours after drinking ended: nothing is back-calculated
        // for the minimum, the maximum still is.
        RuleCase{"SampleInsideTwoHourWindow", Clock(22, 30), Clock(23, 30), 50, Clock(22, 0), 60, 0, 50, 90},
        // 45 minutes count: 7.5 hundredths are written as 7, never rounded up.
        RuleCase{"CountedPartRoundedDown", Clock(23, 45), Clock(2, 15), 123, Clock(23, 30), 150, 45, 130,
                 193},
        // A later clock time is on the day before: drinking ended 23 hours before the incident.
        RuleCase{"EndAfterIncidentClockIsDayBefore", Clock(22, 0), Clock(1, 0), 100, Clock(23, 0), 180, 180,
                 130, 180},
        // Unknown and "ended at the incident" are the same case.
        RuleCase{"EndAtIncident", Clock(1, 0), Clock(3, 30), 80, Clock(1, 0), 150, 30, 85, 150},
        // The window ends exactly at the incident: everything counts.
        RuleCase{"WindowEndsAtIncident", Clock(12, 0), Clock(13, 0), 0, Clock(10, 0), 60, 60, 10, 40},
        // 59 minutes: 9.83 and 19.67 hundredths, both written down.
        RuleCase{"ShortIntervalFloors", Clock(12, 0), Clock(12, 59), 0, Clock(6, 0), 59, 59, 9, 39},
        // The longest interval with the largest measured value.
        RuleCase{"LongestInterval", Clock(0, 0), Clock(23, 59), 999, std::nullopt, 1439, 1319, 1218, 1498}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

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
    EXPECT_EQ(r.minimumReaches[2].meaning, "absolute Fahruntüchtigkeit");
    ASSERT_EQ(r.maximumReaches.size(), 1u);
    EXPECT_EQ(r.maximumReaches[0].meaning, "verminderte Schuldfähigkeit prüfen");
}

TEST(BackCalculation, FiguresWithDecimalComma) {
    const std::pair<int, const char*> hundredths[] = {
        {130, "1,30"}, {5, "0,05"}, {0, "0,00"}, {1498, "14,98"}};
    for (const auto& [value, text] : hundredths)
        EXPECT_EQ(HundredthsText(value), text);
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
    for (const auto& [text, minute] : accepted) {
        std::string error;
        EXPECT_EQ(ParseClockTime(text, kIncidentName, error), std::optional<int>(minute)) << text;
        EXPECT_TRUE(error.empty()) << text;
    }
    const char* refused[] = {"24:00", "7:60",   "7:5",   "123:00", "ab:cd", "7.30",
                             "-1:00", "07:300", "7:05x", "7",      ":30",   "1 :00"};
    for (const char* text : refused) {
        std::string error;
        EXPECT_EQ(ParseClockTime(text, kSampleName, error), std::nullopt) << text;
        EXPECT_EQ(error,
                  std::string("Zeit der Blutentnahme: „") + text +
                      "“ ist keine gültige Uhrzeit (H:MM oder HH:MM, Stunden 0 bis 23, Minuten 0 bis 59).")
            << text;
    }
    for (const char* text : {"", "  :  ", " "}) {
        std::string error;
        EXPECT_EQ(ParseClockTime(text, kIncidentName, error), std::nullopt) << '"' << text << '"';
        EXPECT_EQ(error, "Tatzeit: bitte eine Uhrzeit angeben (H:MM oder HH:MM).");
    }
}

TEST(BackCalcParsing, MeasuredValues) {
    const std::pair<const char*, int> accepted[] = {
        {"1,23", 123},  {"1.23", 123}, {"0", 0},    {"9,99", 999}, {"0,05", 5}, {"1,5", 150},  {" 1,5 ", 150},
        {"01,00", 100}, {",5", 50},    {"1,", 100}, {"0,00", 0},   {"9", 900},  {"1,2 ", 120},
    };
    for (const auto& [text, value] : accepted) {
        std::string error;
        EXPECT_EQ(ParseMeasuredValue(text, error), std::optional<int>(value)) << text;
    }
    const char* refused[] = {"10",  "10,00", "1,234", "-0,5", "+1", "1,2,3",
                             "abc", "1,5‰",  "1 ,5",  ",,",   "1e0"};
    for (const char* text : refused) {
        std::string error;
        EXPECT_EQ(ParseMeasuredValue(text, error), std::nullopt) << text;
        EXPECT_EQ(error, std::string("Messwert: „") + text +
                             "“ ist kein gültiger Wert (eine Zahl von 0,00 bis 9,99 ‰ mit höchstens zwei "
                             "Nachkommastellen).")
            << text;
    }
    // Empty, also as the masked field reports it: its comma alone.
    for (const char* text : {"", " ", " , "}) {
        std::string error;
        EXPECT_EQ(ParseMeasuredValue(text, error), std::nullopt) << '"' << text << '"';
        EXPECT_EQ(error, "Messwert: bitte den Messwert der Blutprobe angeben (0,00 bis 9,99 ‰).");
    }
}

TEST(BackCalcParsing, AllFourInputsFirstRefusalWins) {
    std::string error;
    std::optional<BackCalcInput> input = ParseBackCalcInput({"23:00", " 3:00", "1,00", "22:00"}, error);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->incident, Clock(23, 0));
    EXPECT_EQ(input->sample, Clock(3, 0));
    EXPECT_EQ(input->measured, 100);
    EXPECT_EQ(input->drinkingEnd, std::optional<int>(Clock(22, 0)));

    // A blank end of drinking is unknown, the masked field's empty text included.
    for (const char* blank : {"", "  :  "}) {
        input = ParseBackCalcInput({"1:00", "3:30", "0,80", blank}, error);
        ASSERT_TRUE(input) << error;
        EXPECT_EQ(input->drinkingEnd, std::nullopt);
    }

    struct Refusal {
        BackCalcTexts texts;
        BackCalcField field;
        const char* start;
    };
    const Refusal refusals[] = {
        {{"25:00", "xx", "99", "99"}, BackCalcField::Incident, "Tatzeit: „25:00“"},
        {{"23:00", "3:75", "99", "99"}, BackCalcField::Sample, "Zeit der Blutentnahme: „3:75“"},
        {{"23:00", "3:00", "99", "99"}, BackCalcField::Measured, "Messwert: „99“"},
        {{"23:00", "3:00", "1,00", "22:0"}, BackCalcField::DrinkingEnd, "Trinkende: „22:0“"},
    };
    for (const Refusal& c : refusals) {
        error.clear();
        BackCalcField field = BackCalcField::Incident;
        EXPECT_FALSE(ParseBackCalcInput(c.texts, error, &field));
        EXPECT_EQ(field, c.field) << error;
        EXPECT_EQ(error.rfind(c.start, 0), 0u) << error;
    }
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
        const SampleBand band = BandAtSample(bac, 120, measured);
        EXPECT_DOUBLE_EQ(band.lower, bac.rBacMin);
        EXPECT_DOUBLE_EQ(band.upper, bac.rBacMax);
        EXPECT_EQ(band.lowerHundredths, 41);
        EXPECT_EQ(band.upperHundredths, 64);
        EXPECT_EQ(band.position, position) << measured;
    }
    // Where every curve is back at 0, anything measured is above the band.
    const SampleBand late = BandAtSample(bac, 600, 1);
    EXPECT_EQ(late.upperHundredths, 0);
    EXPECT_EQ(late.position, BandPosition::Above);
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
