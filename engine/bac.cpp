#include "engine/bac.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Density of blood, g per cm^3: turns total body water into a Widmark factor.
constexpr double kBloodDensity = 1.055;
// rDel60 is in 0.1 per mille per hour; dividing by 600 gives per mille per minute.
constexpr double kEliminationDivisor = 600.0;

double* AllocateCurve(int32_t numPoints) {
    double* array = numPoints < 0 ? nullptr : new (std::nothrow) double[static_cast<size_t>(numPoints)];
    if (array == nullptr) {
        std::fputs("ERROR allocating memory for class Cbac, exit (1)", stderr);
        std::exit(1);
    }
    return array;
}

bool IsPositiveFinite(double value) {
    return std::isfinite(value) && value > 0.0;
}

double NotBelowZero(double value) {
    return value < 0.0 ? 0.0 : value;
}

// One straight piece of a curve: amount (ml) = base + slope x (t - origin), concentration
// (per mille) = amount x toConcentration, where toConcentration = g / (r x m). Multiplying by the
// precomputed factor instead of dividing per point may differ from amount x g / (r x m) in the
// last bit; the peaks use the exact expression.
struct CurveLine {
    double base;
    double slope;
    double origin;
    double toConcentration;
};

// Points begin..end-1 of the time axis and of the three curves, in one pass over the four arrays.
// They never overlap (__restrict), so neighbouring points are computed together in vector
// registers: two at a time with the x86-64 baseline, four in the AVX2 copy that the loader picks
// where the processor has it. Neither copy may use FMA, so both round every point exactly as the
// scalar expression does. bench/engine measures the pass against a loop that only writes the
// arrays.
[[gnu::target_clones("avx2", "default")]] void FillPoints(int32_t begin, int32_t end, double dt,
                                                          const CurveLine (&line)[3], double* __restrict time,
                                                          double* __restrict upper, double* __restrict middle,
                                                          double* __restrict lower) {
    const CurveLine a = line[0];
    const CurveLine b = line[1];
    const CurveLine c = line[2];
#pragma omp simd
    for (int32_t j = begin; j < end; ++j) {
        const double t = j * dt;
        time[j] = t;
        upper[j] = NotBelowZero((a.base + (t - a.origin) * a.slope) * a.toConcentration);
        middle[j] = NotBelowZero((b.base + (t - b.origin) * b.slope) * b.toConcentration);
        lower[j] = NotBelowZero((c.base + (t - c.origin) * c.slope) * c.toConcentration);
    }
}

} // namespace

Cbac::Cbac(int32_t numPoints) {
    iNumPoints = numPoints;
    iSex = 2;
    iMeal = 1;
    SetDefaults();
    rCurveMax = AllocateCurve(numPoints);
    rCurveMean = AllocateCurve(numPoints);
    rCurveMin = AllocateCurve(numPoints);
    rCurveTime = AllocateCurve(numPoints);
}

Cbac::~Cbac() {
    delete[] rCurveMax;
    delete[] rCurveMean;
    delete[] rCurveMin;
    delete[] rCurveTime;
}

void Cbac::SetDefaults() {
    iBacMode = 0;
    w16Tabs[0] = 30;  // empty stomach
    w16Tabs[1] = 60;  // small meal
    w16Tabs[2] = 90;  // normal meal
    w16Tabs[3] = 120; // large meal
    // g/l: specific gravity of ethanol times the density of blood, as the double product
    // (0.8327114999999999), which is what stored results were computed with.
    const double ethanolGravity = 0.7893;
    const double bloodDensity = kBloodDensity;
    rSpecGrav[0] = ethanolGravity * bloodDensity;
    rSpecGrav[1] = 0.7893; // g/kg: specific gravity of ethanol
    rDel60[0] = 1.1;
    rDel60[1] = 1.5;
    rDel60[2] = 1.9;
    rWr[0] = 0.663;
    rWr[1] = 0.73;
    rWr[2] = 0.787;
    rWr[3] = 0.578;
    rWr[4] = 0.66;
    rWr[5] = 0.742;
    rWrDeltaTBW[0] = 0.042;
    rWrDeltaTBW[1] = 0.042;
    rTBWCoeff[0] = 2.447;
    rTBWCoeff[1] = 0.0952;
    rTBWCoeff[2] = 10.74;
    rTBWCoeff[3] = 0.3362;
    rTBWCoeff[4] = 0.303;
    rTBWCoeff[5] = 0.07;
    rTBWCoeff[6] = 10.69;
    rTBWCoeff[7] = 0.2466;
    rBloodWater = 0.8;
    rResorpDef[0] = 0.0;
    rResorpDef[1] = 0.0;
    rResorpDef[2] = 0.0;
}

void Cbac::SetPerson(double mass, int32_t sex, int32_t meal, uint16_t drinkTime) {
    rMass = mass;
    iSex = sex;
    iMeal = meal;
    w16DrinkTime = drinkTime;
    rAlcVol = 0.0;
}

void Cbac::AddDrink(double litres, double percent) {
    rAlcVol = rAlcVol + 10.0 * litres * percent;
}

