#pragma once

// The calculation request without widgets: the checks and conversions of the inputs, the engine
// run, and the texts the window shows for its result. The window and the command line both call
// it; neither repeats a rule of it.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "request/case.h"

class Cbac;

// The meals of the meal box, "leerer Magen" .. "große Mahlzeit".
inline constexpr int32_t kMealCount = 4;

// The input a refusal names.
// Factor: the individual Widmark factor that mass, height, age and sex give lies outside the
// plausible range.
// MassTo: the heaviest weight of a range ("bis").
enum class CalcInput { Meal, DrinkTime, Mass, Drinks, Height, Age, Parameters, Factor, MassTo };

// The input's German name as the refusals write it ("Körpermasse").
QString CalcInputName(CalcInput input);

// The body mass's range as its refusals write it: "1 bis 300 kg".
QString MassRangeText();

// The conversion error's text for a field whose text is no number, naming the field:
// "Menge Getränk 1: „0 ,50“ ist keine Zahl."
QString NotANumberText(const QString& field, const QString& text);

struct CalcRefusal {
    CalcInput input;
    // The input and what it accepts, German, e.g. "Körpermasse: 1 bis 300 kg".
    QString text;
};

// The texts the window shows for a complete result, and the report prints beside the inputs.
struct CalcResultTexts {
    QString minutesToPeak; // whole minutes, "120"
    QString peakMax;       // per mille, three significant digits and two decimals, "0,64"
    QString peakMean;
    QString peakMin;
    QString widmark; // mean factor and its spread, "0,82 +/-4,20 %"
};

// What the request did. Several things may hold at once: the write-backs happen before a later
// step refuses or fails to convert.
struct CalcOutcome : CalcResultTexts {
    // The drinking period and the body mass as their fields show them afterwards (the text as
    // given when out of range, the mass truncated to whole kg). Empty when the request ended before that
    // step.
    std::optional<QString> drinkTimeWriteBack;
    std::optional<QString> massWriteBack;
    // The heaviest weight of a range as read, kg; nothing without a range.
    std::optional<double> massTo;
    // The text of the conversion error that ended the request, naming its field ("Alter: „“ ist
    // keine Zahl."), raised at the same step as the window always raised it.
    std::optional<QString> conversionError;
    // The input whose text that was; the window marks its field.
    std::optional<CalcInput> conversionInput;
    // The inputs out of range, in the order they were tested (the drinking period and the body
    // mass are both tested before the request ends).
    std::vector<CalcRefusal> refusals;

    // True when the engine computed new curves; the result texts are then set.
    bool complete = false;
};

// Runs one request on `bac`: sex, meal, drinking period and body mass, then the drinks that count
// (at least 0.01 litres and 0.01 percent), height and age in the individual mode, the factors and
// the curves. An early end after the person was set leaves the engine with the new person and a
// partial drink total, but its curves and peaks from the previous calculation. Texts are converted
// with the platform's conversions and their current decimal separator.
CalcOutcome RunCalcRequest(const CalcInputs& inputs, Cbac& bac);

// The person steps of RunCalcRequest alone, with the same checks, refusals and write-backs of
// the meal, the body mass, the height and the age (the drinking period and the drinks are not
// read): afterwards `bac` holds the person with the factors in effect and no drinks, ready for
// ComputeDrinkLog. Complete (with the Widmark text) when the person was set; the result texts
// of the peaks stay empty.
CalcOutcome SetRequestPerson(const CalcInputs& inputs, Cbac& bac);
