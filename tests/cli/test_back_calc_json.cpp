// The command line's "back_calc" value: its keys and values for one case and each band position.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include <optional>
#include <utility>

#include "cli/back_calc_json.h"
#include "engine/back_calculation.h"

namespace {

constexpr int Clock(int hour, int minute) {
    return hour * 60 + minute;
}

TEST(BackCalcJson, KeysAndValuesOfTheCommandLine) {
    const BackCalcResult result = BackCalculate({Clock(23, 0), Clock(3, 0), 100, Clock(22, 0)});
    EXPECT_EQ(
        QJsonDocument(BackCalcJson(result, std::nullopt)).toJson(QJsonDocument::Compact),
        R"({"after_drinking":null,"band_at_sample":null,"band_basis":"g/kg","drinking_end":"22:00",)"
        R"("drinking_end_assumed":false,"levels_maximum":[2],"levels_minimum":[0.3,0.5,1.1],"maximum":2,)"
        R"("maximum_text":"2,00","minimum":1.3,"minimum_text":"1,30","minutes_counted_minimum":180,)"
        R"("minutes_incident_to_sample":240,"rates":{"maximum":0.2,"minimum":0.1},"resorption_end":"0:00",)"
        R"("safety_addition":0.2})");

    const std::pair<BandPosition, const char*> positions[] = {
        {BandPosition::Inside, "inside"}, {BandPosition::Below, "below"}, {BandPosition::Above, "above"}};
    for (const auto& [position, key] : positions) {
        SampleBand band;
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

} // namespace
