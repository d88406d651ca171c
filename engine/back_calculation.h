#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"

class Cbac;

// Back-calculation of a blood sample to the time of an incident, by the fixed rules German courts
// apply, and the sample held against the band of the estimate.
//
// Clock times are minutes since midnight (0..1439). Every concentration of the rules is an integer
// in hundredths of a per mille (1,23 per mille = 123), so that no figure is ever rounded up by a
// binary fraction. Texts are UTF-8.

// Minutes after the end of drinking that are not back-calculated for the minimum value: the
// uptake may still be going on.
inline constexpr int kUncountedMinutesAfterDrinking = 120;
// Elimination rates of the rules, hundredths of a per mille per hour.
inline constexpr int kMinimumRatePerHour = 10; // 0,1 per mille
inline constexpr int kMaximumRatePerHour = 20; // 0,2 per mille
// One-time surcharge on the maximum value, hundredths of a per mille.
inline constexpr int kMaximumSurcharge = 20;

// The four inputs, parsed.
struct BackCalcInput {
    int incident = 0; // clock time of the incident ("Tatzeit")
    int sample = 0;   // clock time the blood sample was taken; 0..1439 minutes after the incident
    int measured = 0; // measured value, hundredths of a per mille (0..999)
    // Clock time drinking ended, 0..1439 minutes before the incident; unknown: the incident itself.
    std::optional<int> drinkingEnd;
};

// The four inputs as the user typed them. The end of drinking may be blank (unknown).
struct BackCalcTexts {
    std::string incident;
    std::string sample;
    std::string measured;
    std::string drinkingEnd;
};

// Names of the inputs in the refusal messages (and the dialog's labels).
inline constexpr char kIncidentName[] = "Tatzeit";
inline constexpr char kSampleName[] = "Zeit der Blutentnahme";
inline constexpr char kMeasuredName[] = "Messwert";
inline constexpr char kDrinkingEndName[] = "Trinkende";

// "H:MM" or "HH:MM", hours 0..23, minutes 0..59; blanks around it are ignored (a masked clock
// field reports " 1:00"). Returns the minute of the day, or nothing with `error` set to the German
// refusal naming `field` and the text.
std::optional<int> ParseClockTime(std::string_view text, std::string_view field, std::string& error);
// Whether a clock field was left empty: nothing but blanks and the colon of the mask.
bool IsBlankClockTime(std::string_view text);
// A number from 0,00 to 9,99 with at most two decimals, decimal comma or point, blanks around it
// ignored. Returns hundredths of a per mille, or nothing with `error` set.
std::optional<int> ParseMeasuredValue(std::string_view text, std::string& error);
enum class BackCalcField { Incident, Sample, Measured, DrinkingEnd };
// All four inputs; the first refusal in the order incident, sample, measured value, end of
// drinking is reported, in `error` and, when asked, in `refused`. A blank end of drinking is
// unknown.
std::optional<BackCalcInput> ParseBackCalcInput(const BackCalcTexts& texts, std::string& error,
                                                BackCalcField* refused = nullptr);

// A level of the law that a back-calculated value reaches, with its meaning in a short phrase.
struct LegalLimit {
    int level = 0;       // hundredths of a per mille
    std::string meaning; // German
};

// Levels of road traffic law the minimum value is held against: 0,3, 0,5, 1,1 and 1,6 per mille,
// with the meanings the limit-times table gives them.
std::span<const LegalLimit> MinimumLimits();
// Levels of criminal responsibility the maximum value is held against: 2,0 and 3,0 per mille.
std::span<const LegalLimit> MaximumLimits();

// Every step of the rules, so that the text can show each of them.
struct BackCalcResult {
    BackCalcInput input;
    // Minutes on a timeline with the incident at 0: the sample at +interval, the end of drinking at
    // -drinkingEndBefore (0 when unknown), the end of the two uncounted hours at uncountedUntil.
    int interval = 0;                       // incident to sample, 0..1439
    int drinkingEndBefore = 0;              // end of drinking to incident, 0..1439
    int uncountedUntil = 0;                 // -drinkingEndBefore + 120
    int minutesNotCounted = 0;              // part of the interval inside the two uncounted hours
    int minutesCounted = 0;                 // part of the interval back-calculated for the minimum value
    int minimumAddition = 0;                // floor(10 x counted / 60), hundredths
    int maximumAddition = 0;                // floor(20 x interval / 60), hundredths
    int minimum = 0;                        // measured + minimumAddition
    int maximum = 0;                        // measured + maximumAddition + surcharge
    std::vector<LegalLimit> minimumReaches; // levels at or below the minimum value, ascending
    std::vector<LegalLimit> maximumReaches; // levels at or below the maximum value, ascending
};

BackCalcResult BackCalculate(const BackCalcInput& input);

// The levels of `limits` that `value` (hundredths) reaches, i.e. is at or above.
std::vector<LegalLimit> LimitsReached(int value, std::span<const LegalLimit> limits);

// Hundredths of a per mille with two decimals and a decimal comma: 130 -> "1,30", 5 -> "0,05".
std::string HundredthsText(int hundredths);

// ---- The sample against the estimate ----

enum class BandPosition { Inside, Below, Above };

// The band of the estimate (between the lower and the upper curve) at the time of the sample.
struct SampleBand {
    int minutesSinceStart = 0; // of the sample, since drinking began
    double lower = 0;          // per mille, exact
    double upper = 0;          // per mille, exact
    // The band's values as they are written, to two decimals (half away from zero); the position
    // is decided on these, so that the text never contradicts the figures it shows.
    int lowerHundredths = 0;
    int upperHundredths = 0;
    BandPosition position = BandPosition::Inside;
};

// Minutes from the start of drinking to the sample. The incident is taken as the first time its
// clock time comes at or after the start of drinking; the sample follows it by the rules' interval.
int SampleMinutesSinceStart(int startClock, const BackCalcInput& input);
// The measured value held against the band of the engine's last calculation at that time.
SampleBand BandAtSample(const Cbac& bac, int minutesSinceStart, int measured);
