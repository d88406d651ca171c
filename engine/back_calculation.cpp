#include "engine/back_calculation.h"

#include <algorithm>
#include <cmath>

#include "engine/bac.h"
#include "engine/limit_texts.h"
#include "engine/limit_times.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Quoted(std::string_view text) {
    return "„" + std::string(text) + "“";
}

// Floor of a non-negative quotient; every figure of the rules is rounded down, never up.
int FloorDiv(int numerator, int denominator) {
    return numerator / denominator;
}

// Minutes from `from` to `to` going forward on the clock, 0..1439.
int MinutesForward(int from, int to) {
    return ((to - from) % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
}

} // namespace

std::optional<int> ParseClockTime(std::string_view text, std::string_view field, std::string& error) {
    const std::string_view t = TrimBlanks(text);
    if (IsBlankClockTime(t)) {
        error = std::string(field) + ": bitte eine Uhrzeit angeben (H:MM oder HH:MM).";
        return std::nullopt;
    }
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
            return hour * 60 + minute;
    }
    error = std::string(field) + ": " + Quoted(t) +
            " ist keine gültige Uhrzeit (H:MM oder HH:MM, Stunden 0 bis 23, Minuten 0 bis 59).";
    return std::nullopt;
}

bool IsBlankClockTime(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == ':'; });
}

std::optional<int> ParseMeasuredValue(std::string_view text, std::string& error) {
    const std::string_view t = TrimBlanks(text);
    const std::string field = kMeasuredName;
    // Left empty, also as the masked field reports that: its decimal comma alone.
    if (t.empty() || t == "," || t == ".") {
        error = field + ": bitte den Messwert der Blutprobe angeben (0,00 bis 9,99 ‰).";
        return std::nullopt;
    }
    // Whole part, then an optional comma or point with up to two decimals ("1", "1,2", "1.23",
    // ",5"); a masked field left half-filled reports "1," as well.
    const std::size_t separator = t.find_first_of(",.");
    const std::string_view whole = t.substr(0, separator);
    const std::string_view decimals =
        separator == std::string_view::npos ? std::string_view{} : t.substr(separator + 1);
    const bool digitsOnly = std::all_of(whole.begin(), whole.end(), IsDigit) &&
                            std::all_of(decimals.begin(), decimals.end(), IsDigit);
    if (digitsOnly && whole.size() + decimals.size() > 0 && decimals.size() <= 2) {
        const std::size_t firstSignificant = whole.find_first_not_of('0');
        const std::string_view significant =
            firstSignificant == std::string_view::npos ? std::string_view{} : whole.substr(firstSignificant);
        if (significant.size() <= 1) {
            int value = significant.empty() ? 0 : (significant[0] - '0') * 100;
            if (!decimals.empty())
                value += (decimals[0] - '0') * 10;
            if (decimals.size() == 2)
                value += decimals[1] - '0';
            return value;
        }
    }
    error = field + ": " + Quoted(t) +
            " ist kein gültiger Wert (eine Zahl von 0,00 bis 9,99 ‰ mit höchstens zwei Nachkommastellen).";
    return std::nullopt;
}

std::optional<BackCalcInput> ParseBackCalcInput(const BackCalcTexts& texts, std::string& error,
                                                BackCalcField* refused) {
    const auto refuse = [refused](BackCalcField field) {
        if (refused)
            *refused = field;
        return std::nullopt;
    };
    BackCalcInput input;
    const std::optional<int> incident = ParseClockTime(texts.incident, kIncidentName, error);
    if (!incident)
        return refuse(BackCalcField::Incident);
    const std::optional<int> sample = ParseClockTime(texts.sample, kSampleName, error);
    if (!sample)
        return refuse(BackCalcField::Sample);
    const std::optional<int> measured = ParseMeasuredValue(texts.measured, error);
    if (!measured)
        return refuse(BackCalcField::Measured);
    input.incident = *incident;
    input.sample = *sample;
    input.measured = *measured;
    if (!IsBlankClockTime(texts.drinkingEnd)) {
        input.drinkingEnd = ParseClockTime(texts.drinkingEnd, kDrinkingEndName, error);
        if (!input.drinkingEnd)
            return refuse(BackCalcField::DrinkingEnd);
    }
    error.clear();
    return input;
}

