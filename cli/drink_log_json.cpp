#include "cli/drink_log_json.h"

#include <cmath>

#include <QJsonArray>

#include "cli/limits_json.h"
#include "cli/results_json.h"
#include "engine/bac.h"
#include "platform/convert.h"
#include "report/clock_text.h"

namespace {

QJsonObject ThreeCurves(const QJsonValue& upper, const QJsonValue& middle, const QJsonValue& lower) {
    return QJsonObject{{QStringLiteral("upper"), upper},
                       {QStringLiteral("middle"), middle},
                       {QStringLiteral("lower"), lower}};
}

QJsonArray Points(const double* values, int count) {
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(values[i]);
    return array;
}

QString ClockAfter(const DrinkLogCliResults& results, double minutes) {
    return ClockTimeText(ClockTimeAfter(results.StartTime, std::llround(minutes)));
}

QJsonArray DrinksJson(const DrinkLogCliResults& results) {
    QJsonArray drinks;
    for (const LogDrink& drink : results.Request.Drinks) {
        drinks.append(QJsonObject{
            {QStringLiteral("begin"), ClockAfter(results, drink.BeginMinute)},
            {QStringLiteral("end"), ClockAfter(results, drink.EndMinute)},
            {QStringLiteral("begin_minute"), drink.BeginMinute},
            {QStringLiteral("end_minute"), drink.EndMinute},
            {QStringLiteral("litres"), drink.Litres},
            {QStringLiteral("percent"), drink.Percent},
            {QStringLiteral("ethanol_ml"), DrinkEthanolMl(drink)},
        });
    }
    return drinks;
}

void AddPeaks(QJsonObject& object, const DrinkLogCliResults& results) {
    const auto& curves = results.Log.Curves;
    const long long minutes = DrinkLogMinutesToPeak(results.Log);
    object.insert(QStringLiteral("minutes_to_peak"), minutes);
    object.insert(QStringLiteral("peak_clock"), ClockAfter(results, static_cast<double>(minutes)));
    object.insert(QStringLiteral("peak"), ThreeCurves(curves[0].Peak, curves[1].Peak, curves[2].Peak));
    object.insert(QStringLiteral("peak_text"),
                  ThreeCurves(FloatToStrF(curves[0].Peak, 3, 2), FloatToStrF(curves[1].Peak, 3, 2),
                              FloatToStrF(curves[2].Peak, 3, 2)));
    object.insert(QStringLiteral("peak_minutes"),
                  ThreeCurves(curves[0].PeakMinute, curves[1].PeakMinute, curves[2].PeakMinute));
}

} // namespace

long long DrinkLogMinutesToPeak(const DrinkLogResult& log) {
    return std::llround(log.Curves[1].PeakMinute);
}

QJsonObject DrinkLogJson(const DrinkLogCliResults& results) {
    const Cbac& bac = results.Bac;
    QJsonObject object;
    object.insert(QStringLiteral("basis"),
                  bac.iBacMode == 0 ? QStringLiteral("w/vol") : QStringLiteral("w/w"));
    object.insert(QStringLiteral("mode"),
                  results.Inputs.Mode == 0 ? QStringLiteral("individual") : QStringLiteral("general"));
    AddPeaks(object, results);
    object.insert(QStringLiteral("widmark_text"), results.Person.Widmark);
    const int n = bac.iNumPoints;
    QJsonObject curve =
        ThreeCurves(Points(bac.rCurveMax, n), Points(bac.rCurveMean, n), Points(bac.rCurveMin, n));
    curve.insert(QStringLiteral("minutes"), Points(bac.rCurveTime, n));
    object.insert(QStringLiteral("curve"), curve);
    AddLimitsJson(object, DrinkLogLimitTimes(results.Log), results.StartTime);
    object.insert(QStringLiteral("drinks"), DrinksJson(results));
    const auto& deficit = results.Log.Deficit;
    const double fractions[3] = {deficit[0], deficit[1], deficit[2]};
    AddDeficitJson(object, fractions);
    return object;
}
