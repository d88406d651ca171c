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
#include "request/case_report_request.h"
#include "request/clock_reading.h"
#include "request/decimal_text.h"
#include "ui/globals.h"
#include "ui/main_window.h"
#include "ui/pdf_export.h"

namespace {

// The post-incident drinks as the back-calculation dialog's rows left them; a row left empty is
// none. Nothing, with `refusal` set, for a clock time that cannot be read.
std::optional<std::vector<AfterDrink>>
AfterDrinksOf(const std::array<AfterDrinkTexts, kMostAfterDrinks>& rows, BackCalcRefusal& refusal,
              std::vector<int>& given) {
    std::vector<AfterDrink> drinks;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const AfterDrinkTexts& row = rows[r];
        const std::string begin = row.begin.toStdString();
        const std::string end = row.end.toStdString();
        if (IsBlankClockTime(begin) && IsBlankClockTime(end) && row.litres.trimmed().isEmpty() &&
            row.percent.trimmed().isEmpty())
            continue;
        const ClockParse first = ParseClockTime(begin);
        const ClockParse last = ParseClockTime(end);
        if (!first.minute || (!IsBlankClockTime(end) && !last.minute)) {
            refusal = BackCalcRefusal{BackCalcField::AfterDrink,
                                      !first.minute ? first.refusal : last.refusal,
                                      std::string(TrimBlanks(!first.minute ? begin : end)),
                                      0,
                                      0,
                                      0,
                                      static_cast<int>(r)};
            return std::nullopt;
        }
        given.push_back(static_cast<int>(r));
        drinks.push_back(AfterDrink{*first.minute, last.minute, ParseDecimalText(row.litres).value_or(-1.0),
                                    ParseDecimalText(row.percent).value_or(-1.0)});
    }
    return drinks;
}

// The band at the sample and the three drinks' bounds against the minimum, as the dialog shows them.
BackCalcEstimate EstimateOf(const Cbac& bac, int startClock, const BackCalcResult& result) {
    BackCalcEstimate estimate{startClock,
                              BandAtSample(bac, SampleMinutesSinceStart(startClock, result.input),
                                           result.input.measured, ConcentrationBasis::PerKilogram),
                              {}};
    if (const std::optional<WidmarkRange> person = PersonWidmarkRange(bac))
        estimate.plausibility =
            CheckPlausibility(BoundsFromDrinks(GramsDrinksOfEvening(bac.rAlcVol, bac.w16DrinkTime),
                                               startClock, result.input.incident, *person),
                              result.minimum);
    return estimate;
}

// The date the report is for: the date field when it holds one, else today.
QDate CaseDate(const CalcInputs& inputs) {
    const QDate entered = QDate::fromString(inputs.date, QStringLiteral("dd.MM.yyyy"));
    return entered.isValid() ? entered : QDate::currentDate();
}

} // namespace

// The back-calculation of the dialog's kept fields where a sample is given; the bounds from the
// drinks wherever an incident is.
bool TForm1::GatherCourtResults(CaseReportInput& in, int startClock, QString& refusal) const {
    BackCalcRefusal refused;
    const std::optional<KeptCourtValues> kept = ReadKeptCourtValues(in.inputs.backCalc, refused);
    std::vector<int> rows;
    const std::optional<std::vector<AfterDrink>> drinks =
        kept ? AfterDrinksOf(afterDrinkTexts_, refused, rows) : std::nullopt;
    if (!drinks) {
        refusal = BackCalcRefusalText(refused);
        return false;
    }
    const std::optional<WidmarkRange> person = PersonWidmarkRange(Bac);
    if (kept->backCalc) {
        const BackCalcOutcome outcome = BackCalculateChecked(*kept->backCalc, *drinks, person);
        if (!outcome.result) {
            // The rules count the rows given; the user sees the row's own number.
            refused = *outcome.refusal;
            if (refused.drink >= 0 && refused.drink < static_cast<int>(rows.size()))
                refused.drink = rows[static_cast<std::size_t>(refused.drink)];
            refusal = BackCalcRefusalText(refused);
            return false;
        }
        in.backCalc = outcome.result;
        in.estimate = EstimateOf(Bac, startClock, *in.backCalc);
    }
    if (kept->incident && person)
        in.fromDrinks = BoundsFromDrinks(GramsDrinksOfEvening(Bac.rAlcVol, Bac.w16DrinkTime), startClock,
                                         *kept->incident, *person);
    return true;
}

std::optional<CaseReportInput> TForm1::GatherCaseReport(QString& refusal) const {
    CaseReportInput in;
    in.inputs = Inputs();
    in.fileNumber = in.inputs.backCalc.fileNumber;
    in.results.minutesToPeak = LabelTmaxString->text();
    in.results.peakMax = LabelMaxString->text();
    in.results.peakMean = LabelMeanString->text();
    in.results.peakMin = LabelMinString->text();
    in.results.widmark = LabelWidmarkVal->text();
    const std::optional<int> start = StartMinuteOfDay(in.inputs.startTime.toStdString());
    if (!start) {
        refusal =
            QStringLiteral("„Start um“ %1 ist keine Uhrzeit (0:00 bis 23:59).").arg(in.inputs.startTime);
        return std::nullopt;
    }
    if (!GatherCourtResults(in, *start, refusal))
        return std::nullopt;
    return in;
}

// The report needs results that belong to the inputs, a printer without an open job and a case
// whose back-calculation can be done.
std::optional<CaseReportInput> TForm1::CaseReportAllowed() const {
    if (ResultsCurrent == 0) {
        MessageBox(QStringLiteral("Bitte erst Daten eingeben, berechnen und dann drucken"),
                   QStringLiteral("Hinweis"));
        return std::nullopt;
    }
    if (Printer().Printing()) {
        MessageBox(QStringLiteral("Es wird gerade gedruckt - der Drucker ist besetzt"),
                   QStringLiteral("Hinweis"));
        return std::nullopt;
    }
    QString refusal;
    std::optional<CaseReportInput> input = GatherCaseReport(refusal);
    if (!input)
        MessageBox(QStringLiteral("Gutachten: ") + refusal +
                       QStringLiteral(" (Extras – Rückrechnung / Blutprobe...)"),
                   QStringLiteral("Hinweis"));
    return input;
}

void TForm1::CaseReportPrintClick() {
    const std::optional<CaseReportInput> input = CaseReportAllowed();
    if (!input)
        return;
    Printer().SetOutputFileName(QString());
    PrintCaseReport(*input, Bac, Printer());
}

void TForm1::CaseReportPdfClick() {
    const std::optional<CaseReportInput> input = CaseReportAllowed();
    if (!input)
        return;
    SavePdfAs(this, QStringLiteral("Gutachten"), input->inputs.name, CaseDate(input->inputs),
              [&](TPrinter& printer) { PrintCaseReport(*input, Bac, printer); });
}
