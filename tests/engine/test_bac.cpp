#include "allocation_counter.h"
#include "engine/bac.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// |actual - expected| within half a unit of the fourth significant digit of expected.
void ExpectFourDigits(double actual, double expected, const char* what) {
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 3);
    EXPECT_NEAR(actual, expected, 0.5 * unit) << what;
}

// The default case of the window: 62 kg, 1.72 m, 35 years, small meal, 60 minutes, 1 l at 5 %.
void DefaultCase(Cbac& bac, int32_t sex, int32_t generalMode) {
    bac.SetPerson(62.0, sex, 1, 60);
    bac.AddDrink(1.0, 5.0);
    bac.SetFactors(62.0, 1.72, 35, generalMode);
}

struct WorkedExample {
    const char* name;
    int32_t sex;
    int32_t generalMode;
    double wrAct[3]; // factors in effect for the person's sex
    double bacMax, bacMean, bacMin;
    double lastTime; // minutes, last curve point
};

class Worked : public testing::TestWithParam<WorkedExample> {};

TEST_P(Worked, PeaksFactorsAndTimeAxis) {
    const WorkedExample& c = GetParam();
    Cbac bac(256);
    DefaultCase(bac, c.sex, c.generalMode);
    EXPECT_DOUBLE_EQ(bac.rAlcVol, 50.0);
    ASSERT_EQ(bac.Calculate(), 1);
    for (int k = 0; k < 3; ++k) {
        ExpectFourDigits(bac.rWrAct[3 * c.sex + k], c.wrAct[k], "rWrAct");
    }
    EXPECT_EQ(bac.w16Delay, 120);
    ExpectFourDigits(bac.rBacMax, c.bacMax, "rBacMax");
    ExpectFourDigits(bac.rBacMean, c.bacMean, "rBacMean");
    ExpectFourDigits(bac.rBacMin, c.bacMin, "rBacMin");
    ExpectFourDigits(bac.rCurveTime[255], c.lastTime, "last curve time");
    EXPECT_EQ(bac.rCurveTime[0], 0.0);
}

