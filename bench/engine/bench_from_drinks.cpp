// The bounds from the drinks at an incident for a log of 50 drinks (target: under 50
// microseconds), beside the same log's curves computed and sampled to 256 points, in one run
// (absolute times drift on these machines).
#include "engine/bac.h"
#include "engine/drink_log.h"
#include "engine/from_drinks.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int32_t kPoints = 256;

// 50 drinks, one every `spacing` minutes, each over 10 minutes or at once, beer, wine and schnapps
// in turn.
std::vector<LogDrink> FiftyDrinks(double spacing) {
    const LogDrink kinds[3] = {{0, 10, 0.5, 5.0}, {0, 10, 0.2, 12.0}, {0, 0, 0.02, 40.0}};
    std::vector<LogDrink> drinks;
    for (int i = 0; i < kDrinkLogMaxDrinks; ++i) {
        LogDrink drink = kinds[i % 3];
        drink.beginMinute = spacing * i;
        drink.endMinute += drink.beginMinute;
        drinks.push_back(drink);
    }
    return drinks;
}

// The worst case: every drink before the incident, so every corner is searched. 50 drinks 28
// minutes apart end at 1382 minutes; start 12:00, incident 11:59 the next day (1439 minutes).
void BoundsOfFiftyDrinks(benchmark::State& state) {
    const std::vector<GramsDrink> drinks = GramsDrinksOfLog(FiftyDrinks(28.0));
    const WidmarkRange person{0.7, 0.8, 80.0};
    for (auto _ : state) {
        const FromDrinksResult r = BoundsFromDrinks(drinks, 12 * 60, 11 * 60 + 59, person);
        benchmark::DoNotOptimize(r.maximum);
        benchmark::DoNotOptimize(r.minimum);
    }
}

void CurvesOfFiftyDrinks(benchmark::State& state) {
    Cbac bac(kPoints);
    bac.SetPerson(80.0, 0, 1, 60);
    bac.AddDrink(1.0, 5.0);
    bac.SetFactors(80.0, 1.80, 35, 0);
    const std::vector<LogDrink> drinks = FiftyDrinks(28.0);
    for (auto _ : state) {
        const DrinkLogResult log = ComputeDrinkLog(bac, drinks);
        SampleDrinkLog(log, kPoints, bac.rCurveTime, bac.rCurveMax, bac.rCurveMean, bac.rCurveMin);
        benchmark::DoNotOptimize(log.curves[0].peak);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BoundsOfFiftyDrinks);
BENCHMARK(CurvesOfFiftyDrinks);

} // namespace

BENCHMARK_MAIN();
