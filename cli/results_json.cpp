#include "cli/results_json.h"

#include <QJsonArray>

#include "cli/limits_json.h"
#include "engine/bac.h"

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

void AddSummary(QJsonObject& object, const CliResults& results) {
    const Cbac& bac = results.Bac;
    object.insert(QStringLiteral("basis"),
                  bac.iBacMode == 0 ? QStringLiteral("w/vol") : QStringLiteral("w/w"));
    object.insert(QStringLiteral("mode"),
                  results.Inputs.Mode == 0 ? QStringLiteral("individual") : QStringLiteral("general"));
    object.insert(QStringLiteral("minutes_to_peak"), static_cast<int>(bac.w16Delay));
    object.insert(QStringLiteral("peak_clock"), results.PeakClock);
    object.insert(QStringLiteral("peak"), ThreeCurves(bac.rBacMax, bac.rBacMean, bac.rBacMin));
    const CalcOutcome& outcome = results.Outcome;
    object.insert(QStringLiteral("peak_text"),
                  ThreeCurves(outcome.PeakMax, outcome.PeakMean, outcome.PeakMin));
    object.insert(QStringLiteral("widmark_text"), outcome.Widmark);
}

void AddCurves(QJsonObject& object, const CliResults& results) {
    const Cbac& bac = results.Bac;
    const int n = bac.iNumPoints;
    QJsonObject curve =
        ThreeCurves(Points(bac.rCurveMax, n), Points(bac.rCurveMean, n), Points(bac.rCurveMin, n));
    curve.insert(QStringLiteral("minutes"), Points(bac.rCurveTime, n));
    object.insert(QStringLiteral("curve"), curve);
}

} // namespace

void AddDeficitJson(QJsonObject& object, const double (&deficit)[3]) {
    object.insert(QStringLiteral("deficit"), ThreeCurves(deficit[0], deficit[1], deficit[2]));
}

QJsonObject ResultsJson(const CliResults& results) {
    QJsonObject object;
    AddSummary(object, results);
    AddCurves(object, results);
    AddLimitsJson(object, results.Bac, results.Inputs.StartTime);
    AddDeficitJson(object, results.Bac.rResorpDef);
    return object;
}
