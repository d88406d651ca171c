#include "engine/back_calculation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/bac.h"
#include "engine/limit_times.h"

namespace {

// Relative error of a product or quotient of a few decimal inputs in binary floating point.
constexpr double kDecimalSlack = 1e-12;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Per mille to hundredths, half away from zero, for band values inside 0..kLargestBandValue.
int RoundedHundredths(double perMille) {
    return static_cast<int>(std::floor(perMille * 100.0 + 0.5));
}

bool IsPositiveFinite(double value) {
    return std::isfinite(value) && value > 0.0;
}

BackCalcRefusal Refusal(BackCalcField field, BackCalcRefusalCode code, std::string_view text) {
    BackCalcRefusal r;
    r.field = field;
    r.code = code;
    r.text = std::string(TrimBlanks(text));
    return r;
}

} // namespace

// Hundredths of a non-negative per-mille figure, rounded down or up, held at kShareCap; 0 where it
// is no number above 0. The comparison comes before the conversion, so nothing leaves int's range.
int CappedHundredths(double perMille, bool up) {
    if (!(perMille > 0.0))
        return 0;
    const double scaled = perMille * 100.0;
    if (!(scaled < kShareCap))
        return kShareCap;
    // A figure that is a whole number of hundredths in decimals (0,46) may lie a binary fraction
    // off it; that fraction must not move it a whole hundredth.
    const double slack = scaled * kDecimalSlack;
    return static_cast<int>(up ? std::ceil(scaled - slack) : std::floor(scaled + slack));
}

std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

ClockParse ParseClockTime(std::string_view text) {
    const std::string_view t = TrimBlanks(text);
    if (IsBlankClockTime(t))
        return {std::nullopt, BackCalcRefusalCode::ClockMissing};
    const std::size_t colon = t.find(':');
    const bool shape = (colon == 1 || colon == 2) && t.size() == colon + 3 &&
                       std::all_of(t.begin(), t.begin() + static_cast<long>(colon), IsDigit) &&
                       IsDigit(t[colon + 1]) && IsDigit(t[colon + 2]);
    if (shape) {
        int hour = 0;
        for (std::size_t i = 0; i < colon; ++i)
            hour = hour * 10 + (t[i] - '0');
        const int minute = (t[colon + 1] - '0') * 10 + (t[colon + 2] - '0');
        if (hour <= 23 && minute <= 59)
            return {hour * 60 + minute, BackCalcRefusalCode::ClockInvalid};
    }
    return {std::nullopt, BackCalcRefusalCode::ClockInvalid};
}

bool IsBlankClockTime(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == ':'; });
}

namespace {

// A number with up to `decimals` decimals and one whole digit, in units of the last decimal.
std::optional<int> ParseFixedDecimals(std::string_view text, std::size_t places,
                                      BackCalcRefusalCode* refusal) {
    const std::string_view t = TrimBlanks(text);
    // Left empty, also as the masked field reports that: its decimal comma alone.
    if (t.empty() || t == "," || t == ".") {
        if (refusal)
            *refusal = BackCalcRefusalCode::MeasuredMissing;
        return std::nullopt;
    }
    // Whole part, then an optional comma or point with up to `places` decimals ("1", "1,2",
    // "1.234", ",5"); a masked field left half-filled reports "1," as well.
    const std::size_t separator = t.find_first_of(",.");
    const std::string_view whole = t.substr(0, separator);
    const std::string_view decimals =
        separator == std::string_view::npos ? std::string_view{} : t.substr(separator + 1);
    const bool digitsOnly = std::all_of(whole.begin(), whole.end(), IsDigit) &&
                            std::all_of(decimals.begin(), decimals.end(), IsDigit);
    if (digitsOnly && whole.size() + decimals.size() > 0 && decimals.size() <= places) {
        const std::size_t firstSignificant = whole.find_first_not_of('0');
        const std::string_view significant =
            firstSignificant == std::string_view::npos ? std::string_view{} : whole.substr(firstSignificant);
        if (significant.size() <= 1) {
            int value = significant.empty() ? 0 : significant[0] - '0';
            for (std::size_t i = 0; i < places; ++i)
                value = value * 10 + (i < decimals.size() ? decimals[i] - '0' : 0);
            // One whole digit keeps it at or below 9,99 (9,999); only the least needs a check.
            const int least = places == 3 ? kLeastMeasured * 10 : kLeastMeasured;
            if (value >= least)
                return value;
            if (refusal)
                *refusal = BackCalcRefusalCode::MeasuredOutOfRange;
            return std::nullopt;
        }
    }
    if (refusal)
        *refusal = BackCalcRefusalCode::MeasuredInvalid;
    return std::nullopt;
}

} // namespace

