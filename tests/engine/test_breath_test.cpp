#include <gtest/gtest.h>

#include <vector>

#include "engine/breath_test.h"
#include "engine/limit_times.h"

namespace {

constexpr int Clock(int hour, int minute) {
    return hour * 60 + minute;
}

// The levels of a country as (per mille, mg/l) in hundredths, in table order.
struct Level {
    int perMille;
    int breath;
    bool operator==(const Level&) const = default;
};

std::vector<Level> LimitTableOf(Law law) {
    std::vector<Level> rows;
    for (const CountryLevel& level : CountryLevels(law))
        if (level.limitTable)
            rows.push_back({level.perMille, level.breath});
    return rows;
}

std::vector<Level> BreathLevelsOf(Law law) {
    std::vector<Level> rows;
    for (const CountryLevel& level : CountryLevels(law))
        if (level.breathVerdict)
            rows.push_back({level.perMille, level.breath});
    return rows;
}

// The mg/l levels (hundredths) that `indices` name.
std::vector<int> BreathOf(Law law, const std::vector<std::size_t>& indices) {
    std::vector<int> values;
    for (const std::size_t i : indices)
        values.push_back(CountryLevels(law)[i].breath);
    return values;
}

BreathInput Input(Law law, std::vector<int> singles, int time = Clock(22, 40)) {
    BreathInput input;
    input.law = law;
    input.time = time;
    input.singles = std::move(singles);
    return input;
}

} // namespace

