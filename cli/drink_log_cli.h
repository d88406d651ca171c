#pragma once

#include <optional>

#include "cli/back_calc_cli.h"
#include "cli/case_report_cli.h"
#include "cli/cli_options.h"
#include "request/calc_request.h"

class Cbac;

// The command line with a drink log (--drink or --timeline): the log read and computed for the
// person of `inputs` on `bac` (parameters and deficit loaded), and the outputs the options ask
// for. Returns the exit status: 1 for a drink that cannot be read or a file that cannot be
// written, 2 for a drink or person that is refused.
//
// The session's log is used with --timeline, and where the case's log is the evening in use
// ("[Verlauf_Aktiv]") of --back-calc or --from-drinks.
// With --back-calc or --from-drinks the log is the evening of the court's calculations: the band at
// the sample comes from its curves (on g/kg), the bounds from its drinks, and those calculations'
// outputs take the place of the log's.
//
// With --case-report the log is the evening of the case report, which takes the place of every
// other output.
struct CourtOnLog {
    bool backCalc = false;
    std::optional<int> fromDrinksIncident;
    const CaseReportAsked* caseReport = nullptr;
};
int RunDrinkLogCli(const CliOptions& options, Cbac& bac, const CalcInputs& inputs,
                   const CourtOnLog& court = {});
