// Times at which the three curves cross the legal levels, from the curves' two straight pieces.

#include "engine/bac.h"
#include "engine/limit_times.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr double kNever = -1; // marks an expected empty time in the tables below

// The default case of the window: 62 kg, 1.72 m, 35 years, small meal, 60 minutes, 1 l at 5 %.
void DefaultCase(Cbac& bac, int32_t sex, int32_t generalMode) {
    bac.SetPerson(62.0, sex, 1, 60);
    bac.AddDrink(1.0, 5.0);
    bac.SetFactors(62.0, 1.72, 35, generalMode);
}

void ExpectTime(const std::optional<double>& actual, double expected, const std::string& what) {
    if (expected == kNever) {
        EXPECT_FALSE(actual.has_value()) << what << " is " << actual.value_or(0);
    } else {
        ASSERT_TRUE(actual.has_value()) << what;
        EXPECT_NEAR(*actual, expected, 5e-4) << what;
    }
}

struct DefaultManRow {
    double level;
    double above[3]; // upper, middle, lower; minutes since drinking began
    double below[3];
};

// The default man in the individual mode. His curves are in g/l (peaks 0.63751, 0.52150, 0.40839
// per mille at 120 minutes); the legal levels are per mille by weight, so the times come from the
// same curves on g/kg: peaks 0.59281, 0.47867, 0.36729; elimination 0.11, 0.15, 0.19 per mille per
// hour. On g/kg the middle curve stays below 0,5 (in g/l it was above it from 115 to 129 minutes).
const DefaultManRow kDefaultMan[] = {
    {0.0, {0, 0, 0}, {443.3507, 311.4687, 235.9850}},
    {0.3, {60.7278, 75.2081, 98.0163}, {279.7144, 191.4687, 141.2481}},
    {0.5, {101.2129, kNever, kNever}, {170.6235, kNever, kNever}},
    {0.8, {kNever, kNever, kNever}, {kNever, kNever, kNever}},
    {1.1, {kNever, kNever, kNever}, {kNever, kNever, kNever}},
    {1.6, {kNever, kNever, kNever}, {kNever, kNever, kNever}},
};

// The same person and drinks computed on g/kg (iBacMode 1).
void DefaultCaseByWeight(Cbac& bac, int32_t sex, int32_t generalMode) {
    bac.iBacMode = 1;
    DefaultCase(bac, sex, generalMode);
}

TEST(LimitTimes, DefaultManEveryLevelAndCurve) {
    Cbac bac(256);
    DefaultCase(bac, 0, 0);
    ASSERT_EQ(bac.Calculate(), 1);
    const LimitTimeTable table = LimitTimes(bac);
    for (std::size_t i = 0; i < kLimitLevelCount; ++i) {
        const DefaultManRow& row = kDefaultMan[i];
        EXPECT_EQ(table[i].perMille, row.level);
        for (int k = 0; k < 3; ++k) {
            const std::string what = "level " + std::to_string(row.level) + " curve " + std::to_string(k);
            ExpectTime(table[i].curves[k].aboveFrom, row.above[k], what + " above");
            ExpectTime(table[i].curves[k].belowFrom, row.below[k], what + " below");
        }
    }
    // The upper curve on g/kg is sober exactly where the engine ends that calculation's time axis:
    // N x dt.
    Cbac weight(256);
    DefaultCaseByWeight(weight, 0, 0);
    ASSERT_EQ(weight.Calculate(), 1);
    EXPECT_NEAR(*table[0].curves[0].belowFrom, weight.rCurveTime[255] * 256.0 / 255.0, 1e-9);
}

struct EngineCase {
    const char* name;
    int32_t sex;
    int32_t generalMode;
};

class LimitTimesAgainstCurves : public testing::TestWithParam<EngineCase> {};

// Every time lies where the curve's formula meets the level, and every sampled point of the engine
// is above the level exactly between the two times.
// The times are those of the curves on g/kg whatever basis the calculation used: the g/l
// calculation gives the very times of the g/kg one.
TEST_P(LimitTimesAgainstCurves, CrossingsMatchFormulaAndSampledPoints) {
    Cbac perLitre(256);
    DefaultCase(perLitre, GetParam().sex, GetParam().generalMode);
    ASSERT_EQ(perLitre.Calculate(), 1);
    Cbac bac(256);
    DefaultCaseByWeight(bac, GetParam().sex, GetParam().generalMode);
    ASSERT_EQ(bac.Calculate(), 1);
    const LimitTimeTable table = LimitTimes(bac);
    const LimitTimeTable fromPerLitre = LimitTimes(perLitre);
    for (std::size_t i = 0; i < kLimitLevelCount; ++i) {
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(fromPerLitre[i].curves[k].aboveFrom, table[i].curves[k].aboveFrom) << i << " " << k;
            EXPECT_EQ(fromPerLitre[i].curves[k].belowFrom, table[i].curves[k].belowFrom) << i << " " << k;
        }
    }
    const double* curves[3] = {bac.rCurveMax, bac.rCurveMean, bac.rCurveMin};
    for (const LevelLimitTimes& level : table) {
        for (int k = 0; k < 3; ++k) {
            const CurveLimitTimes& times = level.curves[k];
            const std::string what =
                "level " + std::to_string(level.perMille) + " curve " + std::to_string(k);
            ASSERT_EQ(times.aboveFrom.has_value(), times.belowFrom.has_value()) << what;
            if (times.aboveFrom) {
                EXPECT_NEAR(ConcentrationAt(bac, k, *times.aboveFrom), level.perMille, 1e-12) << what;
                EXPECT_NEAR(ConcentrationAt(bac, k, *times.belowFrom), level.perMille, 1e-12) << what;
                EXPECT_LT(*times.aboveFrom, *times.belowFrom) << what;
            }
            for (int j = 0; j < bac.iNumPoints; ++j) {
                const double t = bac.rCurveTime[j];
                const double value = curves[k][j];
                if (std::fabs(value - level.perMille) < 1e-9) {
                    continue; // on the level itself: either answer is right
                }
                const bool between = times.aboveFrom && t > *times.aboveFrom && t < *times.belowFrom;
                EXPECT_EQ(value > level.perMille, between) << what << " point " << j << " at " << t;
            }
        }
    }
}

