/*
 * Judges a breath alcohol test by the law of Germany, Austria or Switzerland, using integer
 * divisions that cut. CheckBreath comes first and returns the first reason to refuse the input;
 * EvaluateBreath relies on an input that passed. It averages the single values, then branches on
 * the law to settle the value used and collect the levels it reaches. Austria also converts the
 * mean to blood and, with a known driving time, back-calculates it. Levels are returned as
 * indices, which hold only for CountryLevels of the same law.
 */
#include "engine/breath_test.h"

#include <algorithm>

#include "engine/clock.h"

namespace {

// Minutes from `earlier` to `later` on the clock, 0..1439.
int MinutesBetween(int earlier, int later) {
    // The remainder is negative when `later` is past midnight, so a day is added and the remainder
    // taken again: 1430 to 10 gives -1420, then 20.
    return ((later - earlier) % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
}

// The levels a value reaches: breath hundredths against the breath levels, or blood hundredths
// against the blood levels of those rows that carry a breath verdict.
std::vector<std::size_t> BreathLevelsReached(Law law, int hundredths) {
    std::vector<std::size_t> reached;
    const std::span<const CountryLevel> levels = CountryLevels(law);
    // A row with breath level 0 is skipped; otherwise even a reading of 0 would reach it. A value
    // equal to the level counts as reached.
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].breathVerdict && levels[i].breath > 0 && hundredths >= levels[i].breath)
            reached.push_back(i);
    return reached;
}

std::vector<std::size_t> BloodLevelsReached(Law law, int hundredths) {
    std::vector<std::size_t> reached;
    const std::span<const CountryLevel> levels = CountryLevels(law);
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].breathVerdict && hundredths >= levels[i].perMille)
            reached.push_back(i);
    return reached;
}

void Austrian(BreathResult& r) {
    long long sum = 0;
    for (const int value : r.input.singles)
        sum += value;
    // Divides below, so at least one single value is required. Doubling before dividing keeps the
    // odd thousandth: 249 and 252 give 1002 / 2 = 501, while doubling the cut mean 250 would give
    // 500.
    const long long count = static_cast<long long>(r.input.singles.size());
    // Twice the exact mean, cut to a thousandth of a per mille.
    r.bloodThousandths = static_cast<int>(kAustrianBloodPerBreath * sum / count);
    const MeasuredReading reading = ReadingOf(r.bloodThousandths, false);
    // Stands when no driving time is known; otherwise the back-calculated minimum replaces it.
    int minimum = reading.minimumStart;
    if (r.input.incident) {
        BackCalcInput input;
        input.incident = *r.input.incident;
        input.sample = r.input.time;
        input.measured = reading.minimumStart;
        input.drinkingEnd = r.input.drinkingEnd;
        input.reading = reading;
        r.backCalc = BackCalculate(input);
        minimum = r.backCalc->minimum;
    }
    r.bloodReached = BloodLevelsReached(r.input.law, minimum);
}

} // namespace

std::optional<BreathRefusal> CheckBreath(const BreathInput& input) {
    if (input.singles.empty())
        return BreathRefusal{BreathRefusalCode::NoValue};
    if (input.singles.size() > static_cast<std::size_t>(kMostBreathValues))
        return BreathRefusal{BreathRefusalCode::TooManyValues, static_cast<int>(input.singles.size())};
    for (std::size_t i = 0; i < input.singles.size(); ++i) {
        const int value = input.singles[i];
        if (value < 0)
            return BreathRefusal{BreathRefusalCode::Negative, value, static_cast<int>(i)};
        if (value > kMostBreathThousandths)
            return BreathRefusal{BreathRefusalCode::TooHigh, value, static_cast<int>(i)};
    }
    // As the back-calculation reads its clock times: more than 12 hours "after" is before.
    if (input.drinkingEnd && MinutesBetween(*input.drinkingEnd, input.time) > kLongestDrinkingEndBefore)
        return BreathRefusal{BreathRefusalCode::BeforeLastDrink};
    // Driving at 23:00 and a test at 0:30 are 90 minutes apart and pass; a test at 22:50 counts as
    // 1430 minutes and is refused.
    if (input.incident && MinutesBetween(*input.incident, input.time) > kLongestSampleDelay)
        return BreathRefusal{BreathRefusalCode::BeforeIncident};
    if (input.law == Law::Austria && input.incident && input.drinkingEnd &&
        MinutesBetween(*input.drinkingEnd, *input.incident) > kLongestDrinkingEndBefore)
        return BreathRefusal{BreathRefusalCode::DrinkingAfterDriving};
    return std::nullopt;
}

BreathResult EvaluateBreath(const BreathInput& input) {
    BreathResult r;
    // Must precede the switch, because Austrian reads its values and times from this copy.
    r.input = input;
    long long sum = 0;
    for (const int value : input.singles)
        sum += value;
    const long long count = std::max<long long>(static_cast<long long>(input.singles.size()), 1);
    r.meanThousandths = static_cast<int>(sum / count);
    // The mean cut to hundredths from the exact sum: 0,249 and 0,252 give 0,25 (0,2505 cut).
    r.used = static_cast<int>(sum / (10 * count));
    switch (input.law) {
    case Law::Germany:
        if (input.drinkingEnd) {
            const int minutes = MinutesBetween(*input.drinkingEnd, input.time);
            // The two times are judged separately: 15 minutes meets the control time but not the
            // wait. Neither changes the levels reached.
            r.procedure =
                BreathProcedure{minutes, minutes >= kBreathWaitMinutes, minutes >= kBreathControlMinutes};
        }
        r.reached = BreathLevelsReached(input.law, r.used);
        break;
    case Law::Austria:
        r.reached = BreathLevelsReached(input.law, r.used);
        Austrian(r);
        break;
    case Law::Switzerland: {
        const int lower =
            input.singles.empty() ? 0 : *std::min_element(input.singles.begin(), input.singles.end());
        // Replaces the mean set above: 249 and 252 give 24 here, not 25.
        r.used = lower / 10;
        r.reached = BreathLevelsReached(input.law, r.used);
        // Deducts from the uncut thousandths and cuts once: 249 * 925 / 10000 = 23, where starting
        // from the cut 24 would end at 22.
        r.deducted = static_cast<int>(static_cast<long long>(lower) *
                                      (1000 - kSwissDiscussedDeductionPercent) / 10000);
        r.deductedReached = BreathLevelsReached(input.law, r.deducted);
        break;
    }
    }
    return r;
}
