/*
 * Turns a computed drink log into one JSON object for the command line. Peaks and deficits come
 * from the log's own result, while the basis and the sampled curves are read from the calculation
 * object, so that object must still hold this log's curves when DrinkLogJson runs. Clock texts are
 * counted from the one start time, the first begin.
 */
#include "cli/drink_log_json.h"
#include "request/case_calculations.h"

#include <cmath>

#include <QJsonArray>

#include "cli/limits_json.h"
#include "cli/results_json.h"
#include "engine/bac.h"
#include "platform/convert.h"
#include "report/clock_text.h"
#include "request/breath_request.h"

namespace {

// The offset is rounded to the nearest whole minute first: 90.4 after a start of 19:00 counts as
// 90 and gives 20:30.
QString ClockAfter(const DrinkLogCliResults& results, double minutes) {
    return ClockTimeText(ClockTimeAfter(results.startTime, std::llround(minutes)));
}

QJsonArray DrinksJson(const DrinkLogCliResults& results) {
    QJsonArray drinks;
    for (const LogDrink& drink : results.Request.drinks) {
        drinks.append(QJsonObject{
            {QStringLiteral("begin"), ClockAfter(results, drink.beginMinute)},
            {QStringLiteral("end"), ClockAfter(results, drink.endMinute)},
            {QStringLiteral("begin_minute"), drink.beginMinute},
            {QStringLiteral("end_minute"), drink.endMinute},
            {QStringLiteral("litres"), drink.litres},
            {QStringLiteral("percent"), drink.percent},
            {QStringLiteral("ethanol_ml"), DrinkEthanolMl(drink)},
        });
    }
    return drinks;
}

void AddPeaks(QJsonObject& object, const DrinkLogCliResults& results) {
    const auto& curves = results.log.curves;
    // Rounded once and used for both keys, so the clock cannot disagree with the minutes: a middle
    // peak at 94.6 gives 95 in each.
    const long long minutes = DrinkLogMinutesToPeak(results.log);
    object.insert(QStringLiteral("minutes_to_peak"), minutes);
    object.insert(QStringLiteral("peak_clock"), ClockAfter(results, static_cast<double>(minutes)));
    object.insert(QStringLiteral("peak"), ThreeCurves(curves[0].peak, curves[1].peak, curves[2].peak));
    object.insert(QStringLiteral("peak_text"),
                  ThreeCurves(FloatToStrF(curves[0].peak, 15, 2), FloatToStrF(curves[1].peak, 15, 2),
                              FloatToStrF(curves[2].peak, 15, 2)));
    // Left unrounded, so the middle value can differ from "minutes_to_peak" by up to half a
    // minute.
    object.insert(QStringLiteral("peak_minutes"),
                  ThreeCurves(curves[0].peakMinute, curves[1].peakMinute, curves[2].peakMinute));
}

} // namespace

long long DrinkLogMinutesToPeak(const DrinkLogResult& log) {
    return std::llround(log.curves[1].peakMinute);
}

QJsonObject DrinkLogJson(const DrinkLogCliResults& results) {
    const Cbac& bac = results.bac;
    QJsonObject object;
    object.insert(QStringLiteral("basis"),
                  bac.iBacMode == 0 ? QStringLiteral("w/vol") : QStringLiteral("w/w"));
    object.insert(QStringLiteral("mode"),
                  results.inputs.mode == 0 ? QStringLiteral("individual") : QStringLiteral("general"));
    AddPeaks(object, results);
    object.insert(QStringLiteral("widmark_text"), results.Person.widmark);
    // One count serves the three curves and the time axis, so entry i of a curve belongs to entry
    // i of "minutes".
    const int n = bac.iNumPoints;
    QJsonObject curve =
        ThreeCurves(Points(bac.rCurveMax, n), Points(bac.rCurveMean, n), Points(bac.rCurveMin, n));
    curve.insert(QStringLiteral("minutes"), Points(bac.rCurveTime, n));
    object.insert(QStringLiteral("curve"), curve);
    // A case that yields no law falls back to the default. The table and the JSON get the same
    // law, which keeps the levels and the "law" key in step.
    const Law law = CaseLaw(results.inputs).value_or(kDefaultLaw);
    AddLimitsJson(object, EveningLimitTimes(results.bac, &results.log, law), results.startTime, law);
    object.insert(QStringLiteral("drinks"), DrinksJson(results));
    const auto& deficit = results.log.deficit;
    const double fractions[3] = {deficit[0], deficit[1], deficit[2]};
    AddDeficitJson(object, fractions);
    return object;
}
