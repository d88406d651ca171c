// The drink log on random persons, parameters within their ranges and random logs: either a
// refusal with a drink in the log (or -1), or curves that are finite, never negative, with no
// sampled point and no point in between above the curve's peak, and a time axis that rises.

#include "engine/bac.h"
#include "engine/drink_log.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t kPoints = 256;

// Aborts in every build, unlike assert, which NDEBUG would remove; the fuzzer records the abort as
// a crash.
void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Mostly plausible, sometimes anything a front-end might hand over (NaN, infinities, huge).
double Value(FuzzedDataProvider& input, double low, double high) {
    // Six of the eight cases stay within low to high. Case 1 reaches past both ends: for 0 to 240
    // it draws from -240 to 480.
    switch (input.ConsumeIntegralInRange<int>(0, 7)) {
    case 0:
        return input.ConsumeFloatingPoint<double>();
    case 1:
        return input.ConsumeFloatingPointInRange<double>(-high, 2 * high);
    default:
        return input.ConsumeFloatingPointInRange<double>(low, high);
    }
}

void Parameters(FuzzedDataProvider& input, Cbac& bac) {
    for (uint16_t& tab : bac.w16Tabs) {
        tab = input.ConsumeIntegralInRange<uint16_t>(0, 360);
    }
    // Each curve's rate and deficit are drawn independently, so the three curves need not keep
    // their order; CheckCurves therefore holds each one only against its own peak. The deficit is
    // a fraction here, 0.5 being 50 percent.
    for (int k = 0; k < 3; ++k) {
        bac.rDel60[k] = input.ConsumeFloatingPointInRange<double>(0.5, 3.5);
        bac.rResorpDef[k] = input.ConsumeFloatingPointInRange<double>(0.0, 0.5);
    }
    for (double& r : bac.rWr) {
        r = input.ConsumeFloatingPointInRange<double>(0.4, 1.0);
    }
    bac.iBacMode = input.ConsumeIntegralInRange<int32_t>(0, 1);
}

void CheckCurves(const DrinkLogResult& log) {
    std::vector<double> time(kPoints),
        curve[3] = {std::vector<double>(kPoints), std::vector<double>(kPoints), std::vector<double>(kPoints)};
    SampleDrinkLog(log, kPoints, time.data(), curve[0].data(), curve[1].data(), curve[2].data());
    // The conditions state what must hold, so a NaN, for which every comparison is false, fails
    // them too.
    Check(std::isfinite(log.endMinute) && log.endMinute >= log.uptakeEnd);
    for (int k = 0; k < 3; ++k) {
        const DrinkLogCurve& c = log.curves[k];
        Check(std::isfinite(c.peak) && c.peak >= 0.0);
        for (std::size_t i = 0; i < c.nodes.size(); ++i) {
            Check(c.nodes[i].perMille >= 0.0 && c.nodes[i].perMille <= c.peak);
            // Equal minutes are allowed: nodes may coincide but not run backwards.
            Check(i == 0 || c.nodes[i].minute >= c.nodes[i - 1].minute);
        }
        for (int32_t j = 0; j < kPoints; ++j) {
            Check(curve[k][j] >= 0.0 && curve[k][j] <= c.peak);
            Check(j == 0 || time[j] >= time[j - 1]);
            // Probes half of endMinute / kPoints after each sample, one minute for an endMinute of
            // 512, to catch values that the sampled points alone would not show.
            const double between = DrinkLogConcentrationAt(log, k, time[j] + 0.5 * log.endMinute / kPoints);
            Check(between >= 0.0 && between <= c.peak);
        }
        for (const LevelLimitTimes& level : DrinkLogLimitTimes(log)) {
            const CurveLimitTimes& t = level.curves[k];
            // Both times exist or neither does; this must come first, because the next check reads
            // belowFrom once aboveFrom is set.
            Check(t.aboveFrom.has_value() == t.belowFrom.has_value());
            Check(!t.aboveFrom || *t.aboveFrom <= *t.belowFrom);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Built anew for each input, so no parameters carry over and a failing input can be replayed
    // alone.
    Cbac bac(1);
    if (input.ConsumeBool()) {
        Parameters(input, bac);
    }
    const double mass = input.ConsumeFloatingPointInRange<double>(1.0, 300.0);
    bac.SetPerson(mass, input.ConsumeIntegralInRange<int32_t>(0, 1),
                  input.ConsumeIntegralInRange<int32_t>(0, 3), 0);
    bac.SetFactors(mass, input.ConsumeFloatingPointInRange<double>(0.5, 2.4),
                   input.ConsumeIntegralInRange<uint16_t>(10, 100),
                   input.ConsumeIntegralInRange<int32_t>(0, 1));
    // Goes up to two drinks past the limit, so that overlong logs are tried as well as empty ones.
    std::vector<LogDrink> drinks(input.ConsumeIntegralInRange<std::size_t>(0, kDrinkLogMaxDrinks + 2));
    for (LogDrink& drink : drinks) {
        drink.beginMinute = Value(input, 0.0, 2880.0);
        // The second draw is a duration and can be negative, which puts the end before the
        // beginning.
        drink.endMinute = drink.beginMinute + Value(input, 0.0, 240.0);
        drink.litres = Value(input, 0.01, 5.0);
        drink.percent = Value(input, 0.01, 100.0);
    }
    const DrinkLogResult log = ComputeDrinkLog(bac, drinks);
    if (log.check.status != DrinkLogStatus::Computed) {
        // The upper bound is inclusive: counted from 0, index kDrinkLogMaxDrinks is the first
        // drink beyond the limit.
        Check(log.check.drink >= -1 && log.check.drink <= kDrinkLogMaxDrinks);
        // Reads as an implication: NoDrink may be reported only for an empty log.
        Check(log.check.status != DrinkLogStatus::NoDrink || drinks.empty());
        return 0;
    }
    CheckCurves(log);
    return 0;
}
