#include "engine/back_calculation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/bac.h"
#include "engine/limit_times.h"

namespace {

// Relative error of a product or quotient of a few decimal inputs in binary floating point.
constexpr double kDecimalSlack = 1e-12;

bool IsPositiveFinite(double value) {
    return std::isfinite(value) && value > 0.0;
}

} // namespace

// Hundredths of a non-negative per-mille figure, rounded down or up, held at `cap`; 0 where it
// is no number above 0. The comparison comes before the conversion, so nothing leaves int's range.
int CappedHundredths(double perMille, bool up, int cap) {
    if (!(perMille > 0.0))
        return 0;
    const double scaled = perMille * 100.0;
    if (!(scaled < cap))
        return cap;
    // A figure that is a whole number of hundredths in decimals (0,46) may lie a binary fraction
    // off it; that fraction must not move it a whole hundredth.
    const double slack = scaled * kDecimalSlack;
    return static_cast<int>(up ? std::ceil(scaled - slack) : std::floor(scaled + slack));
}

MeasuredReading ReadingOf(int thousandths, bool serum) {
    MeasuredReading r;
    r.typedThousandths = thousandths;
    r.serum = serum;
    r.perMille = serum ? thousandths / 1000.0 / kSerumDivisorMinimum : thousandths / 1000.0;
    r.perMilleMaximum = serum ? thousandths / 1000.0 / kSerumDivisorMaximum : thousandths / 1000.0;
    // The minimum starts from the value cut to two decimals, the maximum from it rounded up.
    r.minimumStart = serum ? CappedHundredths(r.perMille, false) : thousandths / 10;
    r.maximumStart = serum ? CappedHundredths(r.perMilleMaximum, true) : (thousandths + 9) / 10;
    return r;
}

MeasuredReading ReadingOfSingles(std::span<const int> thousandths, bool serum) {
    if (thousandths.size() == 1)
        return ReadingOf(thousandths[0], serum);
    long long sum = 0;
    for (const int value : thousandths)
        sum += value;
    const long long count = static_cast<long long>(std::max<std::size_t>(thousandths.size(), 1));
    const auto [least, most] = std::minmax_element(thousandths.begin(), thousandths.end());
    MeasuredReading r;
    r.singles.assign(thousandths.begin(), thousandths.end());
    r.spread = thousandths.empty() ? 0 : *most - *least;
    r.serum = serum;
    r.typedThousandths = static_cast<int>(sum / count);
    const double mean = static_cast<double>(sum) / (1000.0 * static_cast<double>(count));
    r.perMille = serum ? mean / kSerumDivisorMinimum : mean;
    r.perMilleMaximum = serum ? mean / kSerumDivisorMaximum : mean;
    // Whole blood: the exact quotient in integers, cut and rounded up to hundredths.
    r.minimumStart = serum ? CappedHundredths(r.perMille, false) : static_cast<int>(sum / (10 * count));
    r.maximumStart = serum ? CappedHundredths(r.perMilleMaximum, true)
                           : static_cast<int>((sum + 10 * count - 1) / (10 * count));
    return r;
}

bool SpreadPermitted(long long spread, long long sum, long long count) {
    if (count <= 0)
        return false;
    // mean = sum / count; below 1 per mille (1000 thousandths) the fixed spread, from it 10 %.
    if (sum < 1000 * count)
        return spread <= kSpreadBelowOne;
    return spread * count * 100 <= sum * kSpreadPercentFromOne;
}

namespace {

// The permitted spread of one value, thousandths (the value in thousandths, exact).
double PermittedSpread(double thousandths) {
    return thousandths < 1000.0 ? kSpreadBelowOne : thousandths * kSpreadPercentFromOne / 100.0;
}

double ThousandthsOf(const MeasuredReading& reading) {
    return reading.perMille * 1000.0;
}

} // namespace

SamplePhase PhaseOfSamples(const BackCalcInput& input) {
    if (!input.second)
        return SamplePhase::Undetermined;
    const double first = input.reading ? ThousandthsOf(*input.reading) : input.measured * 10.0;
    const double second = ThousandthsOf(input.second->reading);
    const double tolerance = std::max(PermittedSpread(first), PermittedSpread(second));
    // A change exactly at the tolerance is inside it; the slack keeps a binary fraction of a
    // serum quotient from moving it out.
    const double slack = 1e-9 * std::max(1.0, tolerance);
    if (first - second > tolerance + slack)
        return SamplePhase::Falling;
    if (second - first > tolerance + slack)
        return SamplePhase::Rising;
    return SamplePhase::Undetermined;
}