void Cbac::SetFactors(double mass, double height, uint16_t age, int32_t generalMode) {
    rMass = mass;
    if (generalMode != 0) {
        for (int i = 0; i < 6; ++i) {
            rWrAct[i] = rWr[i];
        }
        tbwPositive_[0] = true;
        tbwPositive_[1] = true;
    } else {
        const double a = age;
        const double h = height;
        const double m = mass;
        // Total body water, litres.
        const double waterMale = rTBWCoeff[0] - a * rTBWCoeff[1] + rTBWCoeff[2] * h + rTBWCoeff[3] * m;
        const double waterFemale = rTBWCoeff[4] - a * rTBWCoeff[5] + rTBWCoeff[6] * h + rTBWCoeff[7] * m;
        rWrAct[1] = kBloodDensity * waterMale / (rBloodWater * m);
        rWrAct[0] = (1.0 - rWrDeltaTBW[0]) * rWrAct[1];
        rWrAct[2] = (1.0 + rWrDeltaTBW[0]) * rWrAct[1];
        rWrAct[4] = kBloodDensity * waterFemale / (rBloodWater * m);
        rWrAct[3] = (1.0 - rWrDeltaTBW[1]) * rWrAct[4];
        rWrAct[5] = (1.0 + rWrDeltaTBW[1]) * rWrAct[4];
        // Negative water with a negative blood-water fraction would still give a positive factor;
        // Calculate refuses such a person instead of drawing a made-up curve.
        tbwPositive_[0] = waterMale > 0.0;
        tbwPositive_[1] = waterFemale > 0.0;
    }
    // Any basis other than 0 is g/kg, as the window shows it ("w/w").
    rSpecGravAct = iBacMode == 0 ? rSpecGrav[0] : rSpecGrav[1];
}

double Cbac::WidmarkSpreadPercent(double low, double mean, double high) {
    return std::max(low - mean, mean - high) * 100.0 / mean;
}

int32_t Cbac::Calculate() {
    if (iSex != 0 && iSex != 1) {
        return 0;
    }
    if (iMeal < 0 || iMeal > 3 || iNumPoints < 1) {
        return 0;
    }
    const uint16_t delay = static_cast<uint16_t>(w16Tabs[iMeal] + w16DrinkTime);
    if (delay == 0) {
        return 0;
    }
    const double m = rMass;
    const double A = rAlcVol;
    const double g = rSpecGravAct;
    const double D = delay;
    // Without alcohol (or with a negative amount) there is no curve; the time axis would not rise.
    if (!IsPositiveFinite(m) || !IsPositiveFinite(g) || !IsPositiveFinite(rDel60[0]) ||
        !IsPositiveFinite(A) || !tbwPositive_[iSex]) {
        return 0;
    }

    // Per curve: Widmark factor r, elimination e (ml of ethanol per minute), amount left when the
    // uptake ends X (ml), uptake slope (ml per minute), and r x m.
    double r[3], e[3], X[3], slope[3], rm[3], peak[3];
    for (int k = 0; k < 3; ++k) {
        r[k] = rWrAct[3 * iSex + k];
        // Every curve eliminates: a rate of zero or below would let a curve rise without end
        // or put the middle peak above the upper one.
        if (!IsPositiveFinite(r[k]) || !IsPositiveFinite(rDel60[k]) ||
            !(rResorpDef[k] >= 0.0 && rResorpDef[k] < 1.0)) {
            return 0;
        }
        // Ethanol that reaches the blood on this curve, ml; without a deficit exactly A.
        const double Ak = A * (1.0 - rResorpDef[k]);
        rm[k] = r[k] * m;
        e[k] = rDel60[k] * m * r[k] / (g * kEliminationDivisor);
        X[k] = Ak - e[k] * D;
        slope[k] = Ak / D - e[k];
        peak[k] = NotBelowZero(X[k] * g / rm[k]);
    }
    // What the window and the report show must be a finite number: the factor's spread in
    // percent, formed as they form it, and peaks in the order of the curves' names.
    if (!std::isfinite(WidmarkSpreadPercent(r[0], r[1], r[2])) ||
        !(peak[0] >= peak[1] && peak[1] >= peak[2])) {
        return 0;
    }
    const int32_t N = iNumPoints;
    // The window ends where the upper curve returns to zero.
    const double dt = (A * (1.0 - rResorpDef[0]) * kEliminationDivisor * g / (rDel60[0] * m * r[0])) / N;

    // Every curve is linear on [0, D] and on [D, last point], so finite values at t = D and at the
    // last point bound every point in between: check them before anything is written.
    const double tLast = (N - 1) * dt;
    if (!std::isfinite(dt) || !std::isfinite(tLast)) {
        return 0;
    }
    CurveLine uptake[3];
    CurveLine elimination[3];
    for (int k = 0; k < 3; ++k) {
        // Uptake phase: (A / D - e) x t; elimination phase: X - (t - D) x e; both in ml.
        const double toConcentration = g / rm[k];
        uptake[k] = {0.0, slope[k], 0.0, toConcentration};
        elimination[k] = {X[k], -e[k], D, toConcentration};
        const double atDelay = slope[k] * D * toConcentration;
        const double atEnd = (tLast <= D ? slope[k] * tLast : X[k] - (tLast - D) * e[k]) * toConcentration;
        if (!std::isfinite(e[k]) || !std::isfinite(X[k]) || !std::isfinite(slope[k]) ||
            !std::isfinite(toConcentration) || !std::isfinite(peak[k]) || !std::isfinite(atDelay) ||
            !std::isfinite(atEnd)) {
            return 0;
        }
    }

    w16Delay = delay;
    rBacMax = peak[0];
    rBacMean = peak[1];
    rBacMin = peak[2];

    // First point after the uptake phase (t > D); the point t == D still belongs to the uptake.
    int32_t split = N;
    if (dt > 0.0) {
        const double guess = std::floor(D / dt) + 1.0;
        split = guess < static_cast<double>(N) ? static_cast<int32_t>(guess) : N;
        while (split > 0 && (split - 1) * dt > D) {
            --split;
        }
        while (split < N && split * dt <= D) {
            ++split;
        }
    }

    FillPoints(0, split, dt, uptake, rCurveTime, rCurveMax, rCurveMean, rCurveMin);
    FillPoints(split, N, dt, elimination, rCurveTime, rCurveMax, rCurveMean, rCurveMin);
    return 1;
}
