// The case report commands of the "&Datei" menu: "&Gutachten als PDF speichern..." and
// "Gutachten dr&ucken", the whole case in one numbered document.

#include <QDate>
#include <QLabel>

#include "engine/back_calculation.h"
#include "engine/clock.h"
#include "engine/from_drinks.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "report/back_calc_refusals.h"
#include "report/case_report.h"
#include "request/case_calculations.h"
#include "request/case_report_request.h"
#include "request/clock_reading.h"
#include "request/decimal_text.h"
#include "ui/curve_table_dialog.h"
#include "ui/globals.h"
#include "ui/main_window.h"
#include "ui/pdf_export.h"
#include "ui/report_parties_dialog.h"

namespace {

// The date the report is for: the date field when it holds one, else today.
QDate CaseDate(const CalcInputs& inputs) {
    const QDate entered = QDate::fromString(inputs.date, QStringLiteral("dd.MM.yyyy"));
    return entered.isValid() ? entered : QDate::currentDate();
}

// The back-calculation of the case where a sample is kept; the bounds from the drinks of the evening
// in use wherever an incident is.
bool GatherCourtResults(CaseReportInput& in, const Cbac& parameters, const CaseEvening& evening,
                        const Cbac& curves, QString& refusal) {
    BackCalcRefusal refused;
    const std::optional<KeptCourtValues> kept = ReadKeptCourtValues(in.inputs.backCalc, refused);
    if (!kept) {
        refusal = BackCalcRefusalText(refused);
        return false;
    }
    if (kept->backCalc) {
        const CaseBackCalc outcome = BackCalcOfCase(in.inputs, &parameters);
        if (!outcome.result) {
            refusal = BackCalcRefusalText(*outcome.refusal);
            return false;
        }
        in.backCalc = outcome.result;
        in.estimate = outcome.estimate;
    }
    if (kept->incident)
        in.fromDrinks = FromDrinksOfEvening(evening, curves, *kept->incident);
    return true;
}

} // namespace

std::optional<CaseReportInput> TForm1::GatherCaseReport(Cbac& curves, QString& refusal) const {
    CaseReportInput in;
    in.inputs = Inputs();
    in.fileNumber = in.inputs.backCalc.fileNumber;
    CopyParameters(Bac, curves);
    // The case's own calculation, whether or not the window's was made: its result texts are
    // those the window shows after "Berechnen".
    const CaseEvening evening = ComputeCaseEvening(in.inputs, curves);
    in.results = evening.outcome;
    in.drinks = evening.counted;
    if (CaseUsesDrinkLog(in.inputs)) {
        if (!evening.computed || !evening.logRequest) {
            refusal = QStringLiteral("Der Trinkverlauf des Falls lässt sich nicht berechnen.");
            return std::nullopt;
        }
        in.logRequest = evening.logRequest;
        in.log = evening.logCurves;
        PutDrinkLogIntoEngine(evening.logCurves, curves);
    } else if (!evening.computed) {
        refusal = QStringLiteral("Die Getränke des Hauptfensters lassen sich nicht berechnen.");
        return std::nullopt;
    }
    if (!GatherCourtResults(in, Bac, evening, curves, refusal))
        return std::nullopt;
    return in;
}

// The report needs a printer without an open job and a case whose evening and back-calculation
// can be done; it computes the case itself and needs no "Berechnen" of the window.
std::optional<CaseReportInput> TForm1::CaseReportAllowed(Cbac& curves) const {
    if (Printer().Printing()) {
        MessageBox(QStringLiteral("Es wird gerade gedruckt - der Drucker ist besetzt"),
                   QStringLiteral("Hinweis"));
        return std::nullopt;
    }
    QString refusal;
    std::optional<CaseReportInput> input = GatherCaseReport(curves, refusal);
    if (!input)
        MessageBox(QStringLiteral("Gutachten: ") + refusal +
                       QStringLiteral(" (Extras – Rückrechnung / Blutprobe...)"),
                   QStringLiteral("Hinweis"));
    return input;
}

void TForm1::CaseReportPrintClick() {
    Cbac curves(256);
    const std::optional<CaseReportInput> input = CaseReportAllowed(curves);
    if (!input)
        return;
    Printer().SetOutputFileName(QString());
    PrintCaseReport(*input, curves, Printer());
}

void TForm1::CaseReportPdfClick() {
    Cbac curves(256);
    const std::optional<CaseReportInput> input = CaseReportAllowed(curves);
    if (!input)
        return;
    SavePdfAs(this, QStringLiteral("Gutachten"), input->inputs.name, CaseDate(input->inputs),
              [&](TPrinter& printer) { PrintCaseReport(*input, curves, printer); });
}

void TForm1::ReportPartiesClick() {
    ReportPartiesDialog dialog(reportParties_, this);
    if (dialog.exec() == QDialog::Accepted)
        reportParties_ = dialog.Parties();
}

void TForm1::CurveTableClick() {
    if (ResultsCurrent == 0) {
        MessageBox(QStringLiteral("Bitte erst Daten eingeben und berechnen"), QStringLiteral("Hinweis"));
        return;
    }
    // The case's curves with its incident and samples; where the case cannot be gathered (a kept
    // sample that is refused), the window's curves alone.
    Cbac curves(256);
    QString refusal;
    std::optional<CaseReportInput> input = GatherCaseReport(curves, refusal);
    if (!input) {
        CopyParameters(Bac, curves);
        CaseReportInput plain;
        plain.inputs = Inputs();
        input = plain;
        const CaseEvening evening = ComputeCaseEvening(input->inputs, curves);
        if (!evening.computed || (CaseUsesDrinkLog(input->inputs) && !evening.logRequest)) {
            MessageBox(refusal, QStringLiteral("Hinweis"));
            return;
        }
        input->drinks = evening.counted;
        if (CaseUsesDrinkLog(input->inputs)) {
            input->logRequest = evening.logRequest;
            input->log = evening.logCurves;
            PutDrinkLogIntoEngine(evening.logCurves, curves);
        }
    }
    const CaseCurveTable table = CaseReportCurveTable(*input, curves);
    CurveTableDialog dialog(table.headings, table.rows, table.basis, table.text, this);
    dialog.exec();
}