int MaximumStart(const BackCalcInput& input) {
    return input.reading ? input.reading->maximumStart : input.measured;
}

double MeasuredPerMille(const BackCalcInput& input) {
    return input.reading ? input.reading->perMille : input.measured / 100.0;
}

double MeasuredPerMilleMaximum(const BackCalcInput& input) {
    return input.reading ? input.reading->perMilleMaximum : input.measured / 100.0;
}

namespace {

// Minutes from the incident to the beginning and the end of a post-incident drink: the beginning
// is the first moment at or after the incident with its clock time, the end the first at or after
// the beginning.
std::pair<int, int> AfterDrinkTimes(const BackCalcInput& input, const AfterDrink& drink) {
    const int begin = MinutesForward(input.incident, drink.begin);
    const int end = begin + (drink.end ? MinutesForward(drink.begin, *drink.end) : 0);
    return {begin, end};
}

bool IsDrinkAmount(const AfterDrink& drink) {
    return IsPositiveFinite(drink.litres) && drink.litres <= kMostAfterDrinkLitres &&
           IsPositiveFinite(drink.percent) && drink.percent <= kMostAfterDrinkPercent;
}

} // namespace

namespace {

bool IsClock(int minute) {
    return minute >= 0 && minute < kMinutesPerDay;
}

// Inputs given as numbers rather than typed: every clock time a minute of the day, the measured
// value within 0,00 .. 9,99. The refusal names the number as given.
std::optional<BackCalcRefusal> CheckRanges(const BackCalcInput& input,
                                           std::span<const AfterDrink> afterDrinks) {
    const auto refuse = [&input](BackCalcField field, BackCalcRefusalCode code, int value,
                                 std::size_t drink) {
        BackCalcRefusal r;
        r.field = field;
        r.code = code;
        r.text = std::to_string(value);
        r.incident = IsClock(input.incident) ? input.incident : 0;
        r.sample = IsClock(input.sample) ? input.sample : 0;
        r.drink = static_cast<int>(std::min(drink, static_cast<std::size_t>(kMostAfterDrinks)));
        return std::optional<BackCalcRefusal>(r);
    };
    const BackCalcRefusalCode clock = BackCalcRefusalCode::ClockInvalid;
    if (!IsClock(input.incident))
        return refuse(BackCalcField::Incident, clock, input.incident, 0);
    if (!IsClock(input.sample))
        return refuse(BackCalcField::Sample, clock, input.sample, 0);
    if (input.measured < 0 || input.measured > 999)
        return refuse(BackCalcField::Measured, BackCalcRefusalCode::MeasuredInvalid, input.measured, 0);
    if (input.drinkingEnd && !IsClock(*input.drinkingEnd))
        return refuse(BackCalcField::DrinkingEnd, clock, *input.drinkingEnd, 0);
    if (input.second && !IsClock(input.second->sample))
        return refuse(BackCalcField::Sample2, clock, input.second->sample, 0);
    for (std::size_t i = 0; i < afterDrinks.size() && i < static_cast<std::size_t>(kMostAfterDrinks); ++i) {
        if (!IsClock(afterDrinks[i].begin))
            return refuse(BackCalcField::AfterDrink, clock, afterDrinks[i].begin, i);
        if (afterDrinks[i].end && !IsClock(*afterDrinks[i].end))
            return refuse(BackCalcField::AfterDrink, clock, *afterDrinks[i].end, i);
    }
    return std::nullopt;
}

} // namespace

