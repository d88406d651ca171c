#pragma once

#include <optional>
#include <vector>

#include <QJsonObject>
#include <QString>

#include "engine/back_calculation.h"
#include "engine/drink_log.h"
#include "engine/drinking_amount.h"
#include "engine/from_drinks.h"
#include "engine/sample_band.h"
#include "report/back_calc_text.h"
#include "request/back_calc_request.h"
#include "request/case.h"

class Cbac;
struct CliOptions;

// The back-calculation (--back-calc) and the drinking amount (--amount) from the command line.

// The back-calculation's fields: `fields` (a session's entries, or none) with each value option
// given in its entry's place, the --after-drink rows in place of the stored ones when given, and
// --serum switching serum on.
CalcInputs::BackCalcFields BackCalcFieldsWithOptions(const CliOptions& options,
                                                     CalcInputs::BackCalcFields fields);
// Without a session: the options read by the back-calculation's one reader (ReadBackCalcRequest);
// nothing, with `error` set to the German refusal naming the input, when a value is refused.
std::optional<BackCalcRequest> BackCalcFromOptions(const CliOptions& options, QString& error);

// What a session's case adds: the keys of the ordinary --json output, the case named at the
// page's head, and the band of the evening in use at the sample.
struct BackCalcSession {
    QJsonObject json;
    BackCalcCase backCalcCase;
    std::optional<BackCalcEstimate> estimate;
};

// The back-calculation of the case (BackCalcOfCase) on the parameters of `parameters`, written
// as FinishBackCalc writes it beside `json`. Returns the exit status: 2 when refused.
int BackCalcOnCase(const CliOptions& options, const Case& theCase, const Cbac& parameters,
                   const QJsonObject& json);

// Writes what the options ask for: with --pdf the page (the case, "nicht angegeben" without a
// session, the steps and the assumptions, as the dialog prints it), with --json the JSON object with its
// "back_calc" key (and the session's keys), otherwise the steps as text on standard output. A file
// that cannot be written gives its German line on standard error. Returns the exit status (0 or 1).
int FinishBackCalc(const CliOptions& options, const BackCalcResult& result, const BackCalcSession* session);

// --incident of --from-drinks parsed; nothing, with `error` set, when it is no clock time.
std::optional<int> FromDrinksIncident(const CliOptions& options, QString& error);
// The bounds from the drinks of the case's evening in use at `incident` (FromDrinksOfCase on the
// parameters of `parameters`), written as the options ask (JSON key "from_drinks" beside `json`, the page as
// PDF headed by `backCalcCase`, or the steps as text). Returns the exit status: 2 without a person, 1 when a
// file cannot be written.
int FinishFromDrinks(const CliOptions& options, int incident, const Case& theCase, const Cbac& parameters,
                     const QJsonObject& json, const BackCalcCase& backCalcCase);

// --measured, --sample and --drinking-start parsed and checked, before the person is known.
std::optional<AmountInput> AmountFromOptions(const CliOptions& options, QString& error);
// The drinking amount for the case's person (AmountOfCase on the parameters of `parameters`), written as the
// options ask (JSON key "amount" beside `json`, the page as PDF, or the steps as text); `person` is the
// paragraph that names whom it is for, second on the page and in the text. Returns the exit status: 2 when
// refused, 1 when a file cannot be written.
int FinishAmount(const CliOptions& options, const AmountInput& input, const Case& theCase,
                 const Cbac& parameters, QJsonObject json, const QString& person);
