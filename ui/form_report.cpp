// The printed report commands of the "&Datei" menu: the one-page report of the last calculation
// on the system's default printer, or the same page into a PDF file.

#include <QDate>
#include <QLabel>
#include <QLineEdit>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/mask_edit.h"
#include "platform/printer.h"
#include "report/clock_text.h"
#include "report/print_report.h"
#include "ui/globals.h"
#include "ui/main_window.h"
#include "ui/pdf_export.h"

namespace {

// The texts and states the page prints, read from the controls as they stand now (name, date
// and start time may have changed since the calculation without making it stale).
ReportTexts GatherReportTexts(const TForm1& form) {
    ReportTexts texts;
    texts.Name = form.EditName->text();
    texts.Date = form.MaskEditDate->Text();
    texts.Volume = {form.MaskEditVol1->Text(), form.MaskEditVol2->Text(), form.MaskEditVol3->Text()};
    texts.Percent = {form.MaskEditProz1->Text(), form.MaskEditProz2->Text(), form.MaskEditProz3->Text()};
    texts.DrinkTime = form.MaskEdit2->Text();
    texts.StartTime = form.MaskEditStartZeit->Text();
    texts.PeakMin = form.LabelMinString->text();
    texts.PeakMax = form.LabelMaxString->text();
    texts.PeakMean = form.LabelMeanString->text();
    texts.MinutesToPeak = form.LabelTmaxString->text();
    texts.WidmarkFactor = form.LabelWidmarkVal->text();
    texts.Female = form.RadioButtonFem->Checked();
    texts.IndividualMode = form.RadioButtonMode1->Checked();
    texts.Age = form.MaskEditAge->Text();
    texts.Mass = form.MaskEdit1->Text();
    texts.Height = form.MaskEditHight->Text();
    texts.MealIndex = form.ComboBox1->ItemIndex();
    return texts;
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
    const QDate entered = QDate::fromString(form.MaskEditDate->Text(), QStringLiteral("dd.MM.yyyy"));
    return entered.isValid() ? entered : QDate::currentDate();
}

} // namespace

void TForm1::Reportdrucken1Click() {
    if (!ReportAllowed())
        return;
    Printer().SetOutputFileName(QString());
    PrintReport(GatherReportTexts(*this), Bac, *Graph1, Printer());
}

void TForm1::ReportPdf1Click() {
    if (!ReportAllowed())
        return;
    const ReportTexts texts = GatherReportTexts(*this);
    // A start time that is no clock time is refused before the user picks a file.
    PeakClockTime(texts.StartTime, Bac.w16Delay);
    SavePdfAs(this, QStringLiteral("Report"), texts.Name, ReportDate(*this),
              [&](TPrinter& printer) { PrintReport(texts, Bac, *Graph1, printer); });
}
