#pragma once

#include <optional>
#include <vector>

#include <QJsonObject>
#include <QString>

#include "engine/back_calculation.h"
#include "engine/drink_log.h"
#include "engine/from_drinks.h"
#include "report/back_calc_text.h"

class Cbac;
struct CliOptions;

// The back-calculation (--back-calc) and the drinking amount (--amount) from the command line.

// The values of --incident, --sample, --measured and --drinking-end parsed, and the drinks of
// --after-drink checked against them; nothing, with `error` set to the German refusal naming the
// input, when a value is refused. The person the drinks need comes later, from the session.
struct BackCalcRequest {
    BackCalcInput input;
    std::vector<AfterDrink> afterDrinks;
};
std::optional<BackCalcRequest> BackCalcFromOptions(const CliOptions& options, QString& error);
// The rules applied; the post-incident drinks shared out over `person`.
BackCalcOutcome BackCalculateRequest(const BackCalcRequest& request,
                                     const std::optional<WidmarkRange>& person);

// The evening's drinks as the bounds from the drinks count them, from the clock time of the first
// drink's begin (the main window's three drinks over the drinking period, or a drink log).
struct CourtEvening {
    std::vector<GramsDrink> drinks;
    int startClock = 0;
};

// What a session's calculation adds: the band of its estimate at the sample, and the keys of the
// ordinary --json output.
struct BackCalcSession {
    const Cbac& bac;   // after a complete calculation
    QString startTime; // "Start um" as the start-time field reports it ("19:00", " 9:30")
    QJsonObject json;  // the ordinary --json object
    // The session's person, date and kept file number, named at the page's head.
    BackCalcCase backCalcCase;
    // The drinks claimed for the evening: the sample is checked against the bounds they give.
    std::optional<CourtEvening> evening;
    // A drink log's curves on g/kg, for the band; none: the band from `bac`'s curves.
    const DrinkLogResult* logPerKilogram = nullptr;
};

// The band at the sample (on g/kg, from the log's curves where the session holds them) and the
// evening's bounds against the result; nothing where the start time is no clock time.
std::optional<BackCalcEstimate> BackCalcSessionEstimate(const BackCalcResult& result,
                                                        const BackCalcSession& session);

// Writes what the options ask for: with --pdf the page (the case, "nicht angegeben" without a
// session, the steps and the assumptions, as the dialog prints it), with --json the JSON object with its
// "back_calc" key (and the session's keys), otherwise the steps as text on standard output. A file
// that cannot be written gives its German line on standard error. Returns the exit status (0 or 1).
int FinishBackCalc(const CliOptions& options, const BackCalcResult& result, const BackCalcSession* session);

// --incident of --from-drinks parsed; nothing, with `error` set, when it is no clock time.
std::optional<int> FromDrinksIncident(const CliOptions& options, QString& error);
// The bounds from the drinks at `incident` for the person of `bac`'s calculation, written as the
// options ask (JSON key "from_drinks" beside `json`, the page as PDF headed by `backCalcCase`, or
// the steps as text). Returns the exit status: 2 without a person, 1 when a file cannot be written.
int FinishFromDrinks(const CliOptions& options, int incident, const CourtEvening& evening, const Cbac& bac,
                     const QJsonObject& json, const BackCalcCase& backCalcCase);

// --measured, --sample and --drinking-start parsed and checked, before the person is known.
std::optional<AmountInput> AmountFromOptions(const CliOptions& options, QString& error);
// The drinking amount for the person of `bac`'s calculation, written as the options ask (JSON key
// "amount" beside `json`, the page as PDF, or the steps as text); `person` is the paragraph that
// names whom it is for, second on the page and in the text. Returns the exit status: 2 when
// refused, 1 when a file cannot be written.
int FinishAmount(const CliOptions& options, const AmountInput& input, const Cbac& bac, QJsonObject json,
                 const QString& person);
