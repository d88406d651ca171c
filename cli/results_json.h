#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "request/calc_request.h"
#include "request/case_calculations.h"

class Cbac;

// Everything the command line knows after a complete calculation.
struct CliResults {
    const CalcInputs& inputs;   // with the write-backs of the request applied
    const CalcOutcome& outcome; // Complete
    const Cbac& bac;
    QString peakClock; // "21:00", as the report prints it
};

// The results as one JSON object, numbers at full precision (the engine's doubles; written by
// QJsonDocument as the shortest text that reads back as the same double):
//   {"basis": "w/vol" | "w/w", "mode": "individual" | "general",
//    "minutes_to_peak": 120, "peak_clock": "21:00",
//    "peak": {"upper": .., "middle": .., "lower": ..},
//    "peak_text": {"upper": "0,64", "middle": "0,52", "lower": "0,41"},
//    "widmark_text": "0,82 +/-4,20 %",
//    "curve": {"minutes": [...], "upper": [...], "middle": [...], "lower": [...]}}
// upper, middle and lower are the engine's rCurveMax, rCurveMean and rCurveMin; "start" and
// "limits" come from AddLimitsJson (cli/limits_json.h). Further parts of
// the object are each added by a function of their own, called from ResultsJson.
// "deficit": the resorption deficit of each curve as a fraction, {"upper": 0.1, "middle": 0.2,
// "lower": 0.3}; all 0 without one.
QJsonObject ResultsJson(const CliResults& results);

// Adds "evening": which evening the results are of, "drink_log" (the case's drink log) or
// "main_window" (the three drinks), and "evening_text", the German line naming it.
void AddEveningJson(QJsonObject& object, const EveningUsed& evening);

// Adds "deficit" as above.
void AddDeficitJson(QJsonObject& object, const double (&deficit)[3]);

// {"upper": …, "middle": …, "lower": …}: one value per curve, in the curves' order.
QJsonObject ThreeCurves(const QJsonValue& upper, const QJsonValue& middle, const QJsonValue& lower);
// The first `count` values as a JSON array, each at full precision.
QJsonArray Points(const double* values, int count);