TEST_P(Worked, CurvesRiseToPeakAndFallToExactZero) {
    const WorkedExample& c = GetParam();
    Cbac bac(256);
    DefaultCase(bac, c.sex, c.generalMode);
    ASSERT_EQ(bac.Calculate(), 1);
    const double* curves[3] = {bac.rCurveMax, bac.rCurveMean, bac.rCurveMin};
    const double peaks[3] = {bac.rBacMax, bac.rBacMean, bac.rBacMin};
    for (int k = 0; k < 3; ++k) {
        const double* curve = curves[k];
        double sampledMax = 0.0;
        for (int j = 0; j < 256; ++j) {
            EXPECT_TRUE(std::isfinite(curve[j]) && curve[j] >= 0.0) << "curve " << k << " point " << j;
            sampledMax = std::max(sampledMax, curve[j]);
            if (j > 0) {
                EXPECT_GT(bac.rCurveTime[j], bac.rCurveTime[j - 1]);
                // Rising up to the delay, falling after it; never above the analytic peak.
                if (bac.rCurveTime[j] <= bac.w16Delay) {
                    EXPECT_GE(curve[j], curve[j - 1]);
                } else if (bac.rCurveTime[j - 1] > bac.w16Delay) {
                    EXPECT_LE(curve[j], curve[j - 1]);
                }
            }
        }
        EXPECT_LE(sampledMax, peaks[k]);
        EXPECT_GT(sampledMax, peaks[k] * 0.99);
        EXPECT_EQ(curve[0], 0.0);
    }
    // The window ends just before the upper curve reaches zero; the faster curves end earlier
    // and their tails are exact zeros.
    EXPECT_GT(bac.rCurveMax[255], 0.0);
    EXPECT_LT(bac.rCurveMax[255], 0.01);
    EXPECT_EQ(bac.rCurveMean[255], 0.0);
    EXPECT_EQ(bac.rCurveMin[255], 0.0);
    const auto firstZero = [&](const double* curve) {
        int j = 255;
        while (j > 0 && curve[j - 1] == 0.0) {
            --j;
        }
        return j;
    };
    const int meanZero = firstZero(bac.rCurveMean);
    const int minZero = firstZero(bac.rCurveMin);
    EXPECT_LT(minZero, meanZero);
    EXPECT_GT(bac.rCurveTime[minZero], bac.w16Delay);
    for (int j = meanZero; j < 256; ++j) {
        EXPECT_EQ(bac.rCurveMean[j], 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cbac, Worked,
    testing::Values(
        WorkedExample{"IndividualMan", 0, 0, {0.78313, 0.81746, 0.85179}, 0.6375, 0.5215, 0.4084, 465.908},
        WorkedExample{"GeneralMan", 0, 1, {0.663, 0.73, 0.787}, 0.7929, 0.6199, 0.4733, 550.32},
        WorkedExample{"GeneralWoman", 1, 1, {0.578, 0.66, 0.742}, 0.9418, 0.7175, 0.5250, 631.3}),
    [](const testing::TestParamInfo<WorkedExample>& info) { return std::string(info.param.name); });

// The deficit takes its share of the ethanol off each curve, as if (1 - RD) as much were drunk;
// the time axis follows the upper curve's share.
TEST(Cbac, ResorptionDeficitPerCurve) {
    const double deficit[3] = {0.1, 0.2, 0.3};
    Cbac bac(256);
    DefaultCase(bac, 0, 0);
    for (int k = 0; k < 3; ++k) {
        bac.rResorpDef[k] = deficit[k];
    }
    ASSERT_EQ(bac.Calculate(), 1);
    const double peaks[3] = {bac.rBacMax, bac.rBacMean, bac.rBacMin};
    const double* curves[3] = {bac.rCurveMax, bac.rCurveMean, bac.rCurveMin};
    for (int k = 0; k < 3; ++k) {
        Cbac less(256);
        less.SetPerson(62.0, 0, 1, 60);
        less.AddDrink(1.0, 5.0 * (1.0 - deficit[k]));
        less.SetFactors(62.0, 1.72, 35, 0);
        ASSERT_EQ(less.Calculate(), 1);
        const double lessPeaks[3] = {less.rBacMax, less.rBacMean, less.rBacMin};
        const double* lessCurves[3] = {less.rCurveMax, less.rCurveMean, less.rCurveMin};
        EXPECT_NEAR(peaks[k], lessPeaks[k], 1e-12) << k;
        if (k == 0) {
            for (int j = 0; j < 256; ++j) {
                EXPECT_NEAR(bac.rCurveTime[j], less.rCurveTime[j], 1e-9);
                EXPECT_NEAR(curves[0][j], lessCurves[0][j], 1e-12);
            }
        }
    }
    // A deficit of all the ethanol, or one that is no number, gives no curve.
    for (double refused : {1.0, -0.1, kNaN}) {
        bac.rResorpDef[1] = refused;
        EXPECT_EQ(bac.Calculate(), 0) << refused;
    }
}

TEST(Cbac, IndividualTotalBodyWater) {
    Cbac bac(256);
    DefaultCase(bac, 0, 0);
    // W_m = 38.4322 litres, factor = 1.055 x W_m / (0.8 x 62).
    EXPECT_NEAR(bac.rWrAct[1], 1.055 * 38.4322 / (0.8 * 62.0), 1e-12);
    EXPECT_DOUBLE_EQ(bac.rWrAct[0], 0.958 * bac.rWrAct[1]);
    EXPECT_DOUBLE_EQ(bac.rWrAct[2], 1.042 * bac.rWrAct[1]);
    // Both sexes are derived whatever the person's sex: W_f = 0.203 - 2.45 + 18.3868 + 15.2892
    // (the women's constant as the published formula writes it, not 0.303).
    EXPECT_NEAR(bac.rWrAct[4], 1.055 * 31.429 / (0.8 * 62.0), 1e-12);
    EXPECT_DOUBLE_EQ(bac.rWrAct[3], 0.958 * bac.rWrAct[4]);
    EXPECT_DOUBLE_EQ(bac.rWrAct[5], 1.042 * bac.rWrAct[4]);
}

// Parameters chosen so that the sample points fall on whole minutes: g = m = r = 1,
// d0 = 75 (7.5 per mille per hour) and A = 32 ml give a step of 32 x 600 / 75 / 256 = 1 minute.
TEST(Cbac, PointAtDelayUsesUptakeAndEqualsPeak) {
    Cbac bac(256);
    bac.SetPerson(1.0, 0, 1, 60); // delay 60 + 60 = 120 minutes
    bac.AddDrink(0.32, 10.0);
    for (double& r : bac.rWrAct) {
        r = 1.0;
    }
    bac.rSpecGravAct = 1.0;
    // 75 makes the time axis step exactly one minute; the other curves eliminate faster, so that
    // their peaks lie below the upper one as the engine requires.
    bac.rDel60[0] = 75.0;
    bac.rDel60[1] = 90.0;
    bac.rDel60[2] = 121.0;
    ASSERT_EQ(bac.Calculate(), 1);
    ASSERT_EQ(bac.w16Delay, 120);
    ASSERT_EQ(bac.rCurveTime[120], 120.0);
    const double* curves[3] = {bac.rCurveMax, bac.rCurveMean, bac.rCurveMin};
    const double peaks[3] = {bac.rBacMax, bac.rBacMean, bac.rBacMin};
    const double A = bac.rAlcVol;
    const double D = 120.0;
    const double t = bac.rCurveTime[120];
    for (int k = 0; k < 3; ++k) {
        // With g = m = r = 1 the conversion to a concentration is exact, so the point is the
        // uptake formula bit for bit. The peak comes from the elimination formula A - e x D,
        // which may round differently in the last bit.
        const double e = bac.rDel60[k] / 600.0;
        EXPECT_EQ(curves[k][120], (A / D - e) * t) << "curve " << k;
        EXPECT_DOUBLE_EQ(curves[k][120], peaks[k]) << "curve " << k;
        EXPECT_GT(curves[k][120], curves[k][119]);
        EXPECT_GT(curves[k][120], curves[k][121]);
    }
}

TEST(Cbac, IntakeBelowEliminationGivesZeroPeaksAndCurves) {
    Cbac bac(256);
    bac.SetPerson(62.0, 0, 1, 60);
    bac.AddDrink(0.01, 0.01); // 0.001 ml, less than two hours of elimination
    bac.SetFactors(62.0, 1.72, 35, 1);
    ASSERT_EQ(bac.Calculate(), 1);
    EXPECT_EQ(bac.rBacMax, 0.0);
    EXPECT_EQ(bac.rBacMean, 0.0);
    EXPECT_EQ(bac.rBacMin, 0.0);
    for (const double* curve : {bac.rCurveMax, bac.rCurveMean, bac.rCurveMin}) {
        EXPECT_TRUE(std::all_of(curve, curve + 256, [](double v) { return v == 0.0; }));
    }
    EXPECT_GT(bac.rCurveTime[255], 0.0);
}

TEST(Cbac, ConstructionDefaults) {
    Cbac bac(256);
    EXPECT_EQ(bac.iNumPoints, 256);
    EXPECT_EQ(bac.iSex, 2);
    EXPECT_EQ(bac.iMeal, 1);
    EXPECT_EQ(bac.iBacMode, 0);
    EXPECT_EQ(bac.rBacMax, 0.0);
    EXPECT_EQ(bac.w16Delay, 0);
    EXPECT_EQ(bac.rSpecGravAct, 0.0);
    EXPECT_EQ(bac.rWrAct[5], 0.0);
    EXPECT_EQ(bac.w16Tabs[0], 30);
    EXPECT_EQ(bac.w16Tabs[3], 120);
    EXPECT_EQ(bac.rSpecGrav[1], 0.7893);
    EXPECT_EQ(bac.rDel60[2], 1.9);
    EXPECT_EQ(bac.rWr[3], 0.578);
    EXPECT_EQ(bac.rTBWCoeff[7], 0.2466);
    EXPECT_EQ(bac.rWrDeltaTBW[1], 0.042);
    EXPECT_EQ(bac.rBloodWater, 0.8);
}

TEST(Cbac, SpecificGravityIsTheDoubleProduct) {
    Cbac bac(16);
    const volatile double gravity = 0.7893;
    const volatile double density = 1.055;
    EXPECT_EQ(bac.rSpecGrav[0], gravity * density);
    EXPECT_EQ(bac.rSpecGrav[0], 0.8327114999999999);
    EXPECT_NE(bac.rSpecGrav[0], 0.8327115);
}

TEST(Cbac, DrinksAddUpUntilNextPerson) {
    Cbac bac(16);
    bac.SetPerson(70.0, 1, 2, 30);
    bac.AddDrink(0.5, 5.0);
    bac.AddDrink(0.02, 40.0);
    EXPECT_DOUBLE_EQ(bac.rAlcVol, 33.0);
    EXPECT_EQ(bac.rMass, 70.0);
    EXPECT_EQ(bac.iSex, 1);
    EXPECT_EQ(bac.iMeal, 2);
    EXPECT_EQ(bac.w16DrinkTime, 30);
    bac.SetPerson(70.0, 1, 2, 30);
    EXPECT_EQ(bac.rAlcVol, 0.0);
}

TEST(Cbac, SetDefaultsRestoresParametersOnly) {
    Cbac bac(256);
    DefaultCase(bac, 0, 1);
    ASSERT_EQ(bac.Calculate(), 1);
    const double peak = bac.rBacMax;
    const double wrAct = bac.rWrAct[1];
    bac.iBacMode = 1;
    bac.rWr[1] = 0.5;
    bac.w16Tabs[2] = 7;
    bac.rSpecGrav[0] = 1.0;
    bac.rDel60[0] = 3.0;
    bac.rTBWCoeff[4] = 9.0;
    bac.rWrDeltaTBW[0] = 0.5;
    bac.rBloodWater = 0.5;
    bac.SetDefaults();
    EXPECT_EQ(bac.iBacMode, 0);
    EXPECT_EQ(bac.rWr[1], 0.73);
    EXPECT_EQ(bac.w16Tabs[2], 90);
    EXPECT_EQ(bac.rSpecGrav[0], 0.8327114999999999);
    EXPECT_EQ(bac.rDel60[0], 1.1);
    EXPECT_EQ(bac.rTBWCoeff[4], 0.203);
    EXPECT_EQ(bac.rWrDeltaTBW[0], 0.042);
    EXPECT_EQ(bac.rBloodWater, 0.8);
    EXPECT_EQ(bac.rBacMax, peak);
    EXPECT_EQ(bac.rWrAct[1], wrAct);
    EXPECT_EQ(bac.rAlcVol, 50.0);
    EXPECT_EQ(bac.iSex, 0);
}

TEST(Cbac, BasisSelectsSpecificGravity) {
    struct Case {
        int32_t mode;
        int index;
    };
    // Any basis other than 0 is shown as "w/w", so it takes the g/kg factor.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{-1, 1}, Case{1000, 1}}) {
        Cbac bac(16);
        bac.iBacMode = c.mode;
        bac.SetFactors(62.0, 1.72, 35, c.mode % 2);
        EXPECT_EQ(bac.rSpecGravAct, bac.rSpecGrav[c.index]) << "iBacMode " << c.mode;
    }
}

TEST(Cbac, CalculationAllocatesNothing) {
    Cbac bac(256);
    AllocationCounter counter;
    DefaultCase(bac, 0, 0);
    const int32_t result = bac.Calculate();
    bac.SetDefaults();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(counter.Count(), 0);
}

TEST(CbacDeathTest, FailedAllocationEndsProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The message has no line end; the regex must match the whole of stderr.
    EXPECT_EXIT(Cbac bac(-1), testing::ExitedWithCode(1),
                "^ERROR allocating memory for class Cbac, exit \\(1\\)$");
}

// ---------------------------------------------------------------- refusals

// Every field of the object, curves included, compared bit for bit.
std::vector<unsigned char> State(const Cbac& bac) {
    std::vector<unsigned char> bytes;
    const auto add = [&](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        bytes.insert(bytes.end(), b, b + n);
    };
    add(&bac.iBacMode, sizeof bac.iBacMode);
    add(&bac.iNumPoints, sizeof bac.iNumPoints);
    add(&bac.rBacMax, sizeof bac.rBacMax);
    add(&bac.rBacMean, sizeof bac.rBacMean);
    add(&bac.rBacMin, sizeof bac.rBacMin);
    add(&bac.w16Delay, sizeof bac.w16Delay);
    add(bac.rWrAct, sizeof bac.rWrAct);
    add(bac.rWr, sizeof bac.rWr);
    add(&bac.iSex, sizeof bac.iSex);
    add(&bac.w16DrinkTime, sizeof bac.w16DrinkTime);
    add(&bac.rMass, sizeof bac.rMass);
    add(&bac.rAlcVol, sizeof bac.rAlcVol);
    add(&bac.iMeal, sizeof bac.iMeal);
    add(bac.w16Tabs, sizeof bac.w16Tabs);
    add(bac.rSpecGrav, sizeof bac.rSpecGrav);
    add(&bac.rSpecGravAct, sizeof bac.rSpecGravAct);
    add(bac.rDel60, sizeof bac.rDel60);
    add(bac.rWrDeltaTBW, sizeof bac.rWrDeltaTBW);
    add(bac.rTBWCoeff, sizeof bac.rTBWCoeff);
    add(&bac.rBloodWater, sizeof bac.rBloodWater);
    const size_t n = static_cast<size_t>(bac.iNumPoints) * sizeof(double);
    add(bac.rCurveMax, n);
    add(bac.rCurveMean, n);
    add(bac.rCurveMin, n);
    add(bac.rCurveTime, n);
    return bytes;
}

struct Refusal {
    const char* name;
    std::function<void(Cbac&)> spoil; // runs after a valid calculation, before Calculate
};

class Refused : public testing::TestWithParam<Refusal> {};

TEST_P(Refused, ReturnsZeroAndChangesNothing) {
    Cbac bac(256);
    DefaultCase(bac, 0, 0);
    ASSERT_EQ(bac.Calculate(), 1);
    // A second person with other results, so that a partial write would show.
    bac.SetPerson(80.0, 0, 2, 90);
    bac.AddDrink(0.5, 40.0);
    bac.SetFactors(80.0, 1.80, 50, 0);
    GetParam().spoil(bac);
    const auto before = State(bac);
    EXPECT_EQ(bac.Calculate(), 0);
    EXPECT_TRUE(State(bac) == before);
}

// Sets the person's factors in effect directly (after SetFactors).
std::function<void(Cbac&)> Factor(int k, double value) {
    return [k, value](Cbac& bac) { bac.rWrAct[k] = value; };
}

INSTANTIATE_TEST_SUITE_P(
    Cbac, Refused,
    testing::Values(
        Refusal{"SexNotSet", [](Cbac& b) { b.iSex = 2; }},
        Refusal{"SexNegative", [](Cbac& b) { b.iSex = -1; }},
        Refusal{"SexThree", [](Cbac& b) { b.iSex = 3; }},
        Refusal{"NoMealSelected", [](Cbac& b) { b.iMeal = -1; }},
        Refusal{"MealBeyondTable", [](Cbac& b) { b.iMeal = 4; }},
        // A normal meal of 65446 minutes plus 90 wraps the 16-bit delay to 0.
        Refusal{"DelayWrapsToZero",
                [](Cbac& b) {
                    b.w16Tabs[2] = 65446;
                    b.w16DrinkTime = 90;
                }},
        Refusal{"DelayZero",
                [](Cbac& b) {
                    b.w16Tabs[2] = 0;
                    b.w16DrinkTime = 0;
                }},
        Refusal{"MassZero", [](Cbac& b) { b.rMass = 0.0; }},
        Refusal{"MassNegative", [](Cbac& b) { b.rMass = -80.0; }},
        Refusal{"MassNaN", [](Cbac& b) { b.rMass = kNaN; }},
        Refusal{"MassInfinite", [](Cbac& b) { b.rMass = kInf; }}, Refusal{"LowFactorZero", Factor(0, 0.0)},
        Refusal{"MeanFactorNegative", Factor(1, -0.7)}, Refusal{"HighFactorInfinite", Factor(2, kInf)},
        Refusal{"MeanFactorNaN", Factor(1, kNaN)},
        Refusal{"FemaleFactorZero",
                [](Cbac& b) {
                    b.iSex = 1;
                    b.rWrAct[4] = 0.0;
                }},
        Refusal{"SpecificGravityZero", [](Cbac& b) { b.rSpecGravAct = 0.0; }},
        Refusal{"SpecificGravityNaN", [](Cbac& b) { b.rSpecGravAct = kNaN; }},
        Refusal{"UpperEliminationZero", [](Cbac& b) { b.rDel60[0] = 0.0; }},
        Refusal{"UpperEliminationNegative", [](Cbac& b) { b.rDel60[0] = -1.1; }},
        Refusal{"UpperEliminationInfinite", [](Cbac& b) { b.rDel60[0] = kInf; }},
        Refusal{"MiddleEliminationNaN", [](Cbac& b) { b.rDel60[1] = kNaN; }},
        Refusal{"AlcoholInfinite", [](Cbac& b) { b.rAlcVol = kInf; }},
        // No alcohol, or a negative amount, gives no curve (the time axis would stand still or fall).
        Refusal{"NoAlcohol", [](Cbac& b) { b.rAlcVol = 0.0; }},
        Refusal{"NegativeAlcohol", [](Cbac& b) { b.rAlcVol = -5.0; }},
        // Blood water 0 from a parameter file: the individual factors become infinite.
        Refusal{"BloodWaterZero",
                [](Cbac& b) {
                    b.rBloodWater = 0.0;
                    b.SetFactors(80.0, 1.80, 50, 0);
                }},
        // Negative water and a negative blood-water fraction give a positive factor: refused anyway.
        Refusal{"TotalBodyWaterNegative",
                [](Cbac& b) {
                    b.rTBWCoeff[0] = -200.0;
                    b.rBloodWater = -0.8;
                    b.SetFactors(80.0, 1.80, 50, 0);
                }},
        Refusal{"TotalBodyWaterZero",
                [](Cbac& b) {
                    b.rTBWCoeff[0] = 0.0;
                    b.rTBWCoeff[1] = 0.0;
                    b.rTBWCoeff[2] = 0.0;
                    b.rTBWCoeff[3] = 0.0;
                    b.SetFactors(80.0, 1.80, 50, 0);
                }},
        // Finite inputs whose products overflow would end in infinite curve points.
        Refusal{"ProductsOverflow",
                [](Cbac& b) {
                    b.rMass = 1e300;
                    b.rWrAct[0] = b.rWrAct[1] = b.rWrAct[2] = 1e10;
                }},
        Refusal{"TimeAxisOverflows", [](Cbac& b) { b.rAlcVol = 1e306; }},
        // Every elimination rate, not only the upper curve's, must be a finite number above zero.
        Refusal{"MiddleEliminationNegative", [](Cbac& b) { b.rDel60[1] = -1.5; }},
        Refusal{"LowerEliminationZero", [](Cbac& b) { b.rDel60[2] = 0.0; }},
        Refusal{"LowerEliminationInfinite", [](Cbac& b) { b.rDel60[2] = kInf; }},
        // Factors 0.5, 1e307, 0.9: the spread overflows to infinity on its way to the label.
        Refusal{"FactorSpreadOverflows",
                [](Cbac& b) {
                    b.rWrAct[0] = 0.5;
                    b.rWrAct[1] = 1e307;
                    b.rWrAct[2] = 0.9;
                }},
        // Equal factors and rates in reverse order: the middle peak would lie above the upper one.
        Refusal{"PeaksOutOfOrder",
                [](Cbac& b) {
                    b.rWrAct[0] = b.rWrAct[1] = b.rWrAct[2] = 0.7;
                    b.rDel60[0] = 1.9;
                    b.rDel60[1] = 1.5;
                    b.rDel60[2] = 1.1;
                }}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(Cbac, FreshObjectRefusesAndKeepsDelay) {
    Cbac bac(256);
    bac.w16Delay = 77;
    EXPECT_EQ(bac.Calculate(), 0);
    EXPECT_EQ(bac.w16Delay, 77);
}

TEST(Cbac, WaterOfOtherSexDoesNotMatter) {
    Cbac bac(256);
    bac.rTBWCoeff[4] = -100.0; // female water below zero, the person is a man
    DefaultCase(bac, 0, 0);
    EXPECT_EQ(bac.Calculate(), 1);
    // Back to the general mode: the factors come from rWr again and a woman computes.
    bac.SetPerson(62.0, 1, 1, 60);
    bac.AddDrink(1.0, 5.0);
    bac.SetFactors(62.0, 1.72, 35, 1);
    EXPECT_EQ(bac.Calculate(), 1);
}

} // namespace
