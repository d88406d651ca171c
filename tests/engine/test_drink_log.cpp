#include "engine/bac.h"
#include "engine/drink_log.h"
#include "engine/limit_times.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The person of the window's default case: 62 kg, 1.72 m, 35 years, small meal (60 minutes).
void Person(Cbac& bac, int32_t sex, int32_t generalMode) {
    bac.SetPerson(62.0, sex, 1, 0);
    bac.SetFactors(62.0, 1.72, 35, generalMode);
}

struct Equivalence {
    const char* name;
    int32_t sex;
    int32_t generalMode;
    uint16_t drinkTime;
    double litres, percent;
};

class OneDrinkIsCalculate : public testing::TestWithParam<Equivalence> {};

// One drink from 0 over the drinking period is the window's single period, point for point.
TEST_P(OneDrinkIsCalculate, SameCurvesPeaksAndAxis) {
    const Equivalence& c = GetParam();
    Cbac bac(256);
    bac.SetPerson(62.0, c.sex, 1, c.drinkTime);
    bac.AddDrink(c.litres, c.percent);
    bac.SetFactors(62.0, 1.72, 35, c.generalMode);
    ASSERT_EQ(bac.Calculate(), 1);
    const LogDrink drink{0.0, static_cast<double>(c.drinkTime), c.litres, c.percent};
    const DrinkLogResult log = ComputeDrinkLog(bac, {&drink, 1});
    ASSERT_EQ(log.check.status, DrinkLogStatus::Computed);
    const double peaks[3] = {bac.rBacMax, bac.rBacMean, bac.rBacMin};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(log.curves[k].peak, peaks[k], 1e-12) << k;
        if (peaks[k] > 0.0) {
            EXPECT_NEAR(log.curves[k].peakMinute, bac.w16Delay, 1e-12) << k;
        }
    }
    EXPECT_EQ(log.uptakeEnd, bac.w16Delay);
    std::vector<double> time(256), upper(256), middle(256), lower(256);
    SampleDrinkLog(log, 256, time.data(), upper.data(), middle.data(), lower.data());
    for (int j = 0; j < 256; ++j) {
        EXPECT_NEAR(time[j], bac.rCurveTime[j], 1e-12) << j;
        EXPECT_NEAR(upper[j], bac.rCurveMax[j], 1e-12) << j;
        EXPECT_NEAR(middle[j], bac.rCurveMean[j], 1e-12) << j;
        EXPECT_NEAR(lower[j], bac.rCurveMin[j], 1e-12) << j;
    }
    // The limit times of the single period, at every level.
    const LimitTimeTable single = LimitTimes(bac);
    const LimitTimeTable fromLog = DrinkLogLimitTimes(log);
    for (std::size_t i = 0; i < kLimitLevelCount; ++i) {
        for (std::size_t k = 0; k < 3; ++k) {
            const CurveLimitTimes& a = single[i].curves[k];
            const CurveLimitTimes& b = fromLog[i].curves[k];
            ASSERT_EQ(a.aboveFrom.has_value(), b.aboveFrom.has_value()) << i << " " << k;
            ASSERT_EQ(a.belowFrom.has_value(), b.belowFrom.has_value()) << i << " " << k;
            if (a.aboveFrom) {
                EXPECT_NEAR(*a.aboveFrom, *b.aboveFrom, 1e-9) << i << " " << k;
                EXPECT_NEAR(*a.belowFrom, *b.belowFrom, 1e-9) << i << " " << k;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, OneDrinkIsCalculate,
                         testing::Values(Equivalence{"IndividualMan", 0, 0, 60, 1.0, 5.0},
                                         Equivalence{"GeneralMan", 0, 1, 60, 1.0, 5.0},
                                         Equivalence{"GeneralWoman", 1, 1, 60, 1.0, 5.0},
                                         Equivalence{"LowerCurveNeverRises", 0, 1, 600, 2.0, 4.0},
                                         Equivalence{"LongEvening", 1, 0, 480, 3.0, 5.0}),
                         [](const testing::TestParamInfo<Equivalence>& info) {
                             return std::string(info.param.name);
                         });

// Two rounds with a sober afternoon between: the second round starts from 0 and is the first
// round's curve again, moved by its begin, however long the gap.
TEST(DrinkLog, SoberGapDoesNotEatIntoSecondRound) {
    Cbac bac(256);
    Person(bac, 0, 1);
    const LogDrink one{0.0, 30.0, 0.5, 5.0};
    const DrinkLogResult alone = ComputeDrinkLog(bac, {&one, 1});
    ASSERT_EQ(alone.check.status, DrinkLogStatus::Computed);
    const double soberAt = alone.curves[0].nodes.back().minute;
    for (double gap : {1.0, 300.0}) {
        const double second = soberAt + gap;
        const LogDrink rounds[2] = {one, {second, second + 30.0, 0.5, 5.0}};
        const DrinkLogResult log = ComputeDrinkLog(bac, rounds);
        ASSERT_EQ(log.check.status, DrinkLogStatus::Computed);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(log.curves[k].peak, alone.curves[k].peak, 1e-12);
            // Equal peaks up to rounding: the minute is one round's or the other's.
            const double minute = log.curves[k].peakMinute;
            EXPECT_TRUE(std::fabs(minute - alone.curves[k].peakMinute) < 1e-9 ||
                        std::fabs(minute - second - alone.curves[k].peakMinute) < 1e-9)
                << minute;
            for (double t : {10.0, 90.0, 200.0}) {
                EXPECT_NEAR(DrinkLogConcentrationAt(log, k, second + t), DrinkLogConcentrationAt(alone, k, t),
                            1e-12);
            }
            EXPECT_EQ(DrinkLogConcentrationAt(log, k, second), 0.0);
        }
        EXPECT_NEAR(log.endMinute, second + alone.endMinute, 1e-9);
        // Over 0.0 from the first sip, back at 0 only after the second round.
        const CurveLimitTimes sober = DrinkLogCurveLimitTimes(log.curves[0], 0.0);
        EXPECT_EQ(*sober.aboveFrom, 0.0);
        EXPECT_NEAR(*sober.belowFrom, second + alone.endMinute, 1e-9);
    }
}

// Too little to outpace the elimination on any curve: all zero, and the axis ends with the uptake.
TEST(DrinkLog, NoRiseEndsTheAxisWithTheUptake) {
    Cbac bac(256);
    Person(bac, 0, 1);
    const LogDrink sip{0.0, 600.0, 0.5, 2.0};
    const DrinkLogResult log = ComputeDrinkLog(bac, {&sip, 1});
    ASSERT_EQ(log.check.status, DrinkLogStatus::Computed);
    EXPECT_EQ(log.endMinute, 660.0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(log.curves[k].peak, 0.0);
        EXPECT_FALSE(DrinkLogLimitTimes(log)[0].curves[k].aboveFrom);
    }
}

// A second drink while the first is still in the blood adds up; each curve's own peak and minute.
TEST(DrinkLog, OverlappingDrinksAddAndPeaksAreExactCorners) {
    Cbac bac(256);
    Person(bac, 0, 1);
    const LogDrink drinks[3] = {{0, 60, 0.5, 5.0}, {120, 120, 0.2, 12.0}, {270, 270, 0.02, 40.0}};
    const DrinkLogResult log = ComputeDrinkLog(bac, drinks);
    ASSERT_EQ(log.check.status, DrinkLogStatus::Computed);
    EXPECT_EQ(log.uptakeEnd, 330.0);
    // By hand for the upper curve: 25 + 24 + 8 ml, r 0.663, g 0.8327115, 0.11 per mille per hour.
    const double perMl = bac.rSpecGravAct / (0.663 * 62.0);
    const double at180 = (25.0 + 24.0) * perMl - 1.1 * 180.0 / 600.0;
    EXPECT_NEAR(DrinkLogConcentrationAt(log, 0, 180.0), at180, 1e-12);
    for (int k = 0; k < 3; ++k) {
        const DrinkLogCurve& c = log.curves[k];
        double sampledMax = 0.0;
        for (double t = 0.0; t < log.endMinute; t += 0.25) {
            sampledMax = std::max(sampledMax, DrinkLogConcentrationAt(log, k, t));
        }
        EXPECT_LE(sampledMax, c.peak);
        EXPECT_NEAR(sampledMax, c.peak, 1e-3);
        EXPECT_EQ(DrinkLogConcentrationAt(log, k, c.peakMinute), c.peak);
    }
    EXPECT_EQ(log.curves[0].peakMinute, 180.0);
}

// Minutes beyond 1440 are the next day: a drink at 23:30 after one at 20:00 the evening before.
TEST(DrinkLog, DrinkAcrossMidnightCountsOn) {
    Cbac bac(256);
    Person(bac, 1, 1);
    const LogDrink late{0.0, 60.0, 0.33, 4.8};
    const LogDrink drinks[2] = {{0.0, 0.0, 0.02, 40.0}, {1410.0, 1470.0, 0.33, 4.8}};
    const DrinkLogResult log = ComputeDrinkLog(bac, drinks);
    const DrinkLogResult alone = ComputeDrinkLog(bac, {&late, 1});
    ASSERT_EQ(log.check.status, DrinkLogStatus::Computed);
    EXPECT_EQ(log.uptakeEnd, 1470.0 + 60.0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(log.curves[k].peak, alone.curves[k].peak, 1e-12);
        if (alone.curves[k].peak > 0.0) {
            EXPECT_NEAR(log.curves[k].peakMinute, 1410.0 + alone.curves[k].peakMinute, 1e-9);
        }
    }
    // The limit times are taken on g/kg, the legal levels' basis.
    const LimitTimeTable table = DrinkLogLimitTimes(log);
    EXPECT_NEAR(*table[0].curves[0].belowFrom, 1410.0 + ComputeDrinkLog(bac, {&late, 1}, true).endMinute,
                1e-9);
    EXPECT_EQ(*table[0].curves[0].aboveFrom, 0.0);
}

// Curves in g/l carry their twins on g/kg, and the limit times come from those; curves already on
// g/kg need none.
TEST(DrinkLog, LimitTimesOnTheWeightBasis) {
    Cbac bac(256);
    Person(bac, 0, 0);
    const LogDrink drinks[2] = {{0, 45, 0.5, 5.0}, {90, 150, 0.5, 5.0}};
    const DrinkLogResult log = ComputeDrinkLog(bac, drinks);
    const DrinkLogResult weight = ComputeDrinkLog(bac, drinks, true);
    ASSERT_TRUE(log.limitCurves);
    EXPECT_FALSE(weight.limitCurves);
    for (int k = 0; k < 3; ++k) {
        // 0,7893 g/ml against 0,8327 g/ml: the g/kg curve is lower.
        EXPECT_LT(weight.curves[k].peak, log.curves[k].peak) << k;
        EXPECT_EQ((*log.limitCurves)[k].peak, weight.curves[k].peak) << k;
    }
    const LimitTimeTable fromLog = DrinkLogLimitTimes(log);
    const LimitTimeTable fromWeight = DrinkLogLimitTimes(weight);
    for (std::size_t i = 0; i < kLimitLevelCount; ++i)
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(fromLog[i].curves[k].aboveFrom, fromWeight[i].curves[k].aboveFrom);
            EXPECT_EQ(fromLog[i].curves[k].belowFrom, fromWeight[i].curves[k].belowFrom);
        }
}

