#include "engine/drink_log.h"

#include <algorithm>
#include <cmath>

#include "engine/bac.h"

namespace {

// rDel60 is in 0.1 per mille per hour: divided by 600 it is per mille per minute.
constexpr double kDel60PerMinute = 600.0;

bool IsPositiveFinite(double value) {
    return std::isfinite(value) && value > 0.0;
}

DrinkLogStatus CheckOneDrink(const LogDrink& drink) {
    if (!std::isfinite(drink.beginMinute) || !std::isfinite(drink.endMinute) ||
        !std::isfinite(drink.litres) || !std::isfinite(drink.percent)) {
        return DrinkLogStatus::NotFinite;
    }
    if (!(drink.litres >= kDrinkMinLitres && drink.litres <= kDrinkMaxLitres)) {
        return DrinkLogStatus::LitresOutOfRange;
    }
    if (!(drink.percent >= kDrinkMinPercent && drink.percent <= kDrinkMaxPercent)) {
        return DrinkLogStatus::PercentOutOfRange;
    }
    if (drink.beginMinute < 0.0) {
        return DrinkLogStatus::BeginBeforeStart;
    }
    if (drink.endMinute < drink.beginMinute) {
        return DrinkLogStatus::EndBeforeBegin;
    }
    if (drink.endMinute > kDrinkLogMaxMinutes) {
        return DrinkLogStatus::TooLong;
    }
    return DrinkLogStatus::Computed;
}

// What the curves need of the person and the parameters, checked as Calculate checks them.
struct LogModel {
    double toConcentration[3]; // per mille per ml of ethanol taken up: g / (r x m)
    double del60[3];           // 0.1 per mille per hour
    double kept[3];            // 1 - resorption deficit
    double mealDelay;          // minutes
};

bool MakeModel(const Cbac& bac, LogModel& model, bool perKilogram) {
    if (!bac.PersonHasBodyWater() || bac.iMeal < 0 || bac.iMeal > 3) {
        return false;
    }
    const double m = bac.rMass;
    const double g = perKilogram ? bac.rSpecGrav[1] : bac.rSpecGravAct;
    if (!IsPositiveFinite(m) || !IsPositiveFinite(g)) {
        return false;
    }
    double r[3];
    for (int k = 0; k < 3; ++k) {
        r[k] = bac.CurveFactor(k);
        const double deficit = bac.rResorpDef[k];
        if (!IsPositiveFinite(r[k]) || !IsPositiveFinite(bac.rDel60[k]) ||
            !(deficit >= 0.0 && deficit < 1.0)) {
            return false;
        }
        // The lower curve takes the heaviest weight of a range.
        model.toConcentration[k] = g / (r[k] * bac.CurveMass(k));
        model.del60[k] = bac.rDel60[k];
        model.kept[k] = 1.0 - deficit;
        if (!IsPositiveFinite(model.toConcentration[k])) {
            return false;
        }
    }
    model.mealDelay = bac.w16Tabs[bac.iMeal];
    return std::isfinite(Cbac::WidmarkSpreadPercent(r[0], r[1], r[2]));
}

// Uptake time of a drink: its drinking time plus the meal delay, at least one minute.
double UptakeMinutes(const LogDrink& drink, double mealDelay) {
    const double d = (drink.endMinute - drink.beginMinute) + mealDelay;
    return d > 0.0 ? d : 1.0;
}

// Ethanol (ml, before the deficit) taken up by `t`, each drink evenly over its uptake time.
double TakenUp(std::span<const LogDrink> drinks, std::span<const double> uptake, double t) {
    double sum = 0.0;
    for (std::size_t i = 0; i < drinks.size(); ++i) {
        const double begin = drinks[i].beginMinute;
        if (t <= begin) {
            continue;
        }
        const double part = t >= begin + uptake[i] ? 1.0 : (t - begin) / uptake[i];
        sum += DrinkEthanolMl(drinks[i]) * part;
    }
    return sum;
}

// The curve c = X - min(0, running minimum of X) from X at the corners `times` (X linear in
// between, 0 at the first corner), then falling after the last corner until it reaches 0.
DrinkLogCurve MakeCurve(std::span<const double> times, std::span<const double> x, double del60) {
    DrinkLogCurve curve;
    curve.nodes.reserve(2 * times.size() + 1);
    curve.nodes.push_back({times[0], 0.0});
    double floor = 0.0; // min(0, lowest X so far)
    for (std::size_t j = 1; j < times.size(); ++j) {
        const double above = x[j - 1] - floor; // the curve at the previous corner
        if (x[j] < floor) {
            // Sober from where X falls through its lowest value so far: the elimination has
            // nothing left to eliminate.
            if (above > 0.0) {
                const double t = times[j - 1] + above * (times[j] - times[j - 1]) / (x[j - 1] - x[j]);
                curve.nodes.push_back({std::min(t, times[j]), 0.0});
            }
            floor = x[j];
            curve.nodes.push_back({times[j], 0.0});
        } else {
            curve.nodes.push_back({times[j], x[j] - floor});
        }
    }
    const LogCurveNode last = curve.nodes.back();
    if (last.perMille > 0.0) {
        curve.nodes.push_back({last.minute + last.perMille * kDel60PerMinute / del60, 0.0});
    }
    for (const LogCurveNode& node : curve.nodes) {
        if (node.perMille > curve.peak) {
            curve.peak = node.perMille;
            curve.peakMinute = node.minute;
        }
    }
    return curve;
}

bool CurveIsFinite(const DrinkLogCurve& curve) {
    return std::all_of(curve.nodes.begin(), curve.nodes.end(), [](const LogCurveNode& node) {
        return std::isfinite(node.minute) && std::isfinite(node.perMille);
    });
}

// Curve value at `t` on the segment from node `a` (t between a and the next node).
double OnSegment(const std::vector<LogCurveNode>& nodes, std::size_t a, double t, double peak) {
    if (a + 1 >= nodes.size()) {
        return 0.0;
    }
    const LogCurveNode& p = nodes[a];
    const LogCurveNode& q = nodes[a + 1];
    const double value = p.perMille + (q.perMille - p.perMille) * ((t - p.minute) / (q.minute - p.minute));
    // Rounding may not lift a point over the exact peak nor below 0.
    return std::clamp(value, 0.0, peak);
}

} // namespace

