// A drink log of 50 drinks computed and sampled to the window's 256 points, beside Calculate for
// the window's single period to the same 256 points, in one run (absolute times drift here).
#include "engine/bac.h"
#include "engine/drink_log.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int32_t kPoints = 256;

void Person(Cbac& bac) {
    bac.SetPerson(62.0, 0, 1, 60);
    bac.AddDrink(1.0, 5.0);
    bac.SetFactors(62.0, 1.72, 35, 0);
}

// 50 drinks, one every 40 minutes, each over 10 minutes, beer, wine and schnapps in turn.
std::vector<LogDrink> FiftyDrinks() {
    const LogDrink kinds[3] = {{0, 10, 0.5, 5.0}, {0, 10, 0.2, 12.0}, {0, 0, 0.02, 40.0}};
    std::vector<LogDrink> drinks;
    for (int i = 0; i < kDrinkLogMaxDrinks; ++i) {
        LogDrink drink = kinds[i % 3];
        drink.beginMinute = 40.0 * i;
        drink.endMinute += drink.beginMinute;
        drinks.push_back(drink);
    }
    return drinks;
}

void DrinkLog(benchmark::State& state) {
    Cbac bac(kPoints);
    Person(bac);
    const std::vector<LogDrink> drinks = FiftyDrinks();
    for (auto _ : state) {
        const DrinkLogResult log = ComputeDrinkLog(bac, drinks);
        SampleDrinkLog(log, kPoints, bac.rCurveTime, bac.rCurveMax, bac.rCurveMean, bac.rCurveMin);
        benchmark::DoNotOptimize(log.curves[0].peak);
        benchmark::ClobberMemory();
    }
}

void SinglePeriod(benchmark::State& state) {
    Cbac bac(kPoints);
    Person(bac);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bac.Calculate());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(DrinkLog);
BENCHMARK(SinglePeriod);

} // namespace

BENCHMARK_MAIN();