// The deficit takes its share off each curve: the same as drinking (1 - RD) as much.
TEST(DrinkLog, DeficitScalesEachCurvesEthanol) {
    Cbac bac(256);
    Person(bac, 0, 0);
    bac.rResorpDef[0] = 0.1;
    bac.rResorpDef[1] = 0.2;
    bac.rResorpDef[2] = 0.3;
    const LogDrink drinks[2] = {{0, 45, 0.5, 5.0}, {90, 150, 0.5, 5.0}};
    const DrinkLogResult log = ComputeDrinkLog(bac, drinks);
    ASSERT_EQ(log.check.status, DrinkLogStatus::Computed);
    Cbac plain(256);
    Person(plain, 0, 0);
    for (int k = 0; k < 3; ++k) {
        const double kept = 1.0 - bac.rResorpDef[k];
        const LogDrink less[2] = {{0, 45, 0.5, 5.0 * kept}, {90, 150, 0.5, 5.0 * kept}};
        const DrinkLogResult reference = ComputeDrinkLog(plain, less);
        EXPECT_NEAR(log.curves[k].peak, reference.curves[k].peak, 1e-12) << k;
        EXPECT_NEAR(log.curves[k].peakMinute, reference.curves[k].peakMinute, 1e-9) << k;
        EXPECT_DOUBLE_EQ(log.deficit[k], bac.rResorpDef[k]);
    }
}

