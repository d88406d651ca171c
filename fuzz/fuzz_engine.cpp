// The engine on arbitrary parameters and inputs: Calculate either refuses and changes nothing,
// or gives finite, non-negative curves whose peaks keep their order (upper >= middle >= lower),
// a finite factor spread and a time axis that starts at zero and rises.

#include "engine/bac.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kPoints = 256; // as the window builds it

// Mostly plausible numbers, sometimes anything a parameter file can hold (infinities, huge,
// tiny, negative); never NaN, which the file reader cannot produce.
double Number(FuzzedDataProvider& input, double low, double high) {
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: {
        const double value = input.ConsumeFloatingPoint<double>();
        return std::isnan(value) ? 0.0 : value;
    }
    case 1:
        return input.ConsumeFloatingPointInRange<double>(-low - high, low + high);
    default:
        return input.ConsumeFloatingPointInRange<double>(low, high);
    }
}

std::vector<unsigned char> Snapshot(const Cbac& bac) {
    std::vector<unsigned char> bytes;
    const auto add = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        bytes.insert(bytes.end(), b, b + n);
    };
    add(&bac.rBacMax, sizeof bac.rBacMax);
    add(&bac.rBacMean, sizeof bac.rBacMean);
    add(&bac.rBacMin, sizeof bac.rBacMin);
    add(&bac.w16Delay, sizeof bac.w16Delay);
    const std::size_t n = static_cast<std::size_t>(bac.iNumPoints) * sizeof(double);
    add(bac.rCurveMax, n);
    add(bac.rCurveMean, n);
    add(bac.rCurveMin, n);
    add(bac.rCurveTime, n);
    return bytes;
}

// What a parameter file may set.
void FuzzParameters(FuzzedDataProvider& input, Cbac& bac) {
    bac.iBacMode = input.ConsumeIntegral<int32_t>();
    for (uint16_t& tab : bac.w16Tabs) {
        tab = input.ConsumeIntegral<uint16_t>();
    }
    for (double& g : bac.rSpecGrav) {
        g = Number(input, 0.5, 1.5);
    }
    for (double& rate : bac.rDel60) {
        rate = Number(input, 0.5, 3.0);
    }
    for (double& r : bac.rWr) {
        r = Number(input, 0.4, 1.0);
    }
    for (double& c : bac.rTBWCoeff) {
        c = Number(input, 0.0, 3.0);
    }
    for (double& d : bac.rWrDeltaTBW) {
        d = Number(input, 0.0, 0.3);
    }
}

// Traps unless the computed curves are as the engine promises (see the top of this file).
void CheckCurves(const Cbac& bac, int32_t sex) {
    if (!std::isfinite(bac.rBacMax) || !std::isfinite(bac.rBacMean) || !std::isfinite(bac.rBacMin) ||
        !(bac.rBacMax >= bac.rBacMean && bac.rBacMean >= bac.rBacMin && bac.rBacMin >= 0.0)) {
        __builtin_trap();
    }
    const double* r = &bac.rWrAct[3 * sex];
    if (!std::isfinite(r[1]) || !std::isfinite(Cbac::WidmarkSpreadPercent(r[0], r[1], r[2]))) {
        __builtin_trap();
    }
    for (int32_t i = 0; i < bac.iNumPoints; ++i) {
        for (const double* curve : {bac.rCurveMax, bac.rCurveMean, bac.rCurveMin}) {
            if (!std::isfinite(curve[i]) || curve[i] < 0.0) {
                __builtin_trap();
            }
        }
        if (!std::isfinite(bac.rCurveTime[i]) || (i > 0 && bac.rCurveTime[i] < bac.rCurveTime[i - 1])) {
            __builtin_trap();
        }
    }
    if (bac.rCurveTime[0] != 0.0) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Cbac bac(kPoints);
    FuzzedDataProvider input(data, size);
    bac.SetDefaults();
    if (input.ConsumeBool()) {
        FuzzParameters(input, bac);
    }
    const double mass = Number(input, 1.0, 300.0);
    const int32_t sex = input.ConsumeIntegralInRange<int32_t>(0, 1);
    const int32_t meal = input.ConsumeIntegralInRange<int32_t>(0, 3);
    const uint16_t drinkTime = input.ConsumeIntegralInRange<uint16_t>(1, 4320);
    bac.SetPerson(mass, sex, meal, drinkTime);
    for (int k = input.ConsumeIntegralInRange<int>(1, 3); k > 0; --k) {
        bac.AddDrink(Number(input, 0.01, 2.0), Number(input, 0.01, 80.0));
    }
    const double height = Number(input, 0.5, 2.4);
    const uint16_t age = input.ConsumeIntegralInRange<uint16_t>(10, 100);
    const int32_t generalMode = input.ConsumeBool() ? 1 : 0;
    bac.SetFactors(mass, height, age, generalMode);

    const std::vector<unsigned char> before = Snapshot(bac);
    const int32_t result = bac.Calculate();
    if (result != 1) {
        if (result != 0 || Snapshot(bac) != before) {
            __builtin_trap();
        }
        return 0;
    }
    CheckCurves(bac, sex);
    return 0;
}
