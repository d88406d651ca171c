#pragma once

#include <span>
#include <vector>

#include "engine/back_calculation.h"
#include "engine/drink_log.h"

// The highest and the lowest concentration the drinks a person names can give at the time of an
// incident ("Hochrechnung aus Trinkmengen"), by the bounds courts draw from a drinking account:
// the maximum with the smallest loss and the slowest elimination, the minimum with the largest
// loss, the fastest elimination and a safety deduction. Numbers only; report/ writes the steps.

// Elimination rates of the bounds, hundredths of a per mille per hour.
inline constexpr int kBoundMaximumRatePerHour = 10; // 0,1 per mille: slowest, for the maximum
inline constexpr int kBoundMinimumRatePerHour = 20; // 0,2 per mille: fastest, for the minimum
// Deducted once from the minimum, hundredths of a per mille.
inline constexpr int kBoundMinimumSafety = 20;

// A drink as the bounds count it: minutes since the first drink's begin (its end at or after
// it; equal: drunk at once) and grams of ethanol, 8 x litres x per cent (0,8 g/ml).
struct GramsDrink {
    double begin = 0;
    double end = 0;
    double grams = 0;
};

// The grams of ethanol in a drink of `litres` at `percent` by volume: 8 x litres x per cent
// (0,8 g/ml, the forensic convention).
double GramsOfDrink(double litres, double percent);
// The drinks of a log, each over its own minutes.
std::vector<GramsDrink> GramsDrinksOfLog(std::span<const LogDrink> drinks);
// The main window's evening: `ethanolMl` (Cbac::rAlcVol, the three drinks' ml of ethanol) drunk
// evenly over `drinkMinutes` from the start.
std::vector<GramsDrink> GramsDrinksOfEvening(double ethanolMl, int drinkMinutes);

// G(t): the grams drunk by `minute`, a drink over a period counted in proportion to its minutes.
double GramsDrunkBy(std::span<const GramsDrink> drinks, double minute);

// One bound at the incident: X(t) = resorbed x G(t) / (r x m) - rate x t / 60, with elimination
// only while the value is above zero (the value is X(t) less the lowest X so far where that is
// below zero).
struct DrinkBound {
    double widmark = 0;  // r: r_min for the maximum, r_max for the minimum
    double resorbed = 0; // 0,9 for the maximum, 0,7 for the minimum
    int ratePerHour = 0; // hundredths of a per mille
    double uptake = 0;   // resorbed x G / (r x m), per mille, exact
    double x = 0;        // X(t), per mille, exact
    double lowest = 0;   // the lowest X(s) for s from 0 to t, per mille, exact
    double value = 0;    // X(t) - min(0, lowest), per mille, exact
};

struct FromDrinksResult {
    int startClock = 0;    // clock time of the first drink's begin, minute of the day
    int incidentClock = 0; // clock time of the incident, minute of the day
    int minutes = 0;       // t: first drink's begin to the incident, 0..1439
    double hours = 0;      // t / 60, exact
    double grams = 0;      // G(t), exact
    WidmarkRange person;
    DrinkBound upper;                      // the maximum's steps
    DrinkBound lower;                      // the minimum's steps (before the deduction)
    int maximum = 0;                       // upper.value rounded up, hundredths
    int minimum = 0;                       // lower.value - 0,2, not below 0, rounded down, hundredths
    std::vector<LegalLimit> levelsMaximum; // levels of MaximumLimits() the maximum reaches
    std::vector<LegalLimit> levelsMinimum; // levels of MinimumLimits() the minimum reaches
};

// The bounds at the incident, the first time its clock time comes at or after the first drink's
// begin at `startClock`. `person` must hold finite factors and a mass above zero.
FromDrinksResult BoundsFromDrinks(std::span<const GramsDrink> drinks, int startClock, int incidentClock,
                                  const WidmarkRange& person);

// Whether the drinks a person names can explain a blood sample, both ways (the control calculation
// of KG Berlin (4) 121 Ss 57/12): the back-calculated minimum at the incident above the highest
// value the drinks give means more was drunk than stated; the lowest value the drinks give above
// the back-calculated maximum means less was drunk, or at other times.
enum class PlausibilityVerdict { Explained, MoreDrunkThanStated, LessDrunkThanStated };
struct DrinksPlausibility {
    bool explained = false;    // the verdict is Explained
    int fromDrinksMaximum = 0; // hundredths
    int backCalcMinimum = 0;   // hundredths
    FromDrinksResult bounds;
    PlausibilityVerdict verdict = PlausibilityVerdict::Explained;
    int fromDrinksMinimum = 0; // hundredths
    int backCalcMaximum = 0;   // hundredths
};
DrinksPlausibility CheckPlausibility(const FromDrinksResult& bounds, int backCalcMinimum,
                                     int backCalcMaximum);
