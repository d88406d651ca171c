#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include <utility>
#include <vector>

#include "engine/jurisdiction.h"
#include "engine/legal_levels.h"

class Cbac;

// The levels of the limit-time table in per mille, lowest first (engine/legal_levels.h): sober,
// 0.3, 0.5, 0.8 (the chart's control line), 1.1 and 1.6.
constexpr std::array<double, kLimitLevelCount> LimitTablePerMille() {
    std::array<double, kLimitLevelCount> levels{};
    for (std::size_t i = 0; i < kLimitLevelCount; ++i)
        levels[i] = LegalLevelPerMille(kLimitLevelKinds[i]);
    return levels;
}
inline constexpr std::array<double, kLimitLevelCount> kLimitLevels = LimitTablePerMille();

// When one curve crosses one level, in minutes since drinking began. Empty where the curve never
// gets there: a curve whose peak is not above the level has neither time, and one that is not
// eliminated (a rate of zero or below from a parameter file) never comes down again.
struct CurveLimitTimes {
    std::optional<double> aboveFrom; // from here on the curve is above the level
    std::optional<double> belowFrom; // from here on it is at or below the level again
};

// One level with its crossing times for the three curves (0 upper, 1 middle, 2 lower).
struct LevelLimitTimes {
    double perMille = 0;
    std::array<CurveLimitTimes, 3> curves;
    // The country's row: the breath level its law sets beside this one (Austria, Switzerland; the
    // same times, as the law takes the two for one) and the index into CountryLevels.
    std::optional<double> breath = std::nullopt;
    std::size_t level = 0;
};

// One row per level of the country's limit table (LimitRowsOf), lowest first; Germany's are the
// kLimitLevelCount levels of kLimitLevels. A table made empty has Germany's number of rows, each
// without level and times, as the fixed table of the German levels always had.
class LimitTimeTable : public std::vector<LevelLimitTimes> {
  public:
    LimitTimeTable() : std::vector<LevelLimitTimes>(kLimitLevelCount) {}
    explicit LimitTimeTable(std::vector<LevelLimitTimes> rows)
        : std::vector<LevelLimitTimes>(std::move(rows)) {}
};
// The rows of `law` with their levels and no times yet.
LimitTimeTable EmptyLimitTimes(Law law);

// Crossing times of one curve from its two straight pieces: it rises from 0 at t = 0 to `peak`
// (per mille) at t = `delayMinutes` and then falls by `del60` tenths of a per mille per hour.
CurveLimitTimes CurveLimitTimesFor(double peak, double delayMinutes, double del60, double level);

// The crossing times of every level for the three curves of the last calculation of `bac` (valid
// after Calculate returned 1; uses its peaks, w16Delay and rDel60). The legal levels are per mille
// by weight: the curves are taken on g/kg (PeaksPerKilogram) whatever basis the calculation used.
LimitTimeTable LimitTimes(const Cbac& bac, Law law = kDefaultLaw);

// The three peaks of the last calculation as the engine computes them on g/kg (iBacMode 1, the
// ethanol's mass factor rSpecGrav[1]); the calculation's own peaks where it used g/kg.
std::array<double, 3> PeaksPerKilogram(const Cbac& bac);

// Concentration of curve `curve` (0 upper, 1 middle, 2 lower) of the last calculation at
// `minutes` since drinking began, in per mille, from the same two pieces; 0 before the start.
double ConcentrationAt(const Cbac& bac, int curve, double minutes);
