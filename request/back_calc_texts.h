#pragma once

// The typed texts of the back-calculation and the drinking amount read into the engine's numbers:
// clock times "H:MM", measured values with a decimal comma or point, and the incident's inputs in
// the order their fields stand. Plain C++, so that the dialog, the command line and the fuzzer
// read them alike.

#include <optional>
#include <string>
#include <string_view>

#include "engine/back_calculation.h"

// The inputs as the user typed them. The end of drinking may be blank (unknown); the second
// sample too (none).
struct BackCalcTexts {
    std::string incident;
    std::string sample;
    std::string measured;
    std::string drinkingEnd;
    std::string sample2 = {};
    std::string measured2 = {};
    bool serum = false; // the measured values are serum or plasma ethanol in g/l
};

// DrinkingStart: the drinking amount's start of drinking, read by the same clock reader.
// "H:MM" or "HH:MM", hours 0..23, minutes 0..59; blanks around it are ignored (a masked clock
// field reports " 1:00"). The minute of the day, or the refusal code.
struct ClockParse {
    std::optional<int> minute;
    BackCalcRefusalCode refusal = BackCalcRefusalCode::ClockInvalid;
};
ClockParse ParseClockTime(std::string_view text);
// Whether a clock field was left empty: nothing but blanks and the colon of the mask.
bool IsBlankClockTime(std::string_view text);
// A number from 0,00 to 9,99 with at most two decimals, decimal comma or point, blanks around it
// ignored: hundredths of a per mille, or nothing (MeasuredMissing when blank).
std::optional<int> ParseMeasuredValue(std::string_view text, BackCalcRefusalCode* refusal = nullptr);
// The same with up to three decimals (0 to 9,999): thousandths.
std::optional<int> ParseLabValue(std::string_view text, BackCalcRefusalCode* refusal = nullptr);
// Blanks removed at both ends.
std::string_view TrimBlanks(std::string_view text);

// A lab value of `field` as the back-calculation and the drinking amount read it: one value (up to
// three decimals), or 2 to 6 single values separated by blanks or semicolons, whose spread must keep
// the rule; the reading, or the refusal naming `field`.
std::optional<MeasuredReading> ParseMeasuredReading(std::string_view text, bool serum, BackCalcField field,
                                                    BackCalcRefusal& refusal);
// Whether `text` holds more than one value (blanks or semicolons between them).
bool HasSingleValues(std::string_view text);

// All four inputs; the first refusal in the order incident, sample, measured value, end of
// drinking is reported. A blank end of drinking is unknown.
std::optional<BackCalcInput> ParseBackCalcInput(const BackCalcTexts& texts, BackCalcRefusal& refusal);
