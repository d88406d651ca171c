#include "engine/limit_times.h"

#include <cmath>

#include "engine/bac.h"

namespace {

// rDel60 is in 0.1 per mille per hour: times 1/600 gives per mille per minute.
constexpr double kDel60PerMinute = 600.0;

} // namespace

CurveLimitTimes CurveLimitTimesFor(double peak, double delayMinutes, double del60, double level) {
    CurveLimitTimes times;
    if (!(peak > level)) {
        return times; // never above the level, so it never crosses it either
    }
    // The uptake piece is a straight line from 0 at t = 0 to the peak at the delay.
    times.aboveFrom = level == 0.0 ? 0.0 : delayMinutes * level / peak;
    // The elimination piece falls from the peak by del60 / 600 per mille per minute; multiplying
    // by 600 before dividing keeps round figures exact (0.5 per mille at 1.5 takes 200 minutes).
    if (del60 > 0.0) {
        const double below = delayMinutes + (peak - level) * kDel60PerMinute / del60;
        if (std::isfinite(below)) {
            times.belowFrom = below;
        }
    }
    return times;
}

std::array<double, 3> PeaksPerKilogram(const Cbac& bac) {
    std::array<double, 3> peaks = {bac.rBacMax, bac.rBacMean, bac.rBacMin};
    if (bac.iBacMode != 0 || (bac.iSex != 0 && bac.iSex != 1))
        return peaks;
    // The engine's figures with the g/kg mass factor, in its order of operations: the ethanol that
    // reaches the blood less what is eliminated during the uptake, in ml, then per mille.
    const double g = bac.rSpecGrav[1];
    for (int k = 0; k < 3; ++k) {
        const double m = bac.CurveMass(k);
        const double r = bac.CurveFactor(k);
        const double eliminated = bac.rDel60[k] * m * r / (g * kDel60PerMinute);
        const double reached = bac.rAlcVol * (1.0 - bac.rResorpDef[k]) - eliminated * bac.w16Delay;
        const double peak = reached * g / (r * m);
        peaks[static_cast<std::size_t>(k)] = peak > 0.0 ? peak : 0.0;
    }
    return peaks;
}

LimitTimeTable EmptyLimitTimes(Law law) {
    std::vector<LevelLimitTimes> table;
    for (const LimitRow& row : LimitRowsOf(law)) {
        LevelLimitTimes level;
        level.perMille = row.perMille;
        level.breath = row.breath;
        level.level = row.level;
        table.push_back(level);
    }
    return LimitTimeTable(std::move(table));
}

LimitTimeTable LimitTimes(const Cbac& bac, Law law) {
    const std::array<double, 3> peaks = PeaksPerKilogram(bac);
    LimitTimeTable table = EmptyLimitTimes(law);
    for (LevelLimitTimes& level : table) {
        for (int k = 0; k < 3; ++k) {
            level.curves[k] = CurveLimitTimesFor(peaks[static_cast<std::size_t>(k)], bac.w16Delay,
                                                 bac.rDel60[k], level.perMille);
        }
    }
    return table;
}

double ConcentrationAt(const Cbac& bac, int curve, double minutes) {
    if (curve < 0 || curve > 2 || !(minutes > 0.0)) {
        return 0.0;
    }
    const double peaks[3] = {bac.rBacMax, bac.rBacMean, bac.rBacMin};
    const double peak = peaks[curve];
    const double delay = bac.w16Delay;
    const double value = minutes <= delay ? peak * minutes / delay
                                          : peak - (minutes - delay) * bac.rDel60[curve] / kDel60PerMinute;
    return value > 0.0 ? value : 0.0;
}