std::optional<BackCalcRefusal> CheckBackCalcDays(const BackCalcInput& input,
                                                 std::span<const AfterDrink> afterDrinks) {
    BackCalcRefusal r;
    r.incident = input.incident;
    r.sample = input.sample;
    if (const std::optional<BackCalcRefusal> range = CheckRanges(input, afterDrinks))
        return range;
    const int interval = MinutesForward(input.incident, input.sample);
    if (interval > kLongestSampleDelay) {
        r.field = BackCalcField::Sample;
        r.code = BackCalcRefusalCode::SampleTooLate;
        r.clock = input.sample;
        return r;
    }
    if (input.second) {
        r.field = BackCalcField::Sample2;
        r.clock = input.second->sample;
        const int second = MinutesForward(input.incident, input.second->sample);
        if (second > kLongestSampleDelay) {
            r.code = BackCalcRefusalCode::SampleTooLate;
            return r;
        }
        if (second <= interval) {
            r.code = BackCalcRefusalCode::SecondSampleTooEarly;
            return r;
        }
    }
    if (input.drinkingEnd && MinutesForward(*input.drinkingEnd, input.incident) > kLongestDrinkingEndBefore) {
        r.field = BackCalcField::DrinkingEnd;
        r.code = BackCalcRefusalCode::DrinkingEndAfterIncident;
        r.clock = *input.drinkingEnd;
        return r;
    }
    r.field = BackCalcField::AfterDrink;
    if (afterDrinks.size() > static_cast<std::size_t>(kMostAfterDrinks)) {
        r.code = BackCalcRefusalCode::TooManyAfterDrinks;
        r.drink = kMostAfterDrinks;
        return r;
    }
    for (std::size_t i = 0; i < afterDrinks.size(); ++i) {
        r.drink = static_cast<int>(i);
        if (!IsDrinkAmount(afterDrinks[i])) {
            r.code = BackCalcRefusalCode::AfterDrinkAmountInvalid;
            return r;
        }
        const auto [begin, end] = AfterDrinkTimes(input, afterDrinks[i]);
        if (end > interval) {
            // The part that lies outside is named: the begin, or else the end.
            const bool beginLate = begin > interval;
            r.code = beginLate ? BackCalcRefusalCode::AfterDrinkOutsideWindow
                               : BackCalcRefusalCode::AfterDrinkEndAfterSample;
            r.clock = beginLate ? afterDrinks[i].begin : afterDrinks[i].end.value_or(afterDrinks[i].begin);
            return r;
        }
    }
    return std::nullopt;
}

namespace {

// The post-incident drinks of an input that CheckBackCalcDays accepted, shared out over `person`.
AfterDrinking ShareAfterDrinks(const BackCalcInput& input, std::span<const AfterDrink> afterDrinks,
                               int interval, const WidmarkRange& person) {
    AfterDrinking a;
    a.drinks.assign(afterDrinks.begin(), afterDrinks.end());
    a.person = person;
    for (const AfterDrink& drink : afterDrinks) {
        const auto [begin, end] = AfterDrinkTimes(input, drink);
        a.beginAfter.push_back(begin);
        a.endAfter.push_back(end);
        a.grams.push_back(AfterDrinkGrams(drink));
        a.ethanol += a.grams.back();
        a.countedMaximum.push_back(interval - end >= kAfterDrinkMaximumMinutes);
        if (a.countedMaximum.back())
            a.ethanolMaximum += a.grams.back();
        if (interval - end < kAfterDrinkUptakeMinutes)
            a.lateDrink = true;
    }
    a.shareMax = AfterDrinkShare(a.ethanol, kLargestShareResorbed, person.rMin, person.mass);
    a.shareMin = AfterDrinkShare(a.ethanolMaximum, kSmallestShareResorbed, person.rMax, HeaviestMass(person));
    a.shareMaxHundredths = CappedHundredths(a.shareMax, true);
    a.shareMinHundredths = std::min(CappedHundredths(a.shareMin, false), a.shareMaxHundredths);
    a.explainsAll = a.shareMaxHundredths >= input.measured;
    return a;
}

} // namespace

namespace {

// The second sample in the first's place, for the same rules.
BackCalcInput SecondSampleAsFirst(const BackCalcInput& input) {
    BackCalcInput second = input;
    second.sample = input.second->sample;
    second.measured = input.second->reading.minimumStart;
    second.reading = input.second->reading;
    second.second.reset();
    return second;
}

// Both samples' results into `first`: the smaller minimum, the larger maximum (each in the
// accused's favour), and the change between them.
void AddSecondSample(BackCalcResult& first, const BackCalcResult& second) {
    SecondSampleResult s;
    s.input = *first.input.second;
    s.interval = second.interval;
    s.minutesCounted = second.minutesCounted;
    s.minimumAddition = second.minimumAddition;
    s.maximumAddition = second.maximumAddition;
    s.minimum = second.minimum;
    s.maximum = second.maximum;
    s.firstMinimum = first.minimum;
    s.firstMaximum = first.maximum;
    s.afterDrinking = second.afterDrinking;
    const double change = MeasuredPerMille(first.input) - s.input.reading.perMille;
    const int between = s.interval - first.interval; // above 0 wherever the days' rules hold
    s.changePerHour = between > 0 ? change * 60.0 / between : 0.0;
    s.phase = PhaseOfSamples(first.input);
    const double firstThousandths =
        first.input.reading ? ThousandthsOf(*first.input.reading) : first.input.measured * 10.0;
    s.tolerance = static_cast<int>(std::ceil(
        std::max(PermittedSpread(firstThousandths), PermittedSpread(ThousandthsOf(s.input.reading))) - 1e-9));
    first.caution = first.caution || second.caution;
    first.minimum = std::min(first.minimum, second.minimum);
    first.maximum = std::max(first.maximum, second.maximum);
    first.minimumReaches = LimitsReached(first.minimum, MinimumLimits());
    first.maximumReaches = LimitsReached(first.maximum, MaximumLimits());
    first.second = s;
}

} // namespace

