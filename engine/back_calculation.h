#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/after_drinking.h"
#include "engine/clock.h"
#include "engine/legal_levels.h"

class Cbac;

// Back-calculation of a blood sample to the time of an incident, by the fixed rules German courts
// apply, and the sample held against the band of the estimate. Numbers and codes only: the German
// texts are built in report/.
//
// Clock times are minutes since midnight (0..1439). Every concentration of the rules is an integer
// in hundredths of a per mille (1,23 per mille = 123), so that no figure is ever rounded the wrong
// way by a binary fraction.

// Minutes after the end of drinking that are not back-calculated for the minimum value: the
// uptake may still be going on.
inline constexpr int kUncountedMinutesAfterDrinking = 120;
// Elimination rates of the rules, hundredths of a per mille per hour.
inline constexpr int kMinimumRatePerHour = 10; // 0,1 per mille
inline constexpr int kMaximumRatePerHour = 20; // 0,2 per mille
// One-time safety addition on the maximum value, hundredths of a per mille.
inline constexpr int kMaximumSurcharge = 20;
// The sample at most this many minutes after the incident, the end of drinking at most this many
// before it; beyond that the clock time is taken for a typing error, not for another day.
inline constexpr int kLongestSampleDelay = 12 * 60;
inline constexpr int kLongestDrinkingEndBefore = 12 * 60;

// The measured value's range, one for the back-calculation and the drinking amount, in hundredths
// of a per mille: from 0,01 (below it no alcohol was found, and no time can be reckoned from it)
// to 9,99; a lab mean may add a third decimal, up to 9,999.
inline constexpr int kLeastMeasured = 1;
inline constexpr int kMostMeasured = 999;

// Serum or plasma ethanol (g/l) per whole-blood per mille (g/kg). The published divisors differ;
// each bound takes the one in the accused's favour: the maximum the smallest, 1,2 (BGH IV ZR
// 212/01), the minimum the largest, 1,236 (1,2 x 1,03, the laboratories' guideline).
inline constexpr double kSerumDivisorMaximum = 1.2;
inline constexpr double kSerumDivisorMinimum = 1.236;

// Beyond this many minutes between incident and sample the maximum no longer has its full weight
// (BGHSt 37, 231): the results carry a caution.
inline constexpr int kLongestUncautionedInterval = 10 * 60;

// The spread two laboratory values may show and still agree, thousandths of a per mille: 0,1 below
// 1 per mille, 10 % of their mean from 1 per mille on (BGHSt 28, 1).
inline constexpr int kSpreadBelowOne = 100;
inline constexpr int kSpreadPercentFromOne = 10;
// Whether `spread` (thousandths) is within the permitted spread around `mean` (thousandths, as the
// exact quotient sum / count).
bool SpreadPermitted(long long spread, long long sum, long long count);

// A laboratory value as read: up to three decimals (a lab reports the mean of its analyses), in
// per mille of whole blood or, with `serum`, in g/l of serum or plasma.
// A lab reports single values (two methods, two or three analyses each); from 2 to 6 of them are
// taken, their mean computed exactly.
inline constexpr int kLeastSingleValues = 2;
inline constexpr int kMostSingleValues = 6;

struct MeasuredReading {
    // As typed, thousandths (of a per mille, or of g/l with serum); for single values their mean,
    // rounded down to a thousandth.
    int typedThousandths = 0;
    std::vector<int> singles = {}; // the lab's single values as typed, thousandths; empty for one value
    int spread = 0;                // largest less smallest single value, thousandths
    bool serum = false;
    double perMille = 0;        // the value used for the minimum, whole blood per mille, exact
    double perMilleMaximum = 0; // the value used for the maximum (differs for serum only)
    int minimumStart = 0;       // hundredths, cut to two decimals: where the minimum's rules start
    int maximumStart = 0;       // hundredths, rounded up to two decimals: where the maximum's rules start
};
// The reading of `thousandths` as typed; with `serum` divided by kSerumDivisorMinimum for the
// minimum and by kSerumDivisorMaximum for the maximum.
MeasuredReading ReadingOf(int thousandths, bool serum);
// The reading of a lab's single values (thousandths, at least one): their exact mean, cut to two
// decimals for the minimum and rounded up for the maximum; with `serum` divided as ReadingOf.
MeasuredReading ReadingOfSingles(std::span<const int> thousandths, bool serum);

