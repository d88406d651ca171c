#include "cli/drink_log_cli.h"

#include <cmath>
#include <cstdio>

#include <QJsonDocument>

#include "cli/cli_output.h"
#include "cli/drink_log_json.h"
#include "cli/limits_json.h"
#include "cli/results_json.h"
#include "engine/bac.h"
#include "platform/convert.h"
#include "platform/quoted.h"
#include "platform/safe_write.h"
#include "report/back_calc_refusals.h"
#include "report/back_calc_text.h"
#include "report/clock_text.h"
#include "report/curves_csv.h"
#include "report/drink_log_page.h"
#include "report/drink_log_text.h"
#include "report/report_lines.h"
#include "request/breath_request.h"
#include "request/case_calculations.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitRefused = 2;

// The rows of --drink, or of the session's log with --timeline; exit status on failure.
int Rows(const CliOptions& options, const CalcInputs& inputs, std::vector<DrinkLogRow>& rows) {
    if (options.drinks.isEmpty()) {
        rows = inputs.log;
        // A stored drink that cannot be used is refused by its number and file, never left out.
        for (size_t i = 0; i < rows.size(); ++i) {
            const DrinkRowReading reading = ReadDrinkRow(rows[i]);
            if (reading.reading == DrinkLogReading::Read)
                continue;
            ErrorLine(QStringLiteral("Getränk %1 in %2: %3")
                          .arg(QString::number(i + 1), Quoted(options.sessionFile), reading.reason));
            return kExitRefused; // the file was read; a value of it is refused, as the session's others are
        }
        return kExitOk;
    }
    for (const QString& text : options.drinks) {
        QString error;
        const std::optional<DrinkLogRow> row = DrinkRowFromArgument(text, error);
        if (!row) {
            ErrorLine(error);
            return kExitFailure;
        }
        rows.push_back(*row);
    }
    return kExitOk;
}

// A refused person value is named with its value and the session file it came from, as without a log.
int PersonStatus(const CalcOutcome& person, const CalcInputs& inputs, const QString& sessionFile) {
    if (person.conversionError) {
        ErrorLine(*person.conversionError); // names its field already, as without a log
        return kExitRefused;
    }
    if (!person.refusals.empty()) {
        ErrorLine(RefusalLine(person.refusals.front(), inputs, sessionFile));
        return kExitRefused;
    }
    return kExitOk;
}

QString Summary(const DrinkLogCliResults& results) {
    const auto& curves = results.log.curves;
    // Each curve's peak at its own clock time and day, as the drink log's dialog and page give it.
    QString text = DrinkLogPeaksText(results.Request, results.log) + QLatin1Char('\n');
    text += QStringLiteral("Max.: %1 ‰, Mittel: %2 ‰, Min.: %3 ‰\n"
                           "Widmarkfaktor: %4\n")
                .arg(FloatToStrF(curves[0].peak, 15, 2), FloatToStrF(curves[1].peak, 15, 2),
                     FloatToStrF(curves[2].peak, 15, 2), results.Person.widmark);
    const QString deficit = DeficitText(results.bac.rResorpDef);
    if (!deficit.isEmpty())
        text += deficit + QLatin1Char('\n');
    const QString sentence = LimitsSentence(
        EveningLimitTimes(results.bac, &results.log, CaseLaw(results.inputs).value_or(kDefaultLaw)),
        results.startTime);
    if (!sentence.isEmpty())
        text += sentence + QLatin1Char('\n');
    return text;
}

bool Written(const SafeWriteResult& written) {
    if (!written.ok)
        ErrorLine(QString::fromStdString(written.message));
    return written.ok;
}

int WriteOutputs(const CliOptions& options, const DrinkLogCliResults& results) {
    if (!options.csvFile.isEmpty()) {
        const QByteArray csv = CurvesCsv(results.bac, results.startTime);
        if (options.CsvToStandardOutput())
            WriteStandardOutput(csv);
        else if (!Written(SafeWriteFile(options.csvPath,
                                        std::string_view(csv.constData(), static_cast<size_t>(csv.size())))))
            return kExitFailure;
    }
    if (!options.pdfFile.isEmpty() &&
        !Written(
            WriteDrinkLogPdf(options.pdfOutput,
                             DrinkLogPageLines(results.inputs, results.Person, results.Request, results.log),
                             results.Request, results.bac))) {
        if (!options.csvFile.isEmpty())
            ErrorLine(CsvAlreadyWrittenLine(options));
        return kExitFailure;
    }
    // With a session the case names the evening it computed: its drink log.
    const bool named = !options.sessionFile.isEmpty();
    if (options.json) {
        QJsonObject json = DrinkLogJson(results);
        if (named)
            AddEveningJson(json, EveningOfLog(results.Request));
        WriteStandardOutput(QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n');
    } else if (options.pdfFile.isEmpty() && options.csvFile.isEmpty()) {
        WriteTo(stdout, Summary(results) +
                            (named ? EveningInUseLine(EveningOfLog(results.Request)) + QLatin1Char('\n')
                                   : QString()));
    }
    // Whether it all arrived is checked, and a failure named, when the run ends.
    return kExitOk;
}

// The back-calculation or the bounds with the log as the evening.
int FinishCourt(const CliOptions& options, const CourtOnLog& court, const DrinkLogCliResults& results,
                Cbac& bac, const std::vector<DrinkLogRow>& rows) {
    const BackCalcCase backCalcCase{results.inputs.name, results.inputs.date,
                                    results.inputs.backCalc.fileNumber};
    const QJsonObject json = DrinkLogJson(results);
    // The case with the log computed here as its evening.
    Case theCase = results.inputs;
    theCase.log = rows;
    theCase.logInUse = true;
    if (court.fromDrinksIncident)
        return FinishFromDrinks(options, *court.fromDrinksIncident, theCase, bac, json, backCalcCase);
    return BackCalcOnCase(options, theCase, bac, json);
}

} // namespace

int RunDrinkLogCli(const CliOptions& options, Cbac& bac, const CalcInputs& inputs, const CourtOnLog& court) {
    std::vector<DrinkLogRow> rows;
    if (const int status = Rows(options, inputs, rows); status != kExitOk)
        return status;
    const DrinkLogRequest request = ReadDrinkLog(rows);
    if (request.reading != DrinkLogReading::Read) {
        ErrorLine(request.message);
        return request.reading == DrinkLogReading::Unreadable ? kExitFailure : kExitRefused;
    }
    // The case with these rows as its evening, computed once: the person, then the log's curves,
    // which the case leaves in the engine's arrays for the CSV and the chart.
    Case theCase = inputs;
    theCase.log = rows;
    theCase.logInUse = true;
    const CaseEvening evening = ComputeCaseEvening(theCase, bac);
    const CalcOutcome& person = evening.outcome;
    if (const int status = PersonStatus(person, inputs, options.sessionFile); status != kExitOk)
        return status;
    const DrinkLogResult& log = evening.logCurves;
    if (!evening.computed || log.check.status != DrinkLogStatus::Computed) {
        ErrorLine(DrinkLogRefusalText(log.check));
        return kExitRefused;
    }
    const DrinkLogCliResults results{inputs,  person, bac,
                                     request, log,    StartFieldText(request.startMinuteOfDay)};
    if (court.caseReport)
        return WriteCaseReport(options, *court.caseReport, CaseReportEvening{theCase, person, bac, &results});
    if (court.backCalc || court.fromDrinksIncident)
        return FinishCourt(options, court, results, bac, rows);
    return WriteOutputs(options, results);
}