std::optional<int> ParseMeasuredValue(std::string_view text, BackCalcRefusalCode* refusal) {
    return ParseFixedDecimals(text, 2, refusal);
}

std::optional<int> ParseLabValue(std::string_view text, BackCalcRefusalCode* refusal) {
    return ParseFixedDecimals(text, 3, refusal);
}

MeasuredReading ReadingOf(int thousandths, bool serum) {
    MeasuredReading r;
    r.typedThousandths = thousandths;
    r.serum = serum;
    r.perMille = serum ? thousandths / 1000.0 / kSerumPerWholeBlood : thousandths / 1000.0;
    // The minimum starts from the value cut to two decimals, the maximum from it rounded up.
    r.minimumStart = serum ? CappedHundredths(r.perMille, false) : thousandths / 10;
    r.maximumStart = serum ? CappedHundredths(r.perMille, true) : (thousandths + 9) / 10;
    return r;
}

namespace {

// A lab value of `field`; the reading, or the refusal.
std::optional<MeasuredReading> ParseReading(std::string_view text, bool serum, BackCalcField field,
                                            BackCalcRefusal& refusal) {
    BackCalcRefusalCode code = BackCalcRefusalCode::MeasuredInvalid;
    const std::optional<int> thousandths = ParseLabValue(text, &code);
    if (!thousandths) {
        refusal = Refusal(field, code, text);
        return std::nullopt;
    }
    return ReadingOf(*thousandths, serum);
}

// The second sample's two fields, both or neither; true when read (or both blank).
bool ParseSecondSample(const BackCalcTexts& texts, BackCalcInput& input, BackCalcRefusal& refusal) {
    // A masked value field left empty reports its comma alone.
    const std::string_view measured = TrimBlanks(texts.measured2);
    if (IsBlankClockTime(texts.sample2) && (measured.empty() || measured == "," || measured == "."))
        return true;
    const ClockParse sample = ParseClockTime(texts.sample2);
    if (!sample.minute) {
        refusal = Refusal(BackCalcField::Sample2, sample.refusal, texts.sample2);
        return false;
    }
    const std::optional<MeasuredReading> reading =
        ParseReading(texts.measured2, texts.serum, BackCalcField::Measured2, refusal);
    if (!reading)
        return false;
    input.second = SecondSampleInput{*sample.minute, *reading};
    return true;
}

// The typed text of the field a days' refusal names.
std::string_view TextOf(const BackCalcTexts& texts, BackCalcField field) {
    switch (field) {
    case BackCalcField::Sample:
        return texts.sample;
    case BackCalcField::Sample2:
        return texts.sample2;
    default:
        break;
    }
    return texts.drinkingEnd;
}

} // namespace

std::optional<BackCalcInput> ParseBackCalcInput(const BackCalcTexts& texts, BackCalcRefusal& refusal) {
    const ClockParse incident = ParseClockTime(texts.incident);
    if (!incident.minute) {
        refusal = Refusal(BackCalcField::Incident, incident.refusal, texts.incident);
        return std::nullopt;
    }
    const ClockParse sample = ParseClockTime(texts.sample);
    if (!sample.minute) {
        refusal = Refusal(BackCalcField::Sample, sample.refusal, texts.sample);
        return std::nullopt;
    }
    const std::optional<MeasuredReading> measured =
        ParseReading(texts.measured, texts.serum, BackCalcField::Measured, refusal);
    if (!measured)
        return std::nullopt;
    BackCalcInput input{*incident.minute, *sample.minute, measured->minimumStart, std::nullopt, {}, {}};
    if (measured->serum || measured->typedThousandths % 10 != 0)
        input.reading = measured;
    if (!IsBlankClockTime(texts.drinkingEnd)) {
        const ClockParse end = ParseClockTime(texts.drinkingEnd);
        if (!end.minute) {
            refusal = Refusal(BackCalcField::DrinkingEnd, end.refusal, texts.drinkingEnd);
            return std::nullopt;
        }
        input.drinkingEnd = end.minute;
    }
    if (!ParseSecondSample(texts, input, refusal))
        return std::nullopt;
    if (const std::optional<BackCalcRefusal> days = CheckBackCalcDays(input)) {
        refusal = *days;
        refusal.text = std::string(TrimBlanks(TextOf(texts, refusal.field)));
        return std::nullopt;
    }
    return input;
}