// A second blood sample: its clock time (after the first, at most 12 hours after the incident)
// and its value.
struct SecondSampleInput {
    int sample = 0;
    MeasuredReading reading;
};

// The inputs, parsed.
struct BackCalcInput {
    int incident = 0; // clock time of the incident ("Tatzeit")
    int sample = 0;   // clock time the blood sample was taken; 0..720 minutes after the incident
    int measured = 0; // measured value, hundredths of a per mille (0..999), the minimum's start
    // Clock time drinking ended, 0..720 minutes before the incident; unknown: the incident itself.
    std::optional<int> drinkingEnd;
    // Where the value had a third decimal or came from serum: the reading; `measured` is then its
    // minimumStart.
    std::optional<MeasuredReading> reading = {};
    std::optional<SecondSampleInput> second = {};
};
// Hundredths the maximum's rules start from: the value rounded up to two decimals.
int MaximumStart(const BackCalcInput& input);
// The measured value used for the minimum, per mille, exact.
double MeasuredPerMille(const BackCalcInput& input);
// The measured value used for the maximum, per mille, exact (above the minimum's for serum).
double MeasuredPerMilleMaximum(const BackCalcInput& input);

enum class BackCalcField {
    Incident,
    Sample,
    Measured,
    DrinkingEnd,
    AfterDrink,
    Sample2,
    Measured2,
    DrinkingStart
};

// Why an input is refused.
enum class BackCalcRefusalCode {
    ClockMissing,             // a clock field left blank
    ClockInvalid,             // not H:MM / HH:MM with hours 0..23, minutes 0..59
    MeasuredMissing,          // the measured value left blank
    MeasuredInvalid,          // no number with one whole digit and at most two decimals (a lab value: three)
    MeasuredOutOfRange,       // a number below kLeastMeasured
    SampleTooLate,            // more than 12 hours after the incident
    DrinkingEndAfterIncident, // more than 12 hours before the incident, i.e. after it
    TooManyAfterDrinks,       // more than kMostAfterDrinks
    AfterDrinkAmountInvalid,  // litres or per cent not a number in range
    AfterDrinkOutsideWindow,  // does not lie between the incident and the sample
    AfterDrinkEndAfterSample, // begins in time, but its end (on the next day where earlier) is late
    AfterDrinkWithoutPerson,  // no person's Widmark factors and body mass to share it out
    SecondSampleTooEarly,     // the second sample is not after the first
    SingleValueCount,         // more single values than kMostSingleValues
    SpreadTooLarge,           // the single values spread beyond SpreadPermitted: the mean is unusable
};

// The refused input: which field, why, the text as typed (blanks around it removed; empty where
// the input came as numbers, then `clock` is the refused clock time) and, for the sentences that
// name them, the clock times of incident and sample. `drink` counts from 0.
struct BackCalcRefusal {
    BackCalcField field = BackCalcField::Incident;
    BackCalcRefusalCode code = BackCalcRefusalCode::ClockMissing;
    std::string text;
    int clock = 0;
    int incident = 0;
    int sample = 0;
    int drink = 0;
    // SpreadTooLarge: the spread and the mean of the single values, thousandths; SingleValueCount:
    // the number of values in `count`.
    int spread = 0;
    double mean = 0;
    int count = 0;
    // The refused text is one of several single values (each read as a lab value, three decimals).
    bool single = false;
};

// Whether the clock times of `input` keep the rules of the days: the sample at most 12 hours after
// the incident, the end of drinking at most 12 hours before it, each drink after the incident
// between it and the sample. Nothing when they do.
std::optional<BackCalcRefusal> CheckBackCalcDays(const BackCalcInput& input,
                                                 std::span<const AfterDrink> afterDrinks = {});

