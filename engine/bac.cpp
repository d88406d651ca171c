#include "engine/bac.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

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
// They never overlap (__restrict), so neighbouring points may be computed together in vector
// registers; no FMA is used, so every point is rounded exactly as the scalar expression.
void FillPoints(int32_t begin, int32_t end, double dt, const CurveLine (&line)[3], double* __restrict time,
                double* __restrict upper, double* __restrict middle, double* __restrict lower) {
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

// Per curve (upper, middle, lower): Widmark factor r, elimination e (ml of ethanol per minute),
// amount left when the uptake ends X (ml), uptake slope (ml per minute), r x m (kg) and the peak
// (per mille).
struct CurveFigures {
    double r[3];
    double e[3];
    double X[3];
    double slope[3];
    double rm[3];
    double peak[3];
};

// The figures for amount A (ml) less each curve's resorption deficit (fractions), basis g, each curve's
// factor and body mass (kg) and uptake time D (minutes); false when a curve would not eliminate.
bool FigureCurves(const double (&factors)[3], const double* del60, const double* deficit,
                  const double (&masses)[3], double A, double g, double D, CurveFigures& f) {
    for (int k = 0; k < 3; ++k) {
        const double m = masses[k];
        f.r[k] = factors[k];
        // Every curve eliminates: a rate of zero or below would let a curve rise without end
        // or put the middle peak above the upper one.
        if (!IsPositiveFinite(f.r[k]) || !IsPositiveFinite(del60[k]) ||
            !(deficit[k] >= 0.0 && deficit[k] < 1.0)) {
            return false;
        }
        // Ethanol that reaches the blood on this curve, ml; without a deficit exactly A.
        const double Ak = A * (1.0 - deficit[k]);
        f.rm[k] = f.r[k] * m;
        f.e[k] = del60[k] * m * f.r[k] / (g * kEliminationDivisor);
        f.X[k] = Ak - f.e[k] * D;
        f.slope[k] = Ak / D - f.e[k];
        f.peak[k] = NotBelowZero(f.X[k] * g / f.rm[k]);
    }
    return true;
}

// The straight pieces of the three curves before and after D; false when a figure, or a curve's
// value at D or at the last point tLast, is not finite. Every curve is linear on [0, D] and on
// [D, tLast], so finite values there bound every point in between.
bool CurvePieces(const CurveFigures& f, double g, double D, double tLast, CurveLine (&uptake)[3],
                 CurveLine (&elimination)[3]) {
    for (int k = 0; k < 3; ++k) {
        // Uptake phase: (A / D - e) x t; elimination phase: X - (t - D) x e; both in ml.
        const double toConcentration = g / f.rm[k];
        uptake[k] = {0.0, f.slope[k], 0.0, toConcentration};
        elimination[k] = {f.X[k], -f.e[k], D, toConcentration};
        const double atDelay = f.slope[k] * D * toConcentration;
        const double atEnd =
            (tLast <= D ? f.slope[k] * tLast : f.X[k] - (tLast - D) * f.e[k]) * toConcentration;
        if (!std::isfinite(f.e[k]) || !std::isfinite(f.X[k]) || !std::isfinite(f.slope[k]) ||
            !std::isfinite(toConcentration) || !std::isfinite(f.peak[k]) || !std::isfinite(atDelay) ||
            !std::isfinite(atEnd)) {
            return false;
        }
    }
    return true;
}

// First of N points spaced dt apart after the uptake phase (t > D); the point t == D still
// belongs to the uptake.
int32_t FirstEliminationPoint(double D, double dt, int32_t N) {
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
    return split;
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
    rTBWCoeff[4] = 0.203;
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
    rMassTo = 0.0;
    iSex = sex;
    iMeal = meal;
    w16DrinkTime = drinkTime;
    rAlcVol = 0.0;
}

void Cbac::AddDrink(double litres, double percent) {
    rAlcVol = rAlcVol + 10.0 * litres * percent;
}

void Cbac::FactorsAt(double mass, double height, uint16_t age, int32_t generalMode, double (&factors)[6],
                     bool (&positive)[2]) const {
    if (generalMode != 0) {
        for (int i = 0; i < 6; ++i) {
            factors[i] = rWr[i];
        }
        positive[0] = true;
        positive[1] = true;
        return;
    }
    const double a = age;
    const double h = height;
    const double m = mass;
    // Total body water, litres.
    const double waterMale = rTBWCoeff[0] - a * rTBWCoeff[1] + rTBWCoeff[2] * h + rTBWCoeff[3] * m;
    const double waterFemale = rTBWCoeff[4] - a * rTBWCoeff[5] + rTBWCoeff[6] * h + rTBWCoeff[7] * m;
    factors[1] = kBloodDensity * waterMale / (rBloodWater * m);
    factors[0] = (1.0 - rWrDeltaTBW[0]) * factors[1];
    factors[2] = (1.0 + rWrDeltaTBW[0]) * factors[1];
    factors[4] = kBloodDensity * waterFemale / (rBloodWater * m);
    factors[3] = (1.0 - rWrDeltaTBW[1]) * factors[4];
    factors[5] = (1.0 + rWrDeltaTBW[1]) * factors[4];
    // Negative water with a negative blood-water fraction would still give a positive factor;
    // Calculate refuses such a person instead of drawing a made-up curve.
    positive[0] = waterMale > 0.0;
    positive[1] = waterFemale > 0.0;
}

void Cbac::SetFactors(double mass, double height, uint16_t age, int32_t generalMode) {
    rMass = mass;
    FactorsAt(mass, height, age, generalMode, rWrAct, tbwPositive_);
    // Any basis other than 0 is g/kg, as the window shows it ("w/w").
    rSpecGravAct = iBacMode == 0 ? rSpecGrav[0] : rSpecGrav[1];
}

void Cbac::SetMassTo(double massTo, double height, uint16_t age, int32_t generalMode) {
    bool positive[2] = {true, true};
    FactorsAt(massTo, height, age, generalMode, rWrActTo, positive);
    rMassTo = massTo;
}

double Cbac::CurveFactor(int curve) const {
    const int sex = iSex == 1 ? 1 : 0;
    return curve == 2 && rMassTo > 0.0 ? rWrActTo[3 * sex + 2] : rWrAct[3 * sex + curve];
}

double Cbac::CurveMass(int curve) const {
    return curve == 2 && rMassTo > 0.0 ? rMassTo : rMass;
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

    CurveFigures f{};
    const double factors[3] = {CurveFactor(0), CurveFactor(1), CurveFactor(2)};
    const double masses[3] = {CurveMass(0), CurveMass(1), CurveMass(2)};
    if (!FigureCurves(factors, rDel60, rResorpDef, masses, A, g, D, f)) {
        return 0;
    }
    // What the window and the report show must be a finite number: the factor's spread in
    // percent, formed as they form it, and peaks in the order of the curves' names.
    if (!std::isfinite(WidmarkSpreadPercent(f.r[0], f.r[1], f.r[2])) ||
        !(f.peak[0] >= f.peak[1] && f.peak[1] >= f.peak[2])) {
        return 0;
    }
    const int32_t N = iNumPoints;
    // The window ends where the upper curve returns to zero. Where the uptake stays below the
    // elimination all along (no curve rises), it still covers the whole uptake up to D.
    double dt = (A * (1.0 - rResorpDef[0]) * kEliminationDivisor * g / (rDel60[0] * m * f.r[0])) / N;
    if (f.X[0] <= 0.0 && N > 1) {
        dt = std::max(dt, D / (N - 1));
    }
    const double tLast = (N - 1) * dt;
    CurveLine uptake[3];
    CurveLine elimination[3];
    if (!std::isfinite(dt) || !std::isfinite(tLast) || !CurvePieces(f, g, D, tLast, uptake, elimination)) {
        return 0;
    }

    w16Delay = delay;
    rBacMax = f.peak[0];
    rBacMean = f.peak[1];
    rBacMin = f.peak[2];

    const int32_t split = FirstEliminationPoint(D, dt, N);
    FillPoints(0, split, dt, uptake, rCurveTime, rCurveMax, rCurveMean, rCurveMin);
    FillPoints(split, N, dt, elimination, rCurveTime, rCurveMax, rCurveMean, rCurveMin);
    return 1;
}
