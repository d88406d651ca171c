/*
 * Turns a finished calculation into one QJsonObject. ResultsJson starts with an empty object and
 * hands it by reference to helpers that each insert keys of their own, while ThreeCurves and
 * Points build the nested values. The engine and the outcome are only read, so the calculation
 * must be complete before the call. The evening keys are not part of ResultsJson; a caller adds
 * them with AddEveningJson.
 */
#include "cli/results_json.h"

#include <QJsonArray>

#include "cli/limits_json.h"
#include "engine/bac.h"
#include "report/back_calc_text.h"
#include "request/breath_request.h"

namespace {

void AddSummary(QJsonObject& object, const CliResults& results) {
    const Cbac& bac = results.bac;
    // Any basis other than 0 counts as w/w, the same split by which SetFactors picks the specific
    // gravity.
    object.insert(QStringLiteral("basis"),
                  bac.iBacMode == 0 ? QStringLiteral("w/vol") : QStringLiteral("w/w"));
    object.insert(QStringLiteral("mode"),
                  results.inputs.mode == 0 ? QStringLiteral("individual") : QStringLiteral("general"));
    object.insert(QStringLiteral("minutes_to_peak"), static_cast<int>(bac.w16Delay));
    object.insert(QStringLiteral("peak_clock"), results.peakClock);
    object.insert(QStringLiteral("peak"), ThreeCurves(bac.rBacMax, bac.rBacMean, bac.rBacMin));
    const CalcOutcome& outcome = results.outcome;
    // These texts come ready from the outcome and are not formatted from the doubles above.
    object.insert(QStringLiteral("peak_text"),
                  ThreeCurves(outcome.peakMax, outcome.peakMean, outcome.peakMin));
    object.insert(QStringLiteral("widmark_text"), outcome.widmark);
    // With a weight range, the weight each curve was computed with, kg.
    if (bac.rMassTo > 0)
        object.insert(QStringLiteral("mass"),
                      ThreeCurves(bac.CurveMass(0), bac.CurveMass(1), bac.CurveMass(2)));
}

void AddCurves(QJsonObject& object, const CliResults& results) {
    const Cbac& bac = results.bac;
    // The engine allocates all four arrays with iNumPoints elements, so one count fits each, and
    // index i is the same instant in every list.
    const int n = bac.iNumPoints;
    QJsonObject curve =
        ThreeCurves(Points(bac.rCurveMax, n), Points(bac.rCurveMean, n), Points(bac.rCurveMin, n));
    curve.insert(QStringLiteral("minutes"), Points(bac.rCurveTime, n));
    object.insert(QStringLiteral("curve"), curve);
}

} // namespace

QJsonObject ThreeCurves(const QJsonValue& upper, const QJsonValue& middle, const QJsonValue& lower) {
    return QJsonObject{{QStringLiteral("upper"), upper},
                       {QStringLiteral("middle"), middle},
                       {QStringLiteral("lower"), lower}};
}

QJsonArray Points(const double* values, int count) {
    QJsonArray array;
    // A count of zero or below gives an empty array and reads nothing from the pointer.
    for (int i = 0; i < count; ++i)
        array.append(values[i]);
    return array;
}

void AddDeficitJson(QJsonObject& object, const double (&deficit)[3]) {
    // The engine holds the deficit as 1 minus the share taken up (0.7 for 30 %), which leaves binary
    // noise in the last digits: 0.30000000000000004. Fifteen significant digits are all a double
    // states in decimal, and give back the 0.3 meant; the JSON writer then writes it shortest.
    const auto meant = [](double value) { return QString::number(value, 'g', 15).toDouble(); };
    object.insert(QStringLiteral("deficit"),
                  ThreeCurves(meant(deficit[0]), meant(deficit[1]), meant(deficit[2])));
}

QJsonObject ResultsJson(const CliResults& results) {
    QJsonObject object;
    AddSummary(object, results);
    AddCurves(object, results);
    // Where CaseLaw yields no value for these inputs, the limits are formed with kDefaultLaw.
    AddLimitsJson(object, results.bac, results.inputs.startTime,
                  CaseLaw(results.inputs).value_or(kDefaultLaw));
    AddDeficitJson(object, results.bac.rResorpDef);
    return object;
}

void AddEveningJson(QJsonObject& object, const EveningUsed& evening) {
    object.insert(QStringLiteral("evening"),
                  evening.log ? QStringLiteral("drink_log") : QStringLiteral("main_window"));
    object.insert(QStringLiteral("evening_text"), EveningInUseLine(evening));
}
