#pragma once

#include <QJsonObject>
#include <QString>

#include "engine/drink_log.h"
#include "request/calc_request.h"
#include "request/drink_log_request.h"

class Cbac;

// Everything the command line knows after a computed drink log. `Bac` holds the person and the
// log's curves sampled into its arrays.
struct DrinkLogCliResults {
    const CalcInputs& inputs;
    const CalcOutcome& Person; // Complete, with the Widmark text
    const Cbac& bac;
    const DrinkLogRequest& Request;
    const DrinkLogResult& log;
    QString startTime; // the first begin as the start-time field reports it
};

// The middle curve's peak minute rounded to a whole minute, as "minutes_to_peak" and the summary
// give it.
long long DrinkLogMinutesToPeak(const DrinkLogResult& log);

// The results of a drink log as one JSON object: the keys of ResultsJson computed for the log
// ("start" the first begin, "minutes_to_peak" and "peak_clock" from the middle curve, "curve"
// sampled as the window samples it, "limits" from the log's own crossings, "deficit"), plus
//   "peak_minutes": {"upper": .., "middle": .., "lower": ..} (exact, minutes since the first begin),
//   "drinks": [{"begin": "19:00", "end": "20:30", "begin_minute": 0, "end_minute": 90,
//               "litres": 0.5, "percent": 5, "ethanol_ml": 25}, ...].
QJsonObject DrinkLogJson(const DrinkLogCliResults& results);
