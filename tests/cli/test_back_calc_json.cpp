// The command line's "back_calc" value: its keys and values for one case and each band position.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include <optional>
#include <utility>

#include "cli/back_calc_json.h"
#include "engine/back_calculation.h"
#include "request/back_calc_texts.h"

namespace {

// Pins the JSON object that BackCalcJson builds from a finished back-calculation, calling the code
// directly instead of starting the program. The inputs reach BackCalculate either as minutes of
// the day made by Clock or as typed texts through ParseBackCalcInput, and the result goes on to
// BackCalcJson with an optional band and an optional plausibility check. Clock(23, 0) is 1380 and
// Clock(3, 0) is 180; a sample time smaller than the incident's means the next day.
constexpr int Clock(int hour, int minute) {
    return hour * 60 + minute;
}

TEST(BackCalcJson, KeysAndValuesOfTheCommandLine) {
    // 100 stands for 1.00 per mille. Drinking ended at 22:00, so resorption ends at 0:00 and 180
    // of the 240 minutes count for the minimum: 1.00 + 3 x 0.1 = 1.30. The maximum counts all four
    // hours: 1.00 + 4 x 0.2 + 0.2 = 2.00.
    const BackCalcResult result = BackCalculate({Clock(23, 0), Clock(3, 0), 100, Clock(22, 0), {}, {}});
    // The whole compact text is compared, so a new, missing or renamed key fails here. QJsonObject
    // sorts its keys, hence the alphabetical literal; absent parts stay in as null.
    EXPECT_EQ(
        QJsonDocument(BackCalcJson(result, std::nullopt)).toJson(QJsonDocument::Compact),
        R"({"after_drinking":null,"band_at_sample":null,"band_basis":"g/kg","caution":null,"drinking_end":"22:00",)"
        R"("drinking_end_assumed":false,"levels_maximum":[2],"levels_minimum":[0.3,0.5,1.1],"maximum":2,)"
        R"("maximum_text":"2,00","measured_per_mille":1,"measured_per_mille_maximum":1,"minimum":1.3,)"
        R"("minimum_text":"1,30",)"
        R"("minutes_counted_minimum":180,"minutes_incident_to_sample":240,"plausibility":null,)"
        R"("rates":{"maximum":0.2,"minimum":0.1},"resorption_end":"0:00","safety_addition":0.2,)"
        R"("second_sample":null})");

    const std::pair<BandPosition, const char*> positions[] = {
        {BandPosition::Inside, "inside"}, {BandPosition::Below, "below"}, {BandPosition::Above, "above"}};
    for (const auto& [position, key] : positions) {
        SampleBand band;
        // Compared exactly further down: the band's limits must pass through unrounded, unlike the
        // two-decimal results.
        band.lower = 0.21840000000000001;
        band.upper = 0.5275;
        band.position = position;
        const QJsonObject value = BackCalcJson(result, band)[QStringLiteral("band_at_sample")].toObject();
        EXPECT_EQ(value[QStringLiteral("lower")].toDouble(), 0.21840000000000001);
        EXPECT_EQ(value[QStringLiteral("upper")].toDouble(), 0.5275);
        EXPECT_EQ(value[QStringLiteral("position")].toString(), QString::fromLatin1(key));
        EXPECT_EQ(value.size(), 3);
    }
}

TEST(BackCalcJson, PlausibilitySecondSampleAndTheValueUsed) {
    // Serum 1,500 g/l with a second sample of 1,400 g/l an hour later, drinking ended 20:00.
    BackCalcRefusal refusal;
    const std::optional<BackCalcInput> input =
        ParseBackCalcInput(BackCalcTexts{"22:00", "23:00", "1,500", "20:00", "0:00", "1,400", true}, refusal);
    // ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(input);
    const BackCalcResult result = BackCalculate(*input);
    const FromDrinksResult bounds =
        BoundsFromDrinks(std::vector<GramsDrink>{{0, 120, 100}}, Clock(19, 0), Clock(22, 0), {0.7, 0.8, 80});
    const QJsonObject json =
        BackCalcJson(result, std::nullopt, CheckPlausibility(bounds, result.minimum, result.maximum));
    // The minimum's value under the old key, the maximum's beside it.
    EXPECT_NEAR(json[QStringLiteral("measured_per_mille")].toDouble(), 1.5 / 1.236, 1e-9);
    EXPECT_EQ(json[QStringLiteral("measured_per_mille_maximum")].toDouble(), 1.25);
    const QJsonObject second = json[QStringLiteral("second_sample")].toObject();
    EXPECT_EQ(second[QStringLiteral("sample")].toString(), QStringLiteral("0:00"));
    EXPECT_NEAR(second[QStringLiteral("measured")].toDouble(), 1.4 / 1.236, 1e-9);
    // 1,4 / 1,236 = 1,1326: 1,13 + 0,20 = 1,33; 1,4 / 1,2 = 1,1667: 1,17 + 0,40 + 0,20 = 1,77.
    EXPECT_EQ(second[QStringLiteral("minimum")].toDouble(), 1.33);
    EXPECT_EQ(second[QStringLiteral("maximum")].toDouble(), 1.77);
    EXPECT_NEAR(second[QStringLiteral("change_per_hour")].toDouble(), 0.1 / 1.236, 1e-9);
    // 0,081 per mille is inside the spread of 10 % of 1,21: no statement.
    EXPECT_EQ(second[QStringLiteral("phase")].toString(), QStringLiteral("undetermined"));
    EXPECT_EQ(second.size(), 6);
    // First: 1,5 / 1,236 = 1,2136: 1,21 + 0,10 = 1,31; 1,5 / 1,2 = 1,25: 1,25 + 0,20 + 0,20 = 1,65.
    EXPECT_EQ(json[QStringLiteral("minimum")].toDouble(), 1.31);
    // The second sample gives the larger maximum (1.77 against 1.65), while the first keeps the
    // smaller minimum (1.31 against 1.33).
    EXPECT_EQ(json[QStringLiteral("maximum")].toDouble(), 1.77);
    // 100 g from 19:00 to 21:00, 80 kg, r_min 0,7: 0,9 x 100 / 56 - 0,3 = 1,3071 -> 1,31.
    const QJsonObject plausibility = json[QStringLiteral("plausibility")].toObject();
    EXPECT_EQ(plausibility[QStringLiteral("from_drinks_maximum")].toDouble(), 1.31);
    EXPECT_EQ(plausibility[QStringLiteral("back_calc_minimum")].toDouble(), 1.31);
    // Both figures come to 1.31, and such a tie counts as explained.
    EXPECT_TRUE(plausibility[QStringLiteral("explained")].toBool());
    EXPECT_EQ(plausibility[QStringLiteral("verdict")].toString(), QStringLiteral("explained"));
    EXPECT_EQ(plausibility.size(), 6);
}

} // namespace
