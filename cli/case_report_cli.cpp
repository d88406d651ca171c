/*
 * Turns a finished evening calculation into the case report PDF. WriteCaseReport settles which
 * calculations run, GatherCaseReport collects their results into one CaseReportInput, and only a
 * complete input reaches SaveCaseReportPdf. A refusal at any step travels up as German text in the
 * shared `refusal` string and ends the run before a file is written.
 */
#include "cli/case_report_cli.h"

#include <cstdio>

#include "cli/cli_options.h"
#include "cli/cli_output.h"
#include "engine/bac.h"
#include "engine/clock.h"
#include "platform/quoted.h"
#include "report/back_calc_refusals.h"
#include "request/case_calculations.h"
#include "request/case_report_request.h"

namespace {

// The back-calculation of the case with the band and the plausibility, as --back-calc --json gives
// them.
bool AddBackCalc(CaseReportInput& in, const CaseReportEvening& evening, QString& refusal) {
    const CaseBackCalc outcome = BackCalcOfCase(evening.inputs, &evening.bac);
    if (!outcome.result) {
        refusal = BackCalcRefusalText(*outcome.refusal);
        return false;
    }
    in.backCalc = outcome.result;
    in.estimate = outcome.estimate;
    return true;
}

// The back-calculation fields the session file keeps ("[RR_…]"), as the options would give them.
bool KeptCourtOptions(const CalcInputs& inputs, CaseReportAsked& run, QString& refusal) {
    BackCalcRefusal refused;
    const std::optional<KeptCourtValues> values = ReadKeptCourtValues(inputs.backCalc, refused);
    if (!values) {
        refusal = BackCalcRefusalText(refused);
        return false;
    }
    // The kept values ask for one calculation, never both: the back-calculation, or else the
    // bounds from the drinks at the kept incident, which may be empty and then asks for nothing.
    if (values->backCalc)
        run.backCalc = true;
    else
        run.fromDrinksIncident = values->incident;
    return true;
}

} // namespace

std::optional<CaseReportInput> GatherCaseReport(const CaseReportAsked& asked,
                                                const CaseReportEvening& evening, QString& refusal) {
    CaseReportInput in;
    in.fileNumber = evening.inputs.backCalc.fileNumber;
    in.inputs = evening.inputs;
    in.results = evening.results;
    if (evening.log) {
        in.logRequest = evening.log->Request;
        in.log = evening.log->log;
    }
    // The case's evening in use, computed once on the run's parameters for every figure below.
    Cbac curves(256);
    // `evening.bac` is const, so the curves are computed in a Cbac of their own that first takes
    // over its parameters.
    CopyParameters(evening.bac, curves);
    const CaseEvening caseEvening = ComputeCaseEvening(evening.inputs, curves);
    in.drinks = caseEvening.counted;
    if (asked.backCalc && !AddBackCalc(in, evening, refusal))
        return std::nullopt;
    // Must follow AddBackCalc, which fills `in.backCalc`. The incident of a back-calculation wins
    // over `fromDrinksIncident`; with neither, the report gets no bounds from the drinks.
    const std::optional<int> incident =
        in.backCalc ? std::optional<int>(in.backCalc->input.incident) : asked.fromDrinksIncident;
    if (incident)
        in.fromDrinks = FromDrinksOfEvening(caseEvening, curves, *incident);
    if (asked.amount) {
        const AmountOutcome amount = AmountOfCase(evening.inputs, evening.bac, *asked.amount);
        if (!amount.result) {
            refusal =
                AmountRefusalText(amount.refusal.value_or(AmountRefusalCode::WithoutPerson), *asked.amount);
            return std::nullopt;
        }
        in.amount = amount.result;
    }
    return in;
}

int WriteCaseReport(const CliOptions& options, const CaseReportAsked& asked,
                    const CaseReportEvening& evening) {
    QString refusal;
    // Without the court's options the session's kept incident and sample make the case.
    CaseReportAsked run = asked;
    // An amount does not count here: with --amount alone both tests pass, and the kept values are
    // still read. `asked` is const, so they go into the copy.
    if (!run.backCalc && !run.fromDrinksIncident && !KeptCourtOptions(evening.inputs, run, refusal)) {
        // One arg call fills both places, so a "%2" within the file name stays as it is.
        ErrorLine(QStringLiteral("Sessiondatei %1: %2").arg(Quoted(options.sessionFile), refusal));
        return kCliExitRefused;
    }
    const std::optional<CaseReportInput> input = GatherCaseReport(run, evening, refusal);
    if (!input) {
        ErrorLine(refusal);
        return kCliExitRefused;
    }
    const SafeWriteResult written = SaveCaseReportPdf(options.pdfOutput, *input, evening.bac);
    if (!written.ok) {
        ErrorLine(QString::fromStdString(written.message));
        return kCliExitUnreadable;
    }
    return 0;
}