// The formula the readout uses gives the engine's points.
TEST_P(LimitTimesAgainstCurves, ConcentrationAtEqualsEveryPoint) {
    Cbac bac(256);
    DefaultCase(bac, GetParam().sex, GetParam().generalMode);
    ASSERT_EQ(bac.Calculate(), 1);
    const double* curves[3] = {bac.rCurveMax, bac.rCurveMean, bac.rCurveMin};
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j < bac.iNumPoints; ++j) {
            EXPECT_NEAR(ConcentrationAt(bac, k, bac.rCurveTime[j]), curves[k][j], 1e-12)
                << "curve " << k << " point " << j;
        }
        EXPECT_DOUBLE_EQ(ConcentrationAt(bac, k, bac.w16Delay), (k == 0   ? bac.rBacMax
                                                                 : k == 1 ? bac.rBacMean
                                                                          : bac.rBacMin));
    }
    EXPECT_EQ(ConcentrationAt(bac, 0, -5.0), 0.0);
    EXPECT_EQ(ConcentrationAt(bac, 3, 60.0), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LimitTimesAgainstCurves,
                         testing::Values(EngineCase{"manIndividual", 0, 0}, EngineCase{"manGeneral", 0, 1},
                                         EngineCase{"womanGeneral", 1, 1}),
                         [](const testing::TestParamInfo<EngineCase>& info) {
                             return std::string(info.param.name);
                         });

struct PieceCase {
    const char* name;
    double peak;  // per mille
    double delay; // minutes
    double del60; // 0.1 per mille per hour
    double level;
    double above; // kNever: empty
    double below;
    bool exact = false; // round figures must come out exactly, so that a whole minute stays one
};

class CurvePieces : public testing::TestWithParam<PieceCase> {};

TEST_P(CurvePieces, TimesFromTheTwoStraightPieces) {
    const PieceCase& c = GetParam();
    const CurveLimitTimes times = CurveLimitTimesFor(c.peak, c.delay, c.del60, c.level);
    ExpectTime(times.aboveFrom, c.above, "above");
    ExpectTime(times.belowFrom, c.below, "below");
    if (c.exact) {
        EXPECT_EQ(*times.belowFrom, c.below);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurvePieces,
    testing::Values(
        // The middle curve of the default man: 0.5215 at 120 minutes, 0.15 per mille per hour.
        PieceCase{"middleBelowHalf", 0.5215, 120, 1.5, 0.5, 115.0527, 128.6},
        PieceCase{"middleSober", 0.5215, 120, 1.5, 0.0, 0, 328.6},
        PieceCase{"roundSoberTime", 0.5, 120, 1.5, 0.0, 0, 320, true},
        PieceCase{"roundLevelTime", 1.0, 60, 2.0, 0.5, 30, 210, true},
        // A peak exactly at the level never goes above it.
        PieceCase{"peakOnTheLevel", 0.5, 120, 1.5, 0.5, kNever, kNever},
        PieceCase{"peakBelowTheLevel", 0.49, 120, 1.5, 0.5, kNever, kNever},
        // A curve that stays at 0 is never above 0: no sober time either.
        PieceCase{"flatZero", 0.0, 120, 1.5, 0.0, kNever, kNever},
        // Without elimination the curve never comes down again.
        PieceCase{"noElimination", 0.6, 120, 0.0, 0.5, 100, kNever},
        PieceCase{"negativeElimination", 0.6, 120, -1.0, 0.0, 0, kNever},
        PieceCase{"eliminationTooSlowToFinish", 0.6, 120, 1e-320, 0.0, 0, kNever}),
    [](const testing::TestParamInfo<PieceCase>& info) { return std::string(info.param.name); });

TEST(LimitTimes, CurvesThatStayAtZeroHaveNoTimes) {
    Cbac bac(256);
    bac.SetPerson(62.0, 0, 1, 60);
    bac.AddDrink(0.01, 0.01); // far less than one minute of elimination
    bac.SetFactors(62.0, 1.72, 35, 0);
    ASSERT_EQ(bac.Calculate(), 1);
    ASSERT_EQ(bac.rBacMax, 0.0);
    for (const LevelLimitTimes& level : LimitTimes(bac)) {
        for (const CurveLimitTimes& times : level.curves) {
            EXPECT_FALSE(times.aboveFrom.has_value()) << level.perMille;
            EXPECT_FALSE(times.belowFrom.has_value()) << level.perMille;
        }
    }
    EXPECT_EQ(ConcentrationAt(bac, 0, 60.0), 0.0);
    EXPECT_EQ(ConcentrationAt(bac, 2, 600.0), 0.0);
}

} // namespace