double DrinkEthanolMl(const LogDrink& drink) {
    return 10.0 * drink.litres * drink.percent;
}

DrinkLogCheck CheckDrinkLog(std::span<const LogDrink> drinks) {
    if (drinks.empty()) {
        return {DrinkLogStatus::NoDrink, -1};
    }
    if (drinks.size() > static_cast<std::size_t>(kDrinkLogMaxDrinks)) {
        return {DrinkLogStatus::TooManyDrinks, kDrinkLogMaxDrinks};
    }
    for (std::size_t i = 0; i < drinks.size(); ++i) {
        const DrinkLogStatus status = CheckOneDrink(drinks[i]);
        if (status != DrinkLogStatus::Computed) {
            return {status, static_cast<int>(i)};
        }
    }
    return {};
}

DrinkLogResult ComputeDrinkLog(const Cbac& bac, std::span<const LogDrink> drinks, bool perKilogram) {
    DrinkLogResult result;
    result.check = CheckDrinkLog(drinks);
    LogModel model{};
    if (result.check.status == DrinkLogStatus::Computed && !MakeModel(bac, model, perKilogram)) {
        result.check = {DrinkLogStatus::ModelRefused, -1};
    }
    if (result.check.status != DrinkLogStatus::Computed) {
        return result;
    }
    // Corners of every curve before it is cut at 0: minute 0, each begin, each end of uptake.
    std::vector<double> uptake(drinks.size());
    std::vector<double> times{0.0};
    for (std::size_t i = 0; i < drinks.size(); ++i) {
        uptake[i] = UptakeMinutes(drinks[i], model.mealDelay);
        times.push_back(drinks[i].beginMinute);
        times.push_back(drinks[i].beginMinute + uptake[i]);
    }
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    std::vector<double> takenUp(times.size());
    for (std::size_t j = 0; j < times.size(); ++j) {
        takenUp[j] = TakenUp(drinks, uptake, times[j]);
    }
    std::vector<double> x(times.size());
    for (int k = 0; k < 3; ++k) {
        const double perMinute = model.del60[k] / kDel60PerMinute;
        for (std::size_t j = 0; j < times.size(); ++j) {
            x[j] = model.toConcentration[k] * (takenUp[j] * model.kept[k]) - perMinute * times[j];
        }
        result.curves[k] = MakeCurve(times, x, model.del60[k]);
        result.deficit[k] = 1.0 - model.kept[k];
    }
    result.uptakeEnd = times.back();
    result.endMinute = result.curves[0].nodes.back().minute;
    const auto& c = result.curves;
    if (!CurveIsFinite(c[0]) || !CurveIsFinite(c[1]) || !CurveIsFinite(c[2]) ||
        !(c[0].peak >= c[1].peak && c[1].peak >= c[2].peak)) {
        result.check = {DrinkLogStatus::ModelRefused, -1};
    }
    // The legal levels are per mille by weight: curves in g/l get their g/kg twins for the limits.
    if (result.check.status == DrinkLogStatus::Computed && !perKilogram &&
        bac.rSpecGravAct != bac.rSpecGrav[1]) {
        const DrinkLogResult weight = ComputeDrinkLog(bac, drinks, true);
        if (weight.check.status == DrinkLogStatus::Computed)
            result.limitCurves = weight.curves;
    }
    return result;
}

