// Calculate for the default case of the window against a reference loop that only writes the
// same four arrays (time axis and three curves), the memory-traffic floor. Both run side by side
// for each number of points, since absolute times on shared machines drift.
#include "engine/bac.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

void DefaultCase(Cbac& bac) {
    bac.SetPerson(62.0, 0, 1, 60);
    bac.AddDrink(1.0, 5.0);
    bac.SetFactors(62.0, 1.72, 35, 0);
}

void Calculate(benchmark::State& state) {
    Cbac bac(static_cast<int32_t>(state.range(0)));
    DefaultCase(bac);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bac.Calculate());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Writes every point of the four arrays once, with the least work that still depends on the index,
// over non-overlapping arrays; the bulk is a multiple of four, which GCC's -O2 vectorizer needs to
// take a loop without an `omp simd` mark.
[[gnu::noinline]] void WriteArrays(int32_t count, double dt, double* __restrict time,
                                   double* __restrict upper, double* __restrict middle,
                                   double* __restrict lower) {
    const auto write = [&](int32_t j) {
        const double t = j * dt;
        time[j] = t;
        upper[j] = t;
        middle[j] = t;
        lower[j] = t;
    };
    const int32_t bulk = count & ~3;
    for (int32_t j = 0; j < bulk; ++j) {
        write(j);
    }
    for (int32_t j = bulk; j < count; ++j) {
        write(j);
    }
}

void Reference(benchmark::State& state) {
    Cbac bac(static_cast<int32_t>(state.range(0)));
    DefaultCase(bac);
    double dt = 1.8;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dt);
        WriteArrays(bac.iNumPoints, dt, bac.rCurveTime, bac.rCurveMax, bac.rCurveMean, bac.rCurveMin);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

int Register() {
    std::vector<int64_t> sizes = {256};
    for (int64_t n = int64_t{1} << 10; n <= int64_t{1} << 20; n <<= 1) {
        sizes.push_back(n);
    }
    for (const int64_t n : sizes) {
        benchmark::RegisterBenchmark("Calculate", Calculate)->Arg(n);
        benchmark::RegisterBenchmark("Reference", Reference)->Arg(n);
    }
    return 0;
}

const int registered = Register();

} // namespace

BENCHMARK_MAIN();
