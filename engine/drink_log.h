#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/limit_times.h"

class Cbac;

// An evening as it was: drinks at their own times, each taken up evenly over its own drinking
// time plus the meal delay, with elimination running only while alcohol is in the blood. Times
// are minutes since the first drink's begin (values beyond 1440 are the next day),
// concentrations per mille, curves indexed 0 upper, 1 middle, 2 lower as in Cbac.

inline constexpr int kDrinkLogMaxDrinks = 50;
inline constexpr double kDrinkLogMaxMinutes = 48.0 * 60.0; // from the first begin (minute 0)
inline constexpr double kDrinkMinLitres = 0.01;
inline constexpr double kDrinkMaxLitres = 5.0;
inline constexpr double kDrinkMinPercent = 0.01;
inline constexpr double kDrinkMaxPercent = 100.0;

struct LogDrink {
    double beginMinute = 0; // since the first drink's begin
    double endMinute = 0;   // end of drinking, >= beginMinute; equal: drunk at once
    double litres = 0;
    double percent = 0; // by volume
};

// Ethanol of one drink in ml: 10 x litres x percent, as Cbac::AddDrink counts it.
double DrinkEthanolMl(const LogDrink& drink);

// Why a log gives no curves. The front-ends turn each into a German text (report/drink_log_text).
enum class DrinkLogStatus : int32_t {
    Computed = 0,
    NoDrink,           // the log is empty
    TooManyDrinks,     // more than kDrinkLogMaxDrinks; drink is the first one too many
    NotFinite,         // a time, litres or percent is not a finite number
    LitresOutOfRange,  // outside kDrinkMinLitres to kDrinkMaxLitres
    PercentOutOfRange, // outside kDrinkMinPercent to kDrinkMaxPercent
    BeginBeforeStart,  // a begin before minute 0
    EndBeforeBegin,    // an end before its begin
    TooLong,           // this drink ends later than kDrinkLogMaxMinutes
    ModelRefused,      // the person or the parameters give no finite, meaningful curve (as Calculate)
};

// A status with the drink it is about: index from 0 in the log's order, -1 for the whole log.
struct DrinkLogCheck {
    DrinkLogStatus status = DrinkLogStatus::Computed;
    int drink = -1;
};

// The first refused drink of `drinks`, checked in the log's order, each drink's values in the
// order of the status list; Computed when every drink may be used.
DrinkLogCheck CheckDrinkLog(std::span<const LogDrink> drinks);

// A corner of a curve: the curve runs straight between neighbouring nodes and is 0 after the last.
struct LogCurveNode {
    double minute;
    double perMille;
};

struct DrinkLogCurve {
    std::vector<LogCurveNode> nodes; // rising minutes, first at 0
    double peak = 0;                 // maximum, per mille
    double peakMinute = 0;           // first minute at which it is reached
};

struct DrinkLogResult {
    DrinkLogCheck check; // status Computed: the rest is valid
    std::array<DrinkLogCurve, 3> curves;
    std::array<double, 3> deficit = {}; // resorption deficit per curve in effect, fraction
    double uptakeEnd = 0;               // u: end of the last drink's uptake
    double endMinute = 0;               // T_end: where the upper curve is back at 0 (u if it is 0 at u)
    // Where `curves` are in g/l: the same curves on g/kg, which the legal levels are compared with.
    std::optional<std::array<DrinkLogCurve, 3>> limitCurves;
};

// The three curves of `drinks` for the person and parameters of `bac` after SetFactors (sex,
// mass, meal, factors in effect, density, elimination, meal delays, resorption deficit). `bac` is
// not changed. Refused as CheckDrinkLog does, and with ModelRefused where Calculate would refuse
// the same person and parameters.
// With `perKilogram` the curves are on g/kg (the ethanol's mass factor rSpecGrav[1]) whatever
// basis the parameters chose.
DrinkLogResult ComputeDrinkLog(const Cbac& bac, std::span<const LogDrink> drinks, bool perKilogram = false);

// Curve `curve` at `minute`, per mille; 0 before 0 and after the curve's last node.
double DrinkLogConcentrationAt(const DrinkLogResult& log, int curve, double minute);

// The time axis as Calculate builds it, n points from 0 in steps of EndMinute / n, and the three
// curves at those points, into arrays of n doubles each (Cbac's arrays fit). Nothing is written
// unless the log was computed and n >= 1.
void SampleDrinkLog(const DrinkLogResult& log, int32_t n, double* time, double* upper, double* middle,
                    double* lower);

// Limit times of one curve: "über ab" the start of the first stretch above `level` (for 0: the
// moment it first rises above 0), "unter ab" the time after which it stays at or below `level`
// for good. Neither where the peak is not above the level.
CurveLimitTimes DrinkLogCurveLimitTimes(const DrinkLogCurve& curve, double level);

// Every level of the country's limit table for the three curves, on g/kg (limitCurves where the
// log has them).
LimitTimeTable DrinkLogLimitTimes(const DrinkLogResult& log, Law law = kDefaultLaw);
