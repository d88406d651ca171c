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
        R"({"band_at_sample":null,"maximum":2,"maximum_text":"2,00","minimum":1.3,"minimum_text":"1,30",)"
        R"("minutes_counted_minimum":180,"minutes_incident_to_sample":240})");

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
