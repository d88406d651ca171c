#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "engine/back_calculation.h"
#include "engine/drink_log.h"
#include "engine/from_drinks.h"
#include "platform/printer.h"
#include "platform/safe_write.h"
#include "report/back_calc_text.h"
#include "report/wrap_text.h"
#include "request/calc_request.h"
#include "request/case_calculations.h"
#include "request/drink_log_request.h"

class Cbac;
class TPrinter;
class TSLGgraph;

// The case report ("Gutachten"): one numbered A4 document for the whole case, built from the
// results each calculation already gives its own page, the window and the JSON. Every text of it
// comes from the builder that writes the same figure elsewhere; this file only orders and places.

// Document name the print spooler shows.
inline constexpr char kCaseReportTitle[] = "Zecholin, Gutachten";
// The heading of its first page.
inline constexpr char kCaseReportHeading[] = "Gutachten zur Blutalkoholkonzentration";

// What the report is made of. The front-ends gather it from what they hold; each calculation's
// result is optional and leaves its part out where the case has no data for it.
struct CaseReportInput {
    // Named at the head of every page: the file number where one is given, the person, the date
    // of the incident (the date field; blanks and dots alone: not given).
    QString fileNumber;
    CalcInputs inputs;       // the person and the main window's three drinks as typed
    CalcResultTexts results; // the window's result texts (peaks of the three drinks, Widmark factor)
    // The drink log, where it is the evening in use; otherwise the main window's three drinks.
    std::optional<DrinkLogRequest> logRequest;
    std::optional<DrinkLogResult> log;
    // The drinks of the evening in use as the case counts them (CaseEvening::counted).
    std::vector<CountedDrink> drinks;
    std::optional<FromDrinksResult> fromDrinks; // the bounds from the drinks at the incident
    std::optional<BackCalcResult> backCalc;     // the back-calculation of the blood sample(s)
    std::optional<BackCalcEstimate> estimate;   // the band at the sample and the plausibility
    std::optional<AmountResult> amount;         // the drinking amount, when asked for
    QDate today = QDate::currentDate();         // the date the report was made
};

// One block of the report's flow, placed by the layout: a part's heading, a paragraph, a table
// (its heading row repeated on every page it runs onto), or the chart.
struct CaseTable {
    QStringList headings;          // a "\n" breaks a heading over two lines
    std::vector<QStringList> rows; // one text per column
    int wrapColumn = -1;           // the column whose texts wrap within their width, -1 none
};
struct CaseBlock {
    enum class Kind { Heading, Paragraph, Gap, Table, Chart };
    Kind kind = Kind::Paragraph;
    QString text;
    CaseTable table;
    // This block and every one after it stand on one page (the report's last words with the
    // signature), so that the signature never stands alone.
    bool keepToEnd = false;
};

// The blocks of the report for `input`, the parts in their order, each only where the case has
// its data. `bac` holds the curves of the evening in use (a drink log put into the engine).
std::vector<CaseBlock> CaseReportBlocks(const CaseReportInput& input, const Cbac& bac);

// The report's date: the one typed in "Angaben zum Gutachten" (dd.mm.jjjj), else `today`.
QDate CaseReportDate(const CaseReportInput& input);
// The PDF's title, "Gutachten 3 Ds 123/26 – Erika Muster", and its author, the expert with title
// (empty where none is given).
QString CaseReportDocumentTitle(const CaseReportInput& input);
QString CaseReportAuthor(const CaseReportInput& input);
// The lines that open the report (the expert, the address, the addressee, the date) and those that
// close it (place and date, the signature line with the expert's name).
void CaseReportOpening(std::vector<CaseBlock>& blocks, const CaseReportInput& input);
void CaseReportClosing(std::vector<CaseBlock>& blocks, const CaseReportInput& input);

// A text of a laid-out page: its top-left corner in 0.01 mm from the page's corner.
struct CaseReportLine {
    int page = 0;
    int x = 0;
    int y = 0;
    int size = 10; // points
    bool bold = false;
    QString text;
};
struct CaseReportLayout {
    std::vector<CaseReportLine> lines; // header and footer of every page included
    int pages = 1;
    int chartPage = -1; // -1: no chart
    int chartTop = 0;   // 0.01 mm
};

// Page geometry in 0.01 mm from the corner of the A4 page: 20 mm on every side are kept free.
inline constexpr int kCaseLeft = 2000;
inline constexpr int kCaseWidth = 21000 - 2 * kCaseLeft;
// The chart: the window's chart proportions widened to the text width, taller for legibility.
inline constexpr int kCaseChartWidthPixels = 630;
inline constexpr int kCaseChartHeightPixels = 330;
inline constexpr int kCaseChartHeight = kCaseWidth * kCaseChartHeightPixels / kCaseChartWidthPixels;

// The blocks placed on numbered pages: the head line on every page, "Seite i von N" with the
// program and version at every foot, a part's heading kept with what follows, a table row never
// apart from its heading row, the chart whole on one page.
CaseReportLayout LayOutCaseReport(const CaseReportInput& input, const std::vector<CaseBlock>& blocks,
                                  const TextWidthMm100& widthOf);

// Where the chart marks the case, in minutes since drinking began: the incident, the samples and
// their measured values.
struct CaseChartMarks {
    std::optional<double> incident;
    std::vector<double> samples;
    std::vector<double> measured; // per sample, per mille (a serum value as whole blood)
    int startClock = 0;           // minute of the day drinking began: the time axis's clock
};
CaseChartMarks CaseReportChartMarks(const CaseReportInput& input);

// The report's chart: marks and lines 2 design pixels wide, the time axis in clock times and long
// enough for every mark, the per-mille axis a whole per mille above the highest value (curve or
// measured).
inline constexpr int kCaseMarkWidth = 2;
void ScaleCaseChart(TSLGgraph& graph, const Cbac& bac, const CaseChartMarks& marks);

// The sheet of facts and rates: every input and every rate the calculations used, with where each
// came from (typed, parameters, a rule), as the columns "Größe", "Wert", "Herkunft".
CaseTable CaseFactsTable(const CaseReportInput& input, const Cbac& bac);

// The curves' values as the report's table and the window's "Kurvenwerte als Tabelle" show them:
// every half hour, the incident and the samples, the middle curve's crossings of the legal levels
// (report/curve_table.h), with the sentence on the unit basis and the tab-separated text.
struct CaseCurveTable {
    QStringList headings;
    std::vector<QStringList> rows;
    QString basis;
    QString text;
};
CaseCurveTable CaseReportCurveTable(const CaseReportInput& input, const Cbac& bac);

// Prints the report in one job: the laid-out text, and on its page the chart drawn by `graph`
// (set up for `bac`) with the levels, the incident and the samples marked. A failure after the
// job began aborts it and is passed on; the chart's screen look is back afterwards.
void PrintCaseReport(const CaseReportInput& input, const Cbac& bac, TSLGgraph& graph, TPrinter& printer);
// The same with a chart of its own, of the window's design and the report's proportions (needs a
// QApplication; the chart is never shown).
void PrintCaseReport(const CaseReportInput& input, const Cbac& bac, TPrinter& printer);

// The report as a PDF through PrintToPdf (report/print_to_pdf.h).
SafeWriteResult SaveCaseReportPdf(const PdfOutput& output, const CaseReportInput& input, const Cbac& bac);