namespace {

// The rules for one sample; `uptakeIncomplete`: a rising second sample, the minimum is not
// back-calculated.
BackCalcResult Rules(const BackCalcInput& input, bool uptakeIncomplete) {
    BackCalcResult r;
    r.input = input;
    // The sample is the first moment at or after the incident with its clock time, the end of
    // drinking the last at or before it; the days' rules keep both within 12 hours.
    r.interval = std::min(MinutesForward(input.incident, input.sample), kLongestSampleDelay);
    r.drinkingEndBefore = input.drinkingEnd ? std::min(MinutesForward(*input.drinkingEnd, input.incident),
                                                       kLongestDrinkingEndBefore)
                                            : 0;
    r.uncountedUntil = -r.drinkingEndBefore + kUncountedMinutesAfterDrinking;
    // Counted for the minimum: the part of [incident, sample] after the resorption phase.
    r.minutesCounted = uptakeIncomplete ? 0 : std::max(0, r.interval - std::max(0, r.uncountedUntil));
    r.uptakeIncomplete = uptakeIncomplete;
    r.caution = r.interval > kLongestUncautionedInterval;
    r.minutesNotCounted = r.interval - r.minutesCounted;
    // In the accused's favour: the minimum's addition rounded down, the maximum's up.
    r.minimumAddition = kMinimumRatePerHour * r.minutesCounted / 60;
    r.maximumAddition = (kMaximumRatePerHour * r.interval + 59) / 60;
    r.minimum = input.measured + r.minimumAddition;
    r.maximum = MaximumStart(input) + r.maximumAddition + kMaximumSurcharge;
    r.minimumReaches = LimitsReached(r.minimum, MinimumLimits());
    r.maximumReaches = LimitsReached(r.maximum, MaximumLimits());
    if (input.second)
        AddSecondSample(r, Rules(SecondSampleAsFirst(input), uptakeIncomplete));
    return r;
}

BackCalcOutcome Checked(const BackCalcInput& input, std::span<const AfterDrink> afterDrinks,
                        const std::optional<WidmarkRange>& person, bool uptakeIncomplete) {
    if (std::optional<BackCalcRefusal> refusal = CheckBackCalcDays(input, afterDrinks))
        return {std::nullopt, refusal};
    BackCalcResult r = Rules(input, uptakeIncomplete);
    if (afterDrinks.empty())
        return {r, std::nullopt};
    if (!person || !IsPositiveFinite(person->rMin) || !IsPositiveFinite(person->rMax) ||
        !IsPositiveFinite(person->mass)) {
        BackCalcRefusal refusal;
        refusal.field = BackCalcField::AfterDrink;
        refusal.code = BackCalcRefusalCode::AfterDrinkWithoutPerson;
        return {std::nullopt, refusal};
    }
    const AfterDrinking a = ShareAfterDrinks(input, afterDrinks, r.interval, *person);
    // No alcohol from before the act is proven where the largest share reaches the measured value.
    r.minimum = a.explainsAll ? 0 : input.measured - a.shareMaxHundredths + r.minimumAddition;
    r.maximum =
        std::max(0, MaximumStart(input) - a.shareMinHundredths) + r.maximumAddition + kMaximumSurcharge;
    r.afterDrinking = a;
    r.minimumReaches = LimitsReached(r.minimum, MinimumLimits());
    r.maximumReaches = LimitsReached(r.maximum, MaximumLimits());
    r.second.reset();
    if (input.second)
        AddSecondSample(r,
                        *Checked(SecondSampleAsFirst(input), afterDrinks, person, uptakeIncomplete).result);
    return {r, std::nullopt};
}

} // namespace

BackCalcResult BackCalculate(const BackCalcInput& input) {
    return Rules(input, PhaseOfSamples(input) == SamplePhase::Rising);
}

BackCalcOutcome BackCalculateChecked(const BackCalcInput& input, std::span<const AfterDrink> afterDrinks,
                                     const std::optional<WidmarkRange>& person) {
    return Checked(input, afterDrinks, person, PhaseOfSamples(input) == SamplePhase::Rising);
}