double DrinkLogConcentrationAt(const DrinkLogResult& log, int curve, double minute) {
    if (log.check.status != DrinkLogStatus::Computed || curve < 0 || curve > 2 || !(minute >= 0.0)) {
        return 0.0;
    }
    const DrinkLogCurve& c = log.curves[static_cast<std::size_t>(curve)];
    const auto after = std::upper_bound(c.nodes.begin(), c.nodes.end(), minute,
                                        [](double t, const LogCurveNode& node) { return t < node.minute; });
    if (after == c.nodes.begin() || after == c.nodes.end()) {
        return 0.0;
    }
    return OnSegment(c.nodes, static_cast<std::size_t>(after - c.nodes.begin()) - 1, minute, c.peak);
}

void SampleDrinkLog(const DrinkLogResult& log, int32_t n, double* time, double* upper, double* middle,
                    double* lower) {
    if (log.check.status != DrinkLogStatus::Computed || n < 1) {
        return;
    }
    const double dt = log.endMinute / n;
    double* const out[3] = {upper, middle, lower};
    for (int32_t j = 0; j < n; ++j) {
        time[j] = j * dt;
    }
    for (std::size_t k = 0; k < 3; ++k) {
        const std::vector<LogCurveNode>& nodes = log.curves[k].nodes;
        std::size_t a = 0; // segment from nodes[a] to nodes[a + 1]
        for (int32_t j = 0; j < n; ++j) {
            while (a + 1 < nodes.size() && nodes[a + 1].minute <= time[j]) {
                ++a;
            }
            out[k][j] = OnSegment(nodes, a, time[j], log.curves[k].peak);
        }
    }
}

CurveLimitTimes DrinkLogCurveLimitTimes(const DrinkLogCurve& curve, double level) {
    CurveLimitTimes times;
    const std::vector<LogCurveNode>& nodes = curve.nodes;
    if (!(curve.peak > level) || nodes.size() < 2) {
        return times;
    }
    for (std::size_t a = 0; a + 1 < nodes.size(); ++a) {
        const LogCurveNode& p = nodes[a];
        const LogCurveNode& q = nodes[a + 1];
        if (q.perMille > level) {
            times.aboveFrom = p.perMille >= level ? p.minute
                                                  : p.minute + (level - p.perMille) * (q.minute - p.minute) /
                                                                   (q.perMille - p.perMille);
            break;
        }
    }
    for (std::size_t b = nodes.size() - 1; b > 0; --b) {
        const LogCurveNode& p = nodes[b - 1];
        const LogCurveNode& q = nodes[b];
        if (p.perMille > level) {
            times.belowFrom = q.perMille == level ? q.minute
                                                  : p.minute + (p.perMille - level) * (q.minute - p.minute) /
                                                                   (p.perMille - q.perMille);
            break;
        }
    }
    return times;
}

LimitTimeTable DrinkLogLimitTimes(const DrinkLogResult& log, Law law) {
    LimitTimeTable table = EmptyLimitTimes(law);
    if (log.check.status != DrinkLogStatus::Computed) {
        return table;
    }
    const std::array<DrinkLogCurve, 3>& curves = log.limitCurves ? *log.limitCurves : log.curves;
    for (LevelLimitTimes& level : table) {
        for (std::size_t k = 0; k < 3; ++k) {
            level.curves[k] = DrinkLogCurveLimitTimes(curves[k], level.perMille);
        }
    }
    return table;
}
