/*
 * Each typed text becomes a number (a minute of the day, or a measured value as a whole number of
 * its smallest decimal unit) or a refusal that names the reason. The small parsers report just a
 * reason code; the readers built on them add the field and the trimmed text. ParseBackCalcInput
 * runs them field by field, returns at the first refusal, and checks the days last, once the times
 * are known. Success is told by the returned value, not by the state of the refusal.
 */
#include "request/back_calc_texts.h"

#include "request/clock_reading.h"

#include <algorithm>
#include <vector>

// Reading the typed texts of the back-calculation and the drinking amount: clock times, measured
// values, and the incident's inputs in the order the fields stand.

namespace {

// Accepts any char value, also the negative ones UTF-8 bytes can have, for which std::isdigit is
// undefined.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Stores its own copy of the trimmed text, so the refusal does not depend on the view passed in.
// Count, spread and the like are left to the caller.
BackCalcRefusal Refusal(BackCalcField field, BackCalcRefusalCode code, std::string_view text) {
    BackCalcRefusal r;
    r.field = field;
    r.code = code;
    r.text = std::string(TrimBlanks(text));
    return r;
}

} // namespace

// The result is a view into the caller's characters and is valid only as long as they are. Line
// breaks are not trimmed.
std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Check `minute` first: the code beside a good minute is only a filler. A time that reads but lies
// outside the day gets the same code as an unreadable one.
ClockParse ParseClockTime(std::string_view text) {
    const std::string_view t = TrimBlanks(text);
    if (IsBlankClockTime(t))
        return {std::nullopt, BackCalcRefusalCode::ClockMissing};
    const std::optional<ClockReading> reading = ReadClockText(t);
    if (reading && reading->InDay())
        return {reading->MinuteOfDay(), BackCalcRefusalCode::ClockInvalid};
    return {std::nullopt, BackCalcRefusalCode::ClockInvalid};
}

