#pragma once

#include <optional>

#include "cli/back_calc_cli.h"
#include "cli/drink_log_json.h"
#include "report/case_report.h"
#include "request/calc_request.h"

class Cbac;
struct CliOptions;

// The case report (--case-report) from the command line.

// The calculations the run asked for besides the curves, their values read and checked.
struct CaseReportAsked {
    bool backCalc = false; // the values are the case's (its entries, each option replacing its own)
    std::optional<int> fromDrinksIncident;
    std::optional<AmountInput> amount;
};

// The evening of the run after its calculation: the main window's three drinks with the results'
// texts, or a drink log (its curves in `bac` as PutDrinkLogIntoEngine leaves them). `inputs` is the
// case: with a log, the log is in it and in use.
struct CaseReportEvening {
    const CalcInputs& inputs;
    const CalcResultTexts& results;
    const Cbac& bac;
    const DrinkLogCliResults* log = nullptr;
};

// Everything the report shows, gathered from what the run holds: the case's head, the evening, and
// the results of the calculations asked for (the bounds from the drinks also at the incident of a
// back-calculation). Nothing, with `refusal` set to the German line, where a calculation refuses.
std::optional<CaseReportInput> GatherCaseReport(const CaseReportAsked& asked,
                                                const CaseReportEvening& evening, QString& refusal);

// Gathers and writes the report into the options' file (or the standard output). Returns the exit
// status: 2 when a calculation refuses, 1 when the file cannot be written.
int WriteCaseReport(const CliOptions& options, const CaseReportAsked& asked,
                    const CaseReportEvening& evening);