// A published case: 80 kg man, nine half-litres of beer (5 %) from 19:30 to 23:00, 0.15 per mille
// per hour, the middle curve's 20 % deficit: about 1.9 per mille at midnight.
TEST(DrinkLog, PublishedEveningWithDeficit) {
    Cbac bac(256);
    bac.rDel60[1] = 1.5;
    bac.rResorpDef[0] = 0.1; // as the check box sets it: 10 / 20 / 30 %
    bac.rResorpDef[1] = 0.2;
    bac.rResorpDef[2] = 0.3;
    bac.w16Tabs[1] = 0;
    bac.SetPerson(80.0, 0, 1, 0);
    bac.SetFactors(80.0, 1.80, 40, 1);
    const LogDrink evening{0.0, 210.0, 4.5, 5.0};
    const DrinkLogResult log = ComputeDrinkLog(bac, {&evening, 1});
    ASSERT_EQ(log.check.status, DrinkLogStatus::Computed);
    // 225 ml x 0.8 x 0.8327 / (0.73 x 80) - 0.15 x 4.5 h.
    EXPECT_NEAR(DrinkLogConcentrationAt(log, 1, 270.0), 225.0 * 0.8 * bac.rSpecGravAct / 58.4 - 0.675, 1e-12);
    EXPECT_NEAR(DrinkLogConcentrationAt(log, 1, 270.0), 1.9, 0.05);
}

