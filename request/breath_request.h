#pragma once

// The case's country and breath test read from their typed texts: one reader for the window, the
// session file and the command line, which returns the first refused field.

#include <optional>
#include <string>

#include <QString>

#include "engine/breath_test.h"
#include "request/case.h"

// The case's country; nothing where the stored code is none of "de", "at", "ch".
std::optional<Law> CaseLaw(const Case& c);

enum class BreathField { Law, Time, Value1, Value2, Incident, DrinkingEnd };
enum class BreathFaultKind {
    Missing,    // left empty (the test's time, the first value)
    Unreadable, // no clock time, no number with at most three decimals
    UnknownLaw, // a country code that is none of ours
    Refused,    // read, but refused by the rules: `refusal`
};
struct BreathFault {
    BreathField field = BreathField::Time;
    BreathFaultKind kind = BreathFaultKind::Missing;
    std::string text; // as typed, blanks around it removed
    std::optional<BreathRefusal> refusal = std::nullopt;
};
struct BreathReading {
    std::optional<BreathInput> input;
    std::optional<BreathFault> fault;
};

// The breath test of `c`: the time of driving is the back-calculation's incident, the end of
// drinking its typed drinking end, else (with the drink log in use) the end of the log's last
// drink; both may be blank. The first fault in the order country, time, first value, second
// value, time of driving, end of drinking, then the rules' refusal.
BreathReading ReadBreath(const Case& c);

// "0,249 0,252" or "0,249;0,252" as the command line gives them: the first and second value, the
// values beyond two counted in `extra` (an empty part before a semicolon keeps its place).
struct BreathValueTexts {
    QString value1, value2;
    int extra = 0;
};
BreathValueTexts SplitBreathValues(const QString& values);
