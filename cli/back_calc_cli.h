#pragma once

#include <optional>

#include <QJsonObject>
#include <QString>

#include "engine/back_calculation.h"

class Cbac;
struct CliOptions;

// The back-calculation from the command line (--back-calc).

// The values of --incident, --sample, --measured and --drinking-end back-calculated; nothing, with
// `error` set to the German refusal naming the input, when a value is refused.
std::optional<BackCalcResult> BackCalcFromOptions(const CliOptions& options, QString& error);

// What a session's calculation adds: the band of its estimate at the sample, and the keys of the
// ordinary --json output.
struct BackCalcSession {
    const Cbac& bac;   // after a complete calculation
    QString startTime; // "Start um" as the start-time field reports it ("19:00", " 9:30")
    QJsonObject json;  // the ordinary --json object
};

// Writes what the options ask for: with --pdf the page, with --json the JSON object with its
// "back_calc" key (and the session's keys), otherwise the steps as text on standard output. A file
// that cannot be written gives its German line on standard error. Returns the exit status (0 or 1).
int FinishBackCalc(const CliOptions& options, const BackCalcResult& result, const BackCalcSession* session);