struct Refusal {
    const char* name;
    std::vector<LogDrink> drinks;
    DrinkLogStatus status;
    int drink;
};

class DrinkLogRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(DrinkLogRefusal, NamesTheReasonAndTheDrink) {
    const Refusal& c = GetParam();
    Cbac bac(256);
    Person(bac, 0, 1);
    const DrinkLogResult log = ComputeDrinkLog(bac, c.drinks);
    EXPECT_EQ(log.check.status, c.status);
    EXPECT_EQ(log.check.drink, c.drink);
    EXPECT_EQ(CheckDrinkLog(c.drinks).status, c.status);
    // Nothing to sample or to read.
    double t = -1.0, u = -1.0, m = -1.0, l = -1.0;
    SampleDrinkLog(log, 1, &t, &u, &m, &l);
    EXPECT_EQ(t, -1.0);
    EXPECT_EQ(DrinkLogConcentrationAt(log, 0, 10.0), 0.0);
    EXPECT_FALSE(DrinkLogLimitTimes(log)[0].curves[0].aboveFrom);
}

const LogDrink kBeer{0, 30, 0.5, 5.0};

std::vector<LogDrink> Many(int count) {
    std::vector<LogDrink> drinks;
    for (int i = 0; i < count; ++i) {
        drinks.push_back({i * 10.0, i * 10.0, 0.02, 40.0});
    }
    return drinks;
}

