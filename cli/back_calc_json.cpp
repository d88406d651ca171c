#include "cli/back_calc_json.h"

#include <QJsonValue>

namespace {

QString PositionKey(BandPosition position) {
    switch (position) {
    case BandPosition::Below:
        return QStringLiteral("below");
    case BandPosition::Above:
        return QStringLiteral("above");
    case BandPosition::Inside:
        break;
    }
    return QStringLiteral("inside");
}

} // namespace

QJsonObject BackCalcJson(const BackCalcResult& result, const std::optional<SampleBand>& band) {
    QJsonObject json;
    json.insert(QStringLiteral("minimum"), result.minimum / 100.0);
    json.insert(QStringLiteral("maximum"), result.maximum / 100.0);
    json.insert(QStringLiteral("minimum_text"), QString::fromStdString(HundredthsText(result.minimum)));
    json.insert(QStringLiteral("maximum_text"), QString::fromStdString(HundredthsText(result.maximum)));
    json.insert(QStringLiteral("minutes_incident_to_sample"), result.interval);
    json.insert(QStringLiteral("minutes_counted_minimum"), result.minutesCounted);
    if (band) {
        QJsonObject value;
        value.insert(QStringLiteral("lower"), band->lower);
        value.insert(QStringLiteral("upper"), band->upper);
        value.insert(QStringLiteral("position"), PositionKey(band->position));
        json.insert(QStringLiteral("band_at_sample"), value);
    } else {
        json.insert(QStringLiteral("band_at_sample"), QJsonValue::Null);
    }
    return json;
}
