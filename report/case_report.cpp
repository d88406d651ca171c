// The case report printed: the laid-out pages and the chart with its marks.

#include "report/case_report.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include "engine/bac.h"
#include "engine/limit_times.h"
#include "platform/chart/slg_graph.h"
#include "platform/printer.h"
#include "plot/chart_design.h"
#include "plot/curve_plot.h"
#include "report/print_report.h"
#include "report/print_to_pdf.h"

namespace {

int Pixels(int mm100, int dpi) {
    return static_cast<int>(static_cast<long long>(mm100) * dpi / 2540);
}

void WriteLine(TPrinter& printer, const CaseReportLine& line) {
    TFont& font = printer.Canvas().Font;
    font.Name = QString::fromLatin1(kReportFontName);
    font.Pitch = fpDefault;
    font.Style &= ~(fsBold | fsItalic);
    if (line.bold)
        font.Style |= fsBold;
    font.Size = line.size;
    printer.Canvas().TextOut(Pixels(line.x, printer.DpiX()), Pixels(line.y, printer.DpiY()), line.text);
}

// The levels of the law besides the two the curve plotter draws boldly, finer.
void DrawLevels(TSLGgraph& graph, const Cbac& bac) {
    graph.PenWidth = 1;
    graph.PenStyle = psSolid;
    for (const double level : kLimitLevels)
        if (level > 0.0 && level != kLimitLowPerMille && level != kLimitHighPerMille)
            PlotLevelLine(graph, bac, level);
}

// The marks of the case, heavier than the dotted hairlines of the hour grid: the incident solid,
// the samples dashed, each measured value a cross on its sample's line.
void DrawMarks(TSLGgraph& graph, const CaseChartMarks& marks) {
    graph.PenWidth = kCaseMarkWidth;
    graph.PenStyle = psSolid;
    if (marks.incident)
        PlotTimeLine(graph, *marks.incident);
    graph.PenStyle = psDash;
    for (const double sample : marks.samples)
        PlotTimeLine(graph, sample);
    graph.PenStyle = psSolid;
    for (std::size_t i = 0; i < marks.samples.size() && i < marks.measured.size(); ++i)
        PlotValueMark(graph, marks.samples[i], marks.measured[i]);
}

void DrawChart(const CaseReportInput& input, const Cbac& bac, TSLGgraph& graph, int top) {
    ApplyPaperLook(graph);
    // Lines as wide as the caption says: the design's widths, scaled with the chart.
    graph.PrinterPenScaled = true;
    graph.PrintGrids(kCaseLeft / 2540.0, top / 2540.0, kCaseWidth / 2540.0);
    graph.PlotDestination = PrinterOnly;
    PlotCurves(graph, bac, kPaperCurvePens);
    DrawLevels(graph, bac);
    DrawMarks(graph, CaseReportChartMarks(input));
    if (input.logRequest) {
        std::vector<double> begins;
        for (const LogDrink& drink : input.logRequest->drinks)
            begins.push_back(drink.beginMinute);
        PlotDrinkMarks(graph, begins);
    }
}

// Widths measured on the page's own device, in the face the canvas writes with.
TextWidthMm100 PageWidths(TPrinter& printer) {
    QPaintDevice* device = printer.Painter()->device();
    const double dpi = device->logicalDpiX();
    return [device, dpi](const QString& text, int points) {
        QFont font(QString::fromLatin1(kReportFontName));
        font.setPointSizeF(points);
        const QFontMetricsF metrics(font, device);
        return static_cast<int>(metrics.horizontalAdvance(text) / dpi * 2540.0 + 0.5);
    };
}

} // namespace

void ScaleCaseChart(TSLGgraph& graph, const Cbac& bac, const CaseChartMarks& marks) {
    ScaleCurveChart(graph, bac);
    TAxis* x = graph.XAxis();
    x->ClockStartMinute = marks.startClock;
    x->AxisLabel = QStringLiteral("Uhrzeit");
    // Every mark on the time axis, the highest value (curve or measured) below the top.
    double last = marks.incident.value_or(0.0);
    for (const double sample : marks.samples)
        last = std::max(last, sample);
    const int hours = static_cast<int>(std::ceil(last / 60.0 / x->ScalePerDivision()));
    if (hours >= x->NumberOfDivisions())
        x->SetNumberOfDivisions(hours + 1);
    double highest = bac.rBacMax;
    for (const double value : marks.measured)
        highest = std::max(highest, value);
    TAxis* y = graph.YAxis();
    if (std::isfinite(highest) && highest >= 0.0 && highest < 100.0)
        y->SetNumberOfDivisions(static_cast<int>(std::floor(highest)) + 1);
    y->NumberOfDecimals = y->NumberOfDivisions() > 1 ? 0 : 1;
    graph.ControlLines().XEnd = x->Span();
}

void PrintCaseReport(const CaseReportInput& input, const Cbac& bac, TSLGgraph& graph, TPrinter& printer) {
    // Everything that can refuse happens before the job exists.
    const std::vector<CaseBlock> blocks = CaseReportBlocks(input, bac);
    const PageMetadata metadata{CaseReportAuthor(input),
                                QStringLiteral("Gutachten zur Blutalkoholkonzentration")};
    PrintOnePage(
        printer, CaseReportDocumentTitle(input),
        [&] {
            const ScreenLookBack screenLookBack(graph);
            const CaseReportLayout layout = LayOutCaseReport(input, blocks, PageWidths(printer));
            std::size_t next = 0;
            for (int page = 0; page < layout.pages; ++page) {
                if (page > 0)
                    printer.NewPage();
                for (; next < layout.lines.size() && layout.lines[next].page == page; ++next)
                    WriteLine(printer, layout.lines[next]);
                if (page == layout.chartPage)
                    DrawChart(input, bac, graph, layout.chartTop);
            }
        },
        metadata);
}

void PrintCaseReport(const CaseReportInput& input, const Cbac& bac, TPrinter& printer) {
    TSLGgraph graph;
    SetUpPrintChart(graph, bac);
    // Taller than the window's chart, so that the marks and the levels can be told apart.
    graph.resize(kCaseChartWidthPixels, kCaseChartHeightPixels);
    ScaleCaseChart(graph, bac, CaseReportChartMarks(input));
    PrintCaseReport(input, bac, graph, printer);
}

SafeWriteResult SaveCaseReportPdf(const PdfOutput& output, const CaseReportInput& input, const Cbac& bac) {
    return PrintToPdf(output, [&](TPrinter& printer) { PrintCaseReport(input, bac, printer); });
}