BackCalcResult BackCalculate(const BackCalcInput& input) {
    BackCalcResult r;
    r.input = input;
    // A sample clock time before the incident's is on the next day; an end of drinking after the
    // incident's clock time is on the day before.
    r.interval = MinutesForward(input.incident, input.sample);
    r.drinkingEndBefore = input.drinkingEnd ? MinutesForward(*input.drinkingEnd, input.incident) : 0;
    r.uncountedUntil = -r.drinkingEndBefore + kUncountedMinutesAfterDrinking;
    // Counted for the minimum: the part of [incident, sample] after the two uncounted hours.
    r.minutesCounted = std::max(0, r.interval - std::max(0, r.uncountedUntil));
    r.minutesNotCounted = r.interval - r.minutesCounted;
    r.minimumAddition = FloorDiv(kMinimumRatePerHour * r.minutesCounted, 60);
    r.maximumAddition = FloorDiv(kMaximumRatePerHour * r.interval, 60);
    r.minimum = input.measured + r.minimumAddition;
    r.maximum = input.measured + r.maximumAddition + kMaximumSurcharge;
    r.minimumReaches = LimitsReached(r.minimum, MinimumLimits());
    r.maximumReaches = LimitsReached(r.maximum, MaximumLimits());
    return r;
}

std::span<const LegalLimit> MinimumLimits() {
    // The levels of the limit-times table that road traffic law punishes (not sobriety, not the
    // chart's control line), with that table's meanings.
    static const std::vector<LegalLimit> limits = [] {
        std::vector<LegalLimit> list;
        for (const std::size_t index : {1u, 2u, 4u, 5u})
            list.push_back({static_cast<int>(std::lround(kLimitLevels[index] * 100.0)), LevelMeaning(index)});
        return list;
    }();
    return limits;
}

std::span<const LegalLimit> MaximumLimits() {
    static const LegalLimit limits[] = {
        {200, "verminderte Schuldfähigkeit prüfen"},
        {300, "Schuldunfähigkeit prüfen"},
    };
    return limits;
}

std::vector<LegalLimit> LimitsReached(int value, std::span<const LegalLimit> limits) {
    std::vector<LegalLimit> reached;
    for (const LegalLimit& limit : limits)
        if (value >= limit.level)
            reached.push_back(limit);
    return reached;
}

std::string HundredthsText(int hundredths) {
    const char sign = hundredths < 0 ? '-' : '\0';
    const int magnitude = std::abs(hundredths);
    std::string text = std::to_string(magnitude / 100) + "," + static_cast<char>('0' + magnitude % 100 / 10) +
                       static_cast<char>('0' + magnitude % 10);
    return sign ? sign + text : text;
}

int SampleMinutesSinceStart(int startClock, const BackCalcInput& input) {
    return MinutesForward(startClock, input.incident) + MinutesForward(input.incident, input.sample);
}

SampleBand BandAtSample(const Cbac& bac, int minutesSinceStart, int measured) {
    SampleBand band;
    band.minutesSinceStart = minutesSinceStart;
    const double upperCurve = ConcentrationAt(bac, 0, minutesSinceStart);
    const double lowerCurve = ConcentrationAt(bac, 2, minutesSinceStart);
    // A parameter file may cross the curves; the band is between them either way.
    band.lower = std::min(upperCurve, lowerCurve);
    band.upper = std::max(upperCurve, lowerCurve);
    const auto hundredths = [](double perMille) {
        return static_cast<int>(std::floor(perMille * 100.0 + 0.5));
    };
    band.lowerHundredths = hundredths(band.lower);
    band.upperHundredths = hundredths(band.upper);
    if (measured < band.lowerHundredths)
        band.position = BandPosition::Below;
    else if (measured > band.upperHundredths)
        band.position = BandPosition::Above;
    else
        band.position = BandPosition::Inside;
    return band;
}