INSTANTIATE_TEST_SUITE_P(
    EachReason, DrinkLogRefusal,
    testing::Values(
        Refusal{"Empty", {}, DrinkLogStatus::NoDrink, -1},
        Refusal{"FiftyOne", Many(51), DrinkLogStatus::TooManyDrinks, 50},
        Refusal{"NaNLitres", {kBeer, {60, 60, kNaN, 5.0}}, DrinkLogStatus::NotFinite, 1},
        Refusal{"InfiniteEnd", {kBeer, {60, kInf, 0.5, 5.0}}, DrinkLogStatus::NotFinite, 1},
        Refusal{"NaNBegin", {{kNaN, 0, 0.5, 5.0}}, DrinkLogStatus::NotFinite, 0},
        Refusal{"LitresLow", {kBeer, {60, 60, 0.009, 5.0}}, DrinkLogStatus::LitresOutOfRange, 1},
        Refusal{"LitresHigh", {{0, 0, 5.01, 5.0}}, DrinkLogStatus::LitresOutOfRange, 0},
        Refusal{"PercentLow", {kBeer, kBeer, {60, 60, 0.5, 0.0}}, DrinkLogStatus::PercentOutOfRange, 2},
        Refusal{"PercentHigh", {{0, 0, 0.5, 100.5}}, DrinkLogStatus::PercentOutOfRange, 0},
        Refusal{"BeginBeforeStart", {kBeer, {-1, 10, 0.5, 5.0}}, DrinkLogStatus::BeginBeforeStart, 1},
        Refusal{"EndBeforeBegin", {kBeer, {60, 59, 0.5, 5.0}}, DrinkLogStatus::EndBeforeBegin, 1},
        Refusal{"LongerThan48Hours", {kBeer, {2800, 2881, 0.5, 5.0}}, DrinkLogStatus::TooLong, 1}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(DrinkLog, LimitsOfTheRangesAreAccepted) {
    Cbac bac(256);
    Person(bac, 0, 1);
    std::vector<LogDrink> drinks = Many(50);
    drinks[0] = {0, 0, 0.01, 0.01};
    drinks[1] = {10, 10, 5.0, 100.0};
    drinks[49] = {490, 2880, 0.5, 5.0};
    EXPECT_EQ(ComputeDrinkLog(bac, drinks).check.status, DrinkLogStatus::Computed);
}

// Where Calculate refuses the person or the parameters, the log does too.
TEST(DrinkLog, RefusesWhatCalculateRefuses) {
    const auto refuse = [](void (*change)(Cbac&)) {
        Cbac bac(256);
        Person(bac, 0, 1);
        change(bac);
        return ComputeDrinkLog(bac, {&kBeer, 1}).check.status;
    };
    EXPECT_EQ(refuse([](Cbac& b) { b.iSex = 2; }), DrinkLogStatus::ModelRefused);
    EXPECT_EQ(refuse([](Cbac& b) { b.rDel60[1] = 0.0; }), DrinkLogStatus::ModelRefused);
    EXPECT_EQ(refuse([](Cbac& b) { b.rWrAct[2] = kNaN; }), DrinkLogStatus::ModelRefused);
    EXPECT_EQ(refuse([](Cbac& b) { b.rResorpDef[0] = 1.0; }), DrinkLogStatus::ModelRefused);
    // Middle curve above the upper one.
    EXPECT_EQ(refuse([](Cbac& b) { b.rDel60[0] = 3.0; }), DrinkLogStatus::ModelRefused);
}

// "Unter ab" is the last time a curve comes down through the level; "über ab" the first rise.
TEST(DrinkLog, LimitTimesAcrossTwoPeaks) {
    // Nodes of a made-up curve: up to 0.6, down to 0.4, up to 0.7, down to 0.
    DrinkLogCurve curve;
    curve.nodes = {{0, 0}, {60, 0.6}, {120, 0.4}, {180, 0.7}, {460, 0}};
    curve.peak = 0.7;
    curve.peakMinute = 180;
    const CurveLimitTimes half = DrinkLogCurveLimitTimes(curve, 0.5);
    EXPECT_DOUBLE_EQ(*half.aboveFrom, 50.0);
    EXPECT_DOUBLE_EQ(*half.belowFrom, 180.0 + 280.0 * 0.2 / 0.7);
    const CurveLimitTimes high = DrinkLogCurveLimitTimes(curve, 0.6);
    EXPECT_DOUBLE_EQ(*high.aboveFrom, 160.0); // touching 0.6 at 60 is not above it
    EXPECT_FALSE(DrinkLogCurveLimitTimes(curve, 0.7).aboveFrom);
    const CurveLimitTimes sober = DrinkLogCurveLimitTimes(curve, 0.0);
    EXPECT_EQ(*sober.aboveFrom, 0.0);
    EXPECT_EQ(*sober.belowFrom, 460.0);
}

} // namespace