// Each country's levels as its law sets them: § 24a, § 24c StVG; § 5, § 99 StVO, FSG;
// SR 741.13 Art. 1 and 2, Art. 2a VRV.
TEST(CountryLevels, EachCountryHoldsTheLevelsOfItsLaw) {
    const struct {
        Law law;
        std::vector<Level> limitTable;
        std::vector<Level> breathVerdicts;
    } cases[] = {
        {Law::Germany,
         {{0, 0}, {30, 0}, {50, 25}, {80, 40}, {110, 0}, {160, 0}},
         {{20, 10}, {50, 25}, {80, 40}}},
        {Law::Austria,
         {{0, 0}, {10, 5}, {50, 25}, {80, 40}, {120, 60}, {160, 80}},
         {{10, 5}, {50, 25}, {80, 40}, {120, 60}, {160, 80}}},
        {Law::Switzerland, {{0, 0}, {10, 5}, {50, 25}, {80, 40}}, {{10, 5}, {50, 25}, {80, 40}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LimitTableOf(c.law), c.limitTable) << LawCode(c.law);
        EXPECT_EQ(BreathLevelsOf(c.law), c.breathVerdicts) << LawCode(c.law);
        // Austria's breath levels are its blood levels halved (§ 5 Abs. 1 StVO).
        if (c.law == Law::Austria) {
            for (const Level& level : c.breathVerdicts)
                EXPECT_EQ(level.breath * 2, level.perMille);
        }
    }
}

TEST(CountryLevels, GermanLimitTableIsTheOneTheLimitTimesAlwaysHad) {
    const LimitTimeTable table = EmptyLimitTimes(Law::Germany);
    ASSERT_EQ(table.size(), kLimitLevelCount);
    for (std::size_t i = 0; i < kLimitLevelCount; ++i) {
        EXPECT_EQ(table[i].perMille, kLimitLevels[i]);
        EXPECT_FALSE(table[i].breath); // no breath column under German law
    }
    const LimitTimeTable austria = EmptyLimitTimes(Law::Austria);
    ASSERT_EQ(austria.size(), 6U);
    EXPECT_EQ(austria[2].perMille, 0.5);
    EXPECT_EQ(austria[2].breath, 0.25);
}

TEST(CountryLevels, CodesReadBackAndOthersAreNone) {
    for (const Law law : {Law::Germany, Law::Austria, Law::Switzerland})
        EXPECT_EQ(LawFromCode(LawCode(law)), law);
    EXPECT_EQ(LawFromCode(" AT "), Law::Austria);
    for (const char* other : {"", "fr", "deu", "d e", "0"})
        EXPECT_FALSE(LawFromCode(other)) << other;
}

// Germany: the mean of the single values cut to two decimals, never rounded up (BayObLG 2 ObOWi
// 598/99), held against 0,10 / 0,25 / 0,40 mg/l.
TEST(GermanBreath, MeanIsCutAndHeldAgainstTheLevelsAtTheirBoundaries) {
    const struct {
        std::vector<int> singles;
        int used;
        std::vector<int> reached;
    } cases[] = {
        {{249, 252}, 25, {10, 25}}, // 0,2505 -> 0,25
        {{249, 250}, 24, {10}},     // 0,2495 -> 0,24, not rounded up to 0,25
        {{250, 250}, 25, {10, 25}},
        {{399, 400}, 39, {10, 25}},
        {{400, 401}, 40, {10, 25, 40}},
        {{100, 99}, 9, {}}, // 0,0995 -> 0,09: below the novice drivers' 0,1 mg/l
        {{100}, 10, {10}},
        {{0}, 0, {}},
        {{3000, 3000}, 300, {10, 25, 40}},
    };
    for (const auto& c : cases) {
        const BreathResult r = EvaluateBreath(Input(Law::Germany, c.singles));
        EXPECT_EQ(r.used, c.used) << c.singles[0];
        EXPECT_EQ(BreathOf(Law::Germany, r.reached), c.reached) << c.singles[0];
        EXPECT_FALSE(r.backCalc);         // no back-calculation of a breath value (BGHSt 46, 358)
        EXPECT_EQ(r.bloodThousandths, 0); // and no conversion into per mille
    }
}

// The 20 minutes since the last drink and the 10-minute control time (OLG Stuttgart 4 Ss 369/10).
TEST(GermanBreath, WaitingAndControlTimeAreCheckedWhereTheEndOfDrinkingIsKnown) {
    const struct {
        int drinkingEnd;
        int test;
        int minutes;
        bool wait;
        bool control;
    } cases[] = {
        {Clock(22, 10), Clock(22, 30), 20, true, true},  {Clock(22, 11), Clock(22, 30), 19, false, true},
        {Clock(22, 20), Clock(22, 30), 10, false, true}, {Clock(22, 21), Clock(22, 30), 9, false, false},
        {Clock(22, 30), Clock(22, 30), 0, false, false}, {Clock(23, 55), Clock(0, 15), 20, true, true},
    };
    for (const auto& c : cases) {
        BreathInput input = Input(Law::Germany, {250, 250}, c.test);
        input.drinkingEnd = c.drinkingEnd;
        ASSERT_FALSE(CheckBreath(input));
        const BreathResult r = EvaluateBreath(input);
        ASSERT_TRUE(r.procedure);
        EXPECT_EQ(r.procedure->minutesSinceDrink, c.minutes);
        EXPECT_EQ(r.procedure->waitMet, c.wait) << c.minutes;
        EXPECT_EQ(r.procedure->controlMet, c.control) << c.minutes;
    }
    EXPECT_FALSE(EvaluateBreath(Input(Law::Germany, {250, 250})).procedure);
}

// Austria: 2 : 1 into per mille (§ 5 Abs. 1 StVO) and back-calculated to the driving by the rules
// of the back-calculation (VwGH 2004/02/0170). By hand: 0,40 and 0,41 mg/l give the mean 0,405,
// twice that 0,810 per mille at 23:30. Driving at 22:30, drinking ended at 21:00: the first two
// hours after it (to 23:00) are not counted for the minimum, so 30 of the 60 minutes are, at
// 0,1 per mille an hour: 0,81 + 0,05 = 0,86 per mille. The maximum: 0,81 + 60 minutes at 0,2 an
// hour + 0,2 = 1,21 per mille. 0,86 reaches 0,1, 0,5 and 0,8 per mille, not 1,2.
TEST(AustrianBreath, ConvertedTwoToOneAndBackCalculatedToTheDriving) {
    BreathInput input = Input(Law::Austria, {400, 410}, Clock(23, 30));
    input.incident = Clock(22, 30);
    input.drinkingEnd = Clock(21, 0);
    ASSERT_FALSE(CheckBreath(input));
    const BreathResult r = EvaluateBreath(input);
    EXPECT_EQ(r.bloodThousandths, 810);
    ASSERT_TRUE(r.backCalc);
    EXPECT_EQ(r.backCalc->interval, 60);
    EXPECT_EQ(r.backCalc->minutesCounted, 30);
    EXPECT_EQ(r.backCalc->minimum, 86);
    EXPECT_EQ(r.backCalc->maximum, 121);
    EXPECT_EQ(BreathOf(Law::Austria, r.bloodReached), (std::vector<int>{5, 25, 40}));
}

TEST(AustrianBreath, WithoutTheDrivingTheValueAtTheTestIsHeldAgainstTheLevels) {
    const struct {
        std::vector<int> singles;
        int blood;
        std::vector<int> reached; // mg/l of the levels the blood value reaches
    } cases[] = {
        {{250}, 500, {5, 25}},  // 0,25 mg/l is 0,50 per mille: at the level
        {{249}, 498, {5}},      // 0,498 per mille: below 0,5
        {{249, 250}, 499, {5}}, // the exact mean 0,2495 twice: 0,499
        {{600, 600}, 1200, {5, 25, 40, 60}},
        {{49}, 98, {}},
    };
    for (const auto& c : cases) {
        const BreathResult r = EvaluateBreath(Input(Law::Austria, c.singles));
        EXPECT_EQ(r.bloodThousandths, c.blood);
        EXPECT_FALSE(r.backCalc);
        EXPECT_EQ(BreathOf(Law::Austria, r.bloodReached), c.reached) << c.blood;
    }
}

// Switzerland: the lower single value, cut, in mg/l against 0,05 / 0,25 / 0,40; no deduction
// (Art. 20 VSKV-ASTRA), the 7,5 % the cantonal court asked for in 7B_1386/2024 shown beside it.
TEST(SwissBreath, LowerValueAgainstTheSwissLevelsAndTheDiscussedDeduction) {
    const struct {
        std::vector<int> singles;
        int used;
        std::vector<int> reached;
        int deducted;
        std::vector<int> deductedReached;
    } cases[] = {
        {{430, 410}, 41, {5, 25, 40}, 37, {5, 25}}, // 0,41 less 7,5 %: 0,379
        {{400, 400}, 40, {5, 25, 40}, 37, {5, 25}},
        {{399, 450}, 39, {5, 25}, 36, {5, 25}},
        {{50}, 5, {5}, 4, {}},
        {{49, 60}, 4, {}, 4, {}},
    };
    for (const auto& c : cases) {
        const BreathResult r = EvaluateBreath(Input(Law::Switzerland, c.singles));
        EXPECT_EQ(r.used, c.used);
        EXPECT_EQ(BreathOf(Law::Switzerland, r.reached), c.reached) << c.used;
        EXPECT_EQ(r.deducted, c.deducted) << c.used;
        EXPECT_EQ(BreathOf(Law::Switzerland, r.deductedReached), c.deductedReached) << c.used;
    }
}

TEST(BreathRefusals, ValuesOutOfRangeAndTestsBeforeDrinkOrDrivingAreRefused) {
    const auto with = [](std::vector<int> singles, std::optional<int> end = {},
                         std::optional<int> incident = {}) {
        BreathInput input = Input(Law::Germany, std::move(singles), Clock(22, 30));
        input.drinkingEnd = end;
        input.incident = incident;
        return input;
    };
    const struct {
        BreathInput input;
        std::optional<BreathRefusalCode> code;
        int index;
    } cases[] = {
        {with({}), BreathRefusalCode::NoValue, 0},
        {with({-1}), BreathRefusalCode::Negative, 0},
        {with({250, -250}), BreathRefusalCode::Negative, 1},
        {with({250, 3001}), BreathRefusalCode::TooHigh, 1},
        {with({3000, 0}), std::nullopt, 0},
        {with({1, 2, 3}), BreathRefusalCode::TooManyValues, 0},
        {with({250}, Clock(22, 31)), BreathRefusalCode::BeforeLastDrink, 0},
        {with({250}, Clock(22, 30)), std::nullopt, 0},
        {with({250}, Clock(10, 30)), std::nullopt, 0}, // twelve hours after it: still that evening
        {with({250}, {}, Clock(22, 45)), BreathRefusalCode::BeforeIncident, 0},
        {with({250}, {}, Clock(22, 0)), std::nullopt, 0},
        // Drinking after the driving: Germany holds the value at the test, Austria back-calculates.
        {with({250}, Clock(22, 10), Clock(22, 0)), std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const std::optional<BreathRefusal> refusal = CheckBreath(c.input);
        ASSERT_EQ(refusal.has_value(), c.code.has_value());
        if (refusal) {
            EXPECT_EQ(refusal->code, *c.code);
            EXPECT_EQ(refusal->index, c.index);
        }
    }
}

TEST(BreathRefusals, AustriaRefusesDrinkingAfterTheDrivingItWouldBackCalculate) {
    BreathInput input = Input(Law::Austria, {300, 300}, Clock(23, 0));
    input.incident = Clock(22, 0);
    input.drinkingEnd = Clock(22, 20);
    const std::optional<BreathRefusal> refusal = CheckBreath(input);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->code, BreathRefusalCode::DrinkingAfterDriving);
    input.drinkingEnd = Clock(22, 0); // drinking ended as the driving began
    EXPECT_FALSE(CheckBreath(input));
}