// True for an empty text as well, and for a masked field's lone colon with blanks around it.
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
    // Without a separator the position is npos and the whole text is taken. A second separator, as
    // in "1,2,3", lands in the decimals and fails the digit test.
    const std::string_view whole = t.substr(0, separator);
    const std::string_view decimals =
        separator == std::string_view::npos ? std::string_view{} : t.substr(separator + 1);
    const bool digitsOnly = std::all_of(whole.begin(), whole.end(), IsDigit) &&
                            std::all_of(decimals.begin(), decimals.end(), IsDigit);
    if (digitsOnly && whole.size() + decimals.size() > 0 && decimals.size() <= places) {
        // Leading zeros do not count towards the one whole digit: "01,20" passes, while "10" has
        // two significant digits and ends as MeasuredInvalid.
        const std::size_t firstSignificant = whole.find_first_not_of('0');
        const std::string_view significant =
            firstSignificant == std::string_view::npos ? std::string_view{} : whole.substr(firstSignificant);
        if (significant.size() <= 1) {
            // Decimals not typed count as 0, so the unit stays fixed: with two places "1,2" goes
            // 1, 12, 120, and ",5" gives 50; with three places "1,2" gives 1200.
            int value = significant.empty() ? 0 : significant[0] - '0';
            for (std::size_t i = 0; i < places; ++i)
                value = value * 10 + (i < decimals.size() ? decimals[i] - '0' : 0);
            // One whole digit keeps it at or below 9,99 (9,999); only the least needs a check.
            const int least = places == 3 ? kLeastMeasured * 10 : kLeastMeasured;
            // kLeastMeasured counts hundredths, hence the factor of ten above for a value in
            // thousandths.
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

// The result is in hundredths. A third decimal is refused, not rounded.
std::optional<int> ParseMeasuredValue(std::string_view text, BackCalcRefusalCode* refusal) {
    return ParseFixedDecimals(text, 2, refusal);
}

// The result is in thousandths, so it must not be mixed with that of ParseMeasuredValue: "1,23" is
// 1230 here and 123 there.
std::optional<int> ParseLabValue(std::string_view text, BackCalcRefusalCode* refusal) {
    return ParseFixedDecimals(text, 3, refusal);
}

namespace {

// The parts of a field separated by blanks or semicolons ("1,12 1,14; 1,10").
std::vector<std::string_view> SingleTexts(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    // Runs one step past the last character, so that the final part is closed without a separator
    // behind it.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != ';')
            continue;
        // Neighbouring separators, as in "1,14; 1,10", leave nothing between them and add no empty
        // part.
        if (i > begin)
            parts.push_back(text.substr(begin, i - begin));
        begin = i + 1;
    }
    return parts;
}

} // namespace

// A lab value of `field`, one value or the lab's single values; the reading, or the refusal.
std::optional<MeasuredReading> ParseMeasuredReading(std::string_view text, bool serum, BackCalcField field,
                                                    BackCalcRefusal& refusal) {
    const std::vector<std::string_view> parts = SingleTexts(TrimBlanks(text));
    BackCalcRefusalCode code = BackCalcRefusalCode::MeasuredInvalid;
    // An empty field has no parts and comes here too, so that ParseLabValue can report it as
    // missing.
    if (parts.size() <= 1) {
        const std::optional<int> thousandths = ParseLabValue(text, &code);
        if (!thousandths) {
            refusal = Refusal(field, code, text);
            return std::nullopt;
        }
        return ReadingOf(*thousandths, serum);
    }
    // The number of values is checked before any is parsed, so too many are refused for their
    // count even if one is unreadable.
    if (parts.size() > static_cast<std::size_t>(kMostSingleValues)) {
        refusal = Refusal(field, BackCalcRefusalCode::SingleValueCount, text);
        refusal.count = static_cast<int>(parts.size());
        return std::nullopt;
    }
    std::vector<int> values;
    for (const std::string_view part : parts) {
        const std::optional<int> thousandths = ParseLabValue(part, &code);
        if (!thousandths) {
            // Names just the part that failed, not the whole field; `single` marks that.
            refusal = Refusal(field, code, part);
            refusal.single = true;
            return std::nullopt;
        }
        values.push_back(*thousandths);
    }
    MeasuredReading reading = ReadingOfSingles(values, serum);
    long long sum = 0;
    for (const int value : values)
        sum += value;
    // Sum and count are passed on instead of a mean, so nothing is rounded beforehand. "1,12 1,14
    // 1,10" gives the sum 3360 and 3 values, a mean of 1120 thousandths.
    if (!SpreadPermitted(reading.spread, sum, static_cast<long long>(values.size()))) {
        refusal = Refusal(field, BackCalcRefusalCode::SpreadTooLarge, text);
        refusal.spread = reading.spread;
        refusal.mean = static_cast<double>(sum) / static_cast<double>(values.size());
        refusal.count = static_cast<int>(values.size());
        return std::nullopt;
    }
    return reading;
}

// Counts parts without reading them, so two unreadable words also give true.
bool HasSingleValues(std::string_view text) {
    return SingleTexts(TrimBlanks(text)).size() > 1;
}

namespace {

// The second sample's two fields, both or neither; true when read (or both blank).
bool ParseSecondSample(const BackCalcTexts& texts, BackCalcInput& input, BackCalcRefusal& refusal) {
    // A masked value field left empty reports its comma alone.
    const std::string_view measured = TrimBlanks(texts.measured2);
    // Only a wholly blank pair is skipped. A value without a time is refused as a missing clock
    // time, a time without a value as a missing measurement.
    if (IsBlankClockTime(texts.sample2) && (measured.empty() || measured == "," || measured == "."))
        return true;
    const ClockParse sample = ParseClockTime(texts.sample2);
    if (!sample.minute) {
        refusal = Refusal(BackCalcField::Sample2, sample.refusal, texts.sample2);
        return false;
    }
    const std::optional<MeasuredReading> reading =
        ParseMeasuredReading(texts.measured2, texts.serum, BackCalcField::Measured2, refusal);
    if (!reading)
        return false;
    // Set once both fields are read, so the input never holds half a sample.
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
        ParseMeasuredReading(texts.measured, texts.serum, BackCalcField::Measured, refusal);
    if (!measured)
        return std::nullopt;
    BackCalcInput input{*incident.minute, *sample.minute, measured->minimumStart, std::nullopt, {}, {}};
    // The full reading is attached only where it says more than the plain value: for serum, single
    // values or a third decimal. With neither of the first two, 1230 thousandths leaves it out and
    // 1234 sets it.
    if (measured->serum || measured->typedThousandths % 10 != 0 || !measured->singles.empty())
        input.reading = measured;
    // The drinking end is optional, but a text that is not blank must be a valid time.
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
        // CheckBackCalcDays is given numbers only, so the typed text is looked up here, by the
        // field in the refusal just stored.
        refusal.text = std::string(TrimBlanks(TextOf(texts, refusal.field)));
        return std::nullopt;
    }
    return input;
}
