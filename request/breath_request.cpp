/*
 * Turns the typed country, clock times and breath values of a case into one numeric input for the
 * engine's check, or into a single fault naming the field to blame. ReadBreath drives the helpers
 * in a fixed order and returns at the first fault, so each later step can rely on the earlier ones
 * having succeeded. The helpers share one optional fault: they write it only on failure, and the
 * caller tests it after each step. SplitBreathValues is separate and only cuts one line of text
 * into the value texts, without checking that they are numbers.
 */
#include "request/breath_request.h"

#include <QRegularExpression>
#include <QStringList>

#include "request/back_calc_texts.h"

namespace {

// Up to three decimals, decimal comma or point, a sign allowed so that a negative value is refused
// by the rules with its own message: thousandths of a mg/l.
std::optional<int> ParseBreathValue(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t separator = text.find_first_of(",.");
    const std::string_view whole = text.substr(0, separator);
    const std::string_view decimals =
        separator == std::string_view::npos ? std::string_view() : text.substr(separator + 1);
    const auto digits = [](std::string_view part) {
        return part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // A second separator ends up in `decimals` and fails the digit test, and a separator with
    // nothing after it ("0,") is refused too. At most two whole digits keep the result within
    // 99999.
    if (whole.empty() || whole.size() > 2 || decimals.size() > 3 || !digits(whole) || !digits(decimals) ||
        (separator != std::string_view::npos && decimals.empty()))
        return std::nullopt;
    int value = 0;
    for (const char c : whole)
        value = value * 10 + (c - '0');
    // Missing decimals count as zeros, so "0,25" gives 0, then 2, 25 and 250, the same as "0,250".
    for (std::size_t i = 0; i < 3; ++i)
        value = value * 10 + (i < decimals.size() ? decimals[i] - '0' : 0);
    return negative ? -value : value;
}

// A clock field: nothing when blank; the fault when it is no clock time.
std::optional<int> ReadClock(const QString& typed, BreathField field, bool required,
                             std::optional<BreathFault>& fault) {
    const std::string text = typed.toStdString();
    // Nothing is returned both for a blank optional field and for a faulty one; only `fault` tells
    // the two apart.
    if (IsBlankClockTime(text)) {
        if (required)
            fault = BreathFault{field, BreathFaultKind::Missing, {}};
        return std::nullopt;
    }
    const ClockParse clock = ParseClockTime(text);
    if (!clock.minute)
        fault = BreathFault{field, BreathFaultKind::Unreadable, std::string(TrimBlanks(text))};
    return clock.minute;
}

// The end of the drink log's last drink (its begin where it has no end), where the log is in use.
std::optional<int> LogDrinkingEnd(const Case& c) {
    if (!c.logInUse)
        return std::nullopt;
    // Walks from the last row backwards, so rows without a readable clock time are passed over
    // until one yields a minute.
    for (auto row = c.log.rbegin(); row != c.log.rend(); ++row) {
        const QString& clock = IsBlankClockTime(row->end.toStdString()) ? row->begin : row->end;
        if (const ClockParse parsed = ParseClockTime(clock.toStdString()); parsed.minute)
            return parsed.minute;
    }
    return std::nullopt;
}

bool ReadValues(const Case& c, BreathInput& input, std::optional<BreathFault>& fault) {
    const std::string first(TrimBlanks(c.breath.value1.toStdString()));
    const std::string second(TrimBlanks(c.breath.value2.toStdString()));
    // A lone second value must stop here: pushed into `singles` it would take index 0 and pass for
    // the first.
    if (first.empty()) {
        fault = second.empty() ? BreathFault{BreathField::Value1, BreathFaultKind::Missing, {}}
                               : BreathFault{BreathField::Value2, BreathFaultKind::Refused, second,
                                             BreathRefusal{BreathRefusalCode::SecondWithoutFirst}};
        return false;
    }
    for (const auto& [text, field] :
         {std::pair{first, BreathField::Value1}, std::pair{second, BreathField::Value2}}) {
        if (text.empty())
            continue;
        const std::optional<int> value = ParseBreathValue(text);
        if (!value) {
            fault = BreathFault{field, BreathFaultKind::Unreadable, text};
            return false;
        }
        input.singles.push_back(*value);
    }
    return true;
}

// The field a refusal of the rules is about.
BreathField FieldOf(const BreathRefusal& refusal) {
    switch (refusal.code) {
    case BreathRefusalCode::Negative:
    case BreathRefusalCode::TooHigh:
        // The index counts in `singles`, which ReadValues fills in field order, so 0 is the first
        // value.
        return refusal.index == 0 ? BreathField::Value1 : BreathField::Value2;
    case BreathRefusalCode::NoValue:
        return BreathField::Value1;
    case BreathRefusalCode::SecondWithoutFirst:
    case BreathRefusalCode::TooManyValues:
        return BreathField::Value2;
    case BreathRefusalCode::BeforeIncident:
        return BreathField::Incident;
    case BreathRefusalCode::DrinkingAfterDriving:
        return BreathField::DrinkingEnd;
    case BreathRefusalCode::BeforeLastDrink:
        break;
    }
    return BreathField::Time;
}

} // namespace

std::optional<Law> CaseLaw(const Case& c) {
    return LawFromCode(c.law.toStdString());
}

BreathReading ReadBreath(const Case& c) {
    BreathReading reading;
    std::optional<BreathFault>& fault = reading.fault;
    BreathInput input;
    const std::optional<Law> law = CaseLaw(c);
    if (!law) {
        fault = BreathFault{BreathField::Law, BreathFaultKind::UnknownLaw, c.law.trimmed().toStdString()};
        return reading;
    }
    input.law = *law;
    const std::optional<int> time = ReadClock(c.breath.time, BreathField::Time, true, fault);
    // The short circuit leaves the values unread after a clock fault. Past this line `time` holds
    // a minute, because a required clock that gives none has set `fault`.
    if (fault || !ReadValues(c, input, fault))
        return reading;
    input.time = *time;
    input.incident = ReadClock(c.backCalc.incident, BreathField::Incident, false, fault);
    // Read only without a fault so far; otherwise a bad drinking end would overwrite the fault of
    // the incident.
    if (!fault)
        input.drinkingEnd = ReadClock(c.backCalc.drinkingEnd, BreathField::DrinkingEnd, false, fault);
    if (fault)
        return reading;
    // An unreadable typed end has already returned above, so the log steps in only for a blank
    // one.
    if (!input.drinkingEnd)
        input.drinkingEnd = LogDrinkingEnd(c);
    if (const std::optional<BreathRefusal> refusal = CheckBreath(input)) {
        const BreathField field = FieldOf(*refusal);
        fault = BreathFault{field, BreathFaultKind::Refused, {}, refusal};
        return reading;
    }
    // Set only after the rules accept it, so a reading carries either an input or a fault, not
    // both.
    reading.input = input;
    return reading;
}

BreathValueTexts SplitBreathValues(const QString& values) {
    QStringList parts;
    if (values.contains(QLatin1Char(';'))) {
        for (const QString& part : values.split(QLatin1Char(';')))
            parts << part.trimmed();
        // "0,249;" names one value: a semicolon at the end leaves no second.
        if (parts.size() == 2 && parts[1].isEmpty())
            parts.removeLast();
    } else {
        // Skipping empty parts makes runs of blanks count as one separator and ignores blanks at
        // either end.
        parts = values.split(QRegularExpression(QStringLiteral("[ \\t]+")), Qt::SkipEmptyParts);
    }
    BreathValueTexts texts;
    // QStringList::value gives an empty string past the end, so a missing value becomes a blank
    // text.
    texts.value1 = parts.value(0);
    texts.value2 = parts.value(1);
    texts.extra = parts.size() > 2 ? static_cast<int>(parts.size()) - 2 : 0;
    return texts;
}