// ---- The back-calculation ----

// Falling or rising only where the change between the samples is beyond the permitted spread of
// the two values; inside it the samples say nothing about the phase.
enum class SamplePhase { Falling, Rising, Undetermined };
// The phase the two samples of `input` show (Undetermined without a second sample).
SamplePhase PhaseOfSamples(const BackCalcInput& input);

// The second sample back-calculated by the same rules, and the change between the two.
struct SecondSampleResult {
    SecondSampleInput input;
    int interval = 0;                           // incident to the second sample, minutes
    int minutesCounted = 0;                     // as the first sample's
    int minimumAddition = 0;                    // hundredths
    int maximumAddition = 0;                    // hundredths
    int minimum = 0;                            // the second sample's own minimum, hundredths
    int maximum = 0;                            // the second sample's own maximum, hundredths
    int firstMinimum = 0;                       // the first sample's own minimum, hundredths
    int firstMaximum = 0;                       // the first sample's own maximum, hundredths
    std::optional<AfterDrinking> afterDrinking; // the post-incident drinks as this sample sees them
    // (first - second) per hour between them, per mille per hour, exact; positive when falling.
    double changePerHour = 0;
    SamplePhase phase = SamplePhase::Undetermined;
    int tolerance = 0; // the larger permitted spread of the two values, thousandths
};

// Every step of the rules, so that the text can show each of them.
struct BackCalcResult {
    BackCalcInput input;
    // Minutes on a timeline with the incident at 0: the sample at +interval, the end of drinking at
    // -drinkingEndBefore (0 when unknown), the end of the resorption phase at uncountedUntil.
    int interval = 0;          // incident to sample, 0..720
    int drinkingEndBefore = 0; // end of drinking to incident, 0..720
    int uncountedUntil = 0;    // -drinkingEndBefore + 120
    int minutesNotCounted = 0; // part of the interval inside the resorption phase
    int minutesCounted = 0;    // part of the interval back-calculated for the minimum value
    // A second sample rose beyond the spread: the uptake was not complete, and the minimum is not
    // back-calculated (minutesCounted and minimumAddition 0).
    bool uptakeIncomplete = false;
    // The interval (or the second sample's) exceeds kLongestUncautionedInterval.
    bool caution = false;
    int minimumAddition = 0; // floor(10 x counted / 60), hundredths
    int maximumAddition = 0; // ceil(20 x interval / 60), hundredths
    int minimum = 0;         // measured (less post-incident drinking) + minimumAddition
    int maximum = 0;         // measured (less post-incident drinking) + maximumAddition + surcharge
    std::optional<AfterDrinking> afterDrinking;
    std::vector<LegalLimit> minimumReaches; // levels at or below the minimum value, ascending
    std::vector<LegalLimit> maximumReaches; // levels at or below the maximum value, ascending
    // With a second sample: minimum and maximum above are the smaller of the two minimums and the
    // larger of the two maximums.
    std::optional<SecondSampleResult> second;
};

// The rules with post-incident drinks (up to kMostAfterDrinks), checked by CheckBackCalcDays. The
// drinks need `person`; without one, or where the days' rules refuse, the refusal is returned.
struct BackCalcOutcome {
    std::optional<BackCalcResult> result;
    std::optional<BackCalcRefusal> refusal;
};
BackCalcOutcome BackCalculateChecked(const BackCalcInput& input, std::span<const AfterDrink> afterDrinks,
                                     const std::optional<WidmarkRange>& person);
// The rules without post-incident drinks. The clock times are read by the days' rules; an input
// that they refuse is computed with its intervals cut to 12 hours.
BackCalcResult BackCalculate(const BackCalcInput& input);

// Hundredths of a non-negative per-mille figure, rounded down or up, held at `cap`; 0 where it
// is no number above 0.
int CappedHundredths(double perMille, bool up, int cap = kShareCap);