int MaximumStart(const BackCalcInput& input) {
    return input.reading ? input.reading->maximumStart : input.measured;
}

double MeasuredPerMille(const BackCalcInput& input) {
    return input.reading ? input.reading->perMille : input.measured / 100.0;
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

double AfterDrinkGrams(const AfterDrink& drink) {
    return 8.0 * drink.litres * drink.percent;
}

double AfterDrinkShare(double grams, double resorbed, double widmark, double mass) {
    return grams * resorbed / (widmark * mass);
}

std::optional<WidmarkRange> PersonWidmarkRange(const Cbac& bac) {
    if (bac.iSex != 0 && bac.iSex != 1)
        return std::nullopt;
    const double* r = &bac.rWrAct[3 * bac.iSex];
    for (int k = 0; k < 3; ++k)
        if (!IsPositiveFinite(r[k]))
            return std::nullopt;
    if (!IsPositiveFinite(bac.rMass))
        return std::nullopt;
    // The curves' order need not hold for a parameter file; the extremes are taken either way.
    return WidmarkRange{std::min({r[0], r[1], r[2]}), std::max({r[0], r[1], r[2]}), bac.rMass};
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
    a.shareMin = AfterDrinkShare(a.ethanolMaximum, kSmallestShareResorbed, person.rMax, person.mass);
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
    s.phase = change > 0.0 ? SamplePhase::Falling : change < 0.0 ? SamplePhase::Rising : SamplePhase::Level;
    first.minimum = std::min(first.minimum, second.minimum);
    first.maximum = std::max(first.maximum, second.maximum);
    first.minimumReaches = LimitsReached(first.minimum, MinimumLimits());
    first.maximumReaches = LimitsReached(first.maximum, MaximumLimits());
    first.second = s;
}

} // namespace

BackCalcResult BackCalculate(const BackCalcInput& input) {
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
    r.minutesCounted = std::max(0, r.interval - std::max(0, r.uncountedUntil));
    r.minutesNotCounted = r.interval - r.minutesCounted;
    // In the accused's favour: the minimum's addition rounded down, the maximum's up.
    r.minimumAddition = kMinimumRatePerHour * r.minutesCounted / 60;
    r.maximumAddition = (kMaximumRatePerHour * r.interval + 59) / 60;
    r.minimum = input.measured + r.minimumAddition;
    r.maximum = MaximumStart(input) + r.maximumAddition + kMaximumSurcharge;
    r.minimumReaches = LimitsReached(r.minimum, MinimumLimits());
    r.maximumReaches = LimitsReached(r.maximum, MaximumLimits());
    if (input.second)
        AddSecondSample(r, BackCalculate(SecondSampleAsFirst(input)));
    return r;
}

BackCalcOutcome BackCalculateChecked(const BackCalcInput& input, std::span<const AfterDrink> afterDrinks,
                                     const std::optional<WidmarkRange>& person) {
    if (std::optional<BackCalcRefusal> refusal = CheckBackCalcDays(input, afterDrinks))
        return {std::nullopt, refusal};
    BackCalcResult r = BackCalculate(input);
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
        AddSecondSample(r, *BackCalculateChecked(SecondSampleAsFirst(input), afterDrinks, person).result);
    return {r, std::nullopt};
}

int SampleMinutesSinceStart(int startClock, const BackCalcInput& input) {
    return MinutesForward(startClock, input.incident) + MinutesForward(input.incident, input.sample);
}

