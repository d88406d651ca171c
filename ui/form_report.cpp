// The printed report commands of the "&Datei" menu: the one-page report of the last calculation
// on the system's default printer, or the same page into a PDF file.

#include <QDate>
#include <QLabel>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/printer.h"
#include "report/clock_text.h"
#include "report/drink_log_page.h"
#include "report/print_report.h"
#include "report/report_texts.h"
#include "ui/globals.h"
#include "ui/main_window.h"
#include "ui/pdf_export.h"

namespace {

// The texts and states the page prints: the inputs as they stand now (name, date and start time
// may have changed since the calculation without making it stale) and the shown results.
ReportTexts GatherReportTexts(const TForm1& form) {
    CalcResultTexts results;
    results.minutesToPeak = form.LabelTmaxString->text();
    results.peakMax = form.LabelMaxString->text();
    results.peakMean = form.LabelMeanString->text();
    results.peakMin = form.LabelMinString->text();
    results.widmark = form.LabelWidmarkVal->text();
    return ComposeReportTexts(form.Inputs(), results);
}

// The report needs results that belong to the current inputs and a printer without an open job.
bool ReportAllowed() {
    if (ResultsCurrent == 0) {
        MessageBox(QStringLiteral("Bitte erst Daten eingeben, berechnen und dann drucken"),
                   QStringLiteral("Hinweis"));
        return false;
    }
    if (Printer().Printing()) {
        MessageBox(QStringLiteral("Es wird gerade gedruckt - der Drucker ist besetzt"),
                   QStringLiteral("Hinweis"));
        return false;
    }
    return true;
}

// The date the report is for: the date field when it holds one, else today.
QDate ReportDate(const TForm1& form) {
    const QDate entered = QDate::fromString(form.Inputs().date, QStringLiteral("dd.MM.yyyy"));
    return entered.isValid() ? entered : QDate::currentDate();
}

} // namespace

void TForm1::Reportdrucken1Click() {
    if (!ReportAllowed())
        return;
    Printer().SetOutputFileName(QString());
    // Results of the case's drink log are printed on the drink log's page, as the command line does.
    if (shownLog_ && shownLog_->logRequest) {
        PrintDrinkLogPage(
            DrinkLogPageLines(Inputs(), shownLog_->outcome, *shownLog_->logRequest, shownLog_->logCurves),
            *shownLog_->logRequest, Bac, *Graph1, Printer());
        DrawCurves(); // the chart as it was before the page borrowed it
        return;
    }
    PrintReport(GatherReportTexts(*this), Bac, *Graph1, Printer());
}

void TForm1::ReportPdf1Click() {
    if (!ReportAllowed())
        return;
    if (shownLog_ && shownLog_->logRequest) {
        const std::vector<DrinkLogPageLine> lines =
            DrinkLogPageLines(Inputs(), shownLog_->outcome, *shownLog_->logRequest, shownLog_->logCurves);
        SavePdfAs(this, QStringLiteral("Trinkverlauf"), Inputs().name, ReportDate(*this),
                  [&](TPrinter& printer) {
                      PrintDrinkLogPage(lines, *shownLog_->logRequest, Bac, *Graph1, printer);
                  });
        DrawCurves();
        return;
    }
    const ReportTexts texts = GatherReportTexts(*this);
    // A start time that is no clock time is refused before the user picks a file.
    PeakClockTime(texts.startTime, Bac.w16Delay);
    SavePdfAs(this, QStringLiteral("Report"), texts.name, ReportDate(*this),
              [&](TPrinter& printer) { PrintReport(texts, Bac, *Graph1, printer); });
}