double ConcentrationOnBasis(const Cbac& bac, int curve, double minutes, ConcentrationBasis basis) {
    const bool perKilogram = basis == ConcentrationBasis::PerKilogram;
    if (perKilogram == (bac.iBacMode != 0) || curve < 0 || curve > 2)
        return ConcentrationAt(bac, curve, minutes);
    if (!(minutes > 0.0) || bac.w16Delay == 0)
        return 0.0;
    // The same two pieces on the other basis: the uptake (less the resorption deficit) scales with
    // the ethanol's mass factor, the elimination (rDel60, 0.1 per mille per hour) does not.
    const double gravity = bac.rSpecGrav[perKilogram ? 1 : 0];
    const double widmark = bac.rWrAct[3 * (bac.iSex == 1 ? 1 : 0) + curve];
    const double taken = bac.rAlcVol * (1.0 - bac.rResorpDef[curve]) * gravity / (widmark * bac.rMass);
    const double delay = bac.w16Delay;
    const double value = taken * std::min(minutes, delay) / delay - bac.rDel60[curve] * minutes / 600.0;
    return value > 0.0 ? value : 0.0;
}

SampleBand BandAtSample(const Cbac& bac, int minutesSinceStart, int measured, ConcentrationBasis basis) {
    return BandBetween(ConcentrationOnBasis(bac, 0, minutesSinceStart, basis),
                       ConcentrationOnBasis(bac, 2, minutesSinceStart, basis), minutesSinceStart, measured,
                       basis);
}

SampleBand BandBetween(double upperCurve, double lowerCurve, int minutesSinceStart, int measured,
                       ConcentrationBasis basis) {
    SampleBand band;
    band.minutesSinceStart = minutesSinceStart;
    band.basis = basis;
    // A parameter file may cross the curves; the band is between them either way.
    band.lower = std::min(upperCurve, lowerCurve);
    band.upper = std::max(upperCurve, lowerCurve);
    const auto shown = [](double v) { return std::isfinite(v) && v >= 0.0 && v <= kLargestBandValue; };
    band.representable = shown(band.lower) && shown(band.upper);
    if (!band.representable)
        return band;
    band.lowerHundredths = RoundedHundredths(band.lower);
    band.upperHundredths = RoundedHundredths(band.upper);
    if (measured < band.lowerHundredths)
        band.position = BandPosition::Below;
    else if (measured > band.upperHundredths)
        band.position = BandPosition::Above;
    else
        band.position = BandPosition::Inside;
    return band;
}

long long TenthsDown(double value) {
    if (!(value > 0.0))
        return 0;
    const double scaled = value * 10.0;
    return scaled < 1e12 ? static_cast<long long>(std::floor(scaled + scaled * kDecimalSlack))
                         : 1000000000000LL;
}

long long TenthsUp(double value) {
    if (!(value > 0.0))
        return 0;
    const double scaled = value * 10.0;
    return scaled < 1e12 ? static_cast<long long>(std::ceil(scaled - scaled * kDecimalSlack))
                         : 1000000000000LL;
}

AmountOutcome DrinkingAmount(const AmountInput& input, const std::optional<WidmarkRange>& person) {
    if (input.measured < kLeastMeasured || input.measured > kMostMeasured)
        return {std::nullopt, AmountRefusalCode::MeasuredOutOfRange};
    const int minutes = MinutesForward(input.drinkingStart, input.sample);
    if (minutes == 0)
        return {std::nullopt, AmountRefusalCode::SampleAtStart};
    if (!person || !IsPositiveFinite(person->rMin) || !IsPositiveFinite(person->rMax) ||
        !IsPositiveFinite(person->mass))
        return {std::nullopt, AmountRefusalCode::WithoutPerson};
    AmountResult a;
    a.input = input;
    a.person = *person;
    a.minutes = minutes;
    a.hours = minutes / 60.0;
    const double c = input.measured / 100.0;
    a.gramsMin = (c + 0.1 * a.hours) * person->rMin * person->mass / kLargestShareResorbed;
    a.gramsMax = (c + 0.2 * a.hours) * person->rMax * person->mass / kSmallestShareResorbed;
    a.gramsMinTenths = TenthsDown(a.gramsMin);
    a.gramsMaxTenths = TenthsUp(a.gramsMax);
    a.beerMin = a.gramsMin / kBeerGrams;
    a.beerMax = a.gramsMax / kBeerGrams;
    a.wineMin = a.gramsMin / kWineGrams;
    a.wineMax = a.gramsMax / kWineGrams;
    a.schnappsMin = a.gramsMin / kSchnappsGrams;
    a.schnappsMax = a.gramsMax / kSchnappsGrams;
    return {a, std::nullopt};
}
