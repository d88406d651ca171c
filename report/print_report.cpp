#include "report/print_report.h"

#include <QDate>

#include "engine/bac.h"
#include "platform/chart/slg_graph.h"
#include "platform/colors.h"
#include "platform/printer.h"
#include "report/peak_clock.h"
#include "report/printer_units.h"

namespace {

// The report's face. Asked for by its name, so that a system with Arial prints Arial; where it
// is missing the font configuration puts in its metric twin (Liberation Sans on Debian).
const char* const kReportFont = "Arial";

// Curve points are passed to the chart in hours and as single-precision numbers.
float Hours(double minutes) {
    return static_cast<float>(minutes * (1.0 / 60.0));
}

void Polyline(TSLGgraph& graph, const Cbac& bac, const double* curve) {
    graph.MoveScaledTo(Hours(bac.rCurveTime[0]), static_cast<float>(curve[0]));
    for (int i = 0; i < bac.iNumPoints; ++i)
        graph.LineScaledTo(Hours(bac.rCurveTime[i]), static_cast<float>(curve[i]));
}

void HorizontalLine(TSLGgraph& graph, const Cbac& bac, float perMille) {
    graph.MoveScaledTo(Hours(bac.rCurveTime[0]), perMille);
    for (int i = 0; i < bac.iNumPoints; ++i)
        graph.LineScaledTo(Hours(bac.rCurveTime[i]), perMille);
}

} // namespace

void WriteReportLines(TPrinter& printer, const std::vector<ReportLine>& lines) {
    PrinterDpiX = printer.DpiX();
    PrinterDpiY = printer.DpiY();
    TFont& font = printer.Canvas().Font;
    font.Name = QString::fromLatin1(kReportFont);
    for (const ReportLine& line : lines) {
        font.Pitch = fpDefault;
        // Only bold and italic change; any other style flag the canvas carries stays.
        if (line.BoldItalic)
            font.Style |= fsBold | fsItalic;
        else
            font.Style &= ~(fsBold | fsItalic);
        font.Size = line.Size;
        printer.Canvas().TextOut(Mm100ToPrinterX(kReportTextLeft), Mm100ToPrinterY(line.Y), line.Text);
    }
}

void DrawReportChart(const Cbac& bac, TSLGgraph& graph) {
    graph.PenColor = clBlack;
    graph.PenStyle = psSolid;
    graph.MinorGrid = false;
    graph.PrintMonoChrome = true;
    graph.Color = clWhite;
    graph.PrintGrids(0.7, 2.8, 7.0);
    graph.PlotDestination = PrinterOnly;

    // On paper every line is PrinterPenWidth wide; PenWidth is set as for the screen all the same.
    graph.PenWidth = 1;
    Polyline(graph, bac, bac.rCurveMax);
    graph.PenWidth = 3;
    Polyline(graph, bac, bac.rCurveMean);
    graph.PenWidth = 1;
    Polyline(graph, bac, bac.rCurveMin);

    // Hatch from the upper curve down to the lower curve 16 points later; the first segment is
    // drawn before the test (40 segments with 256 points).
    graph.PenWidth = 1;
    graph.PenStyle = psDashDot;
    const int n = bac.iNumPoints;
    int i = 4;
    do {
        if (i + 16 >= n)
            break; // fewer points than one segment spans
        graph.MoveScaledTo(Hours(bac.rCurveTime[i]), static_cast<float>(bac.rCurveMax[i]));
        graph.LineScaledTo(Hours(bac.rCurveTime[i + 16]), static_cast<float>(bac.rCurveMin[i + 16]));
        i += 6;
    } while (i < n - 17);

    graph.PenWidth = 3;
    graph.PenStyle = psSolid;
    HorizontalLine(graph, bac, 0.8f);
    HorizontalLine(graph, bac, 0.5f);
    graph.PenWidth = 1;
}

void RestoreScreenChart(TSLGgraph& graph) {
    graph.PenStyle = psSolid;
    graph.PlotDestination = ScreenOnly;
    graph.Color = clSilver;
    graph.PrintMonoChrome = false;
    graph.MinorGrid = true;
}

void PrintReport(const ReportTexts& texts, const Cbac& bac, TSLGgraph& graph, TPrinter& printer) {
    // Everything that can refuse the inputs happens before the job exists.
    const ClockTime peak = PeakClockTime(texts.StartTime, bac.w16Delay);
    const std::vector<ReportLine> lines = ReportLines(texts, bac, peak, QDate::currentDate());

    printer.Title = QString::fromLatin1(kReportTitle);
    printer.BeginDoc();
    try {
        WriteReportLines(printer, lines);
        DrawReportChart(bac, graph);
        printer.EndDoc();
    } catch (...) {
        // A half-built page must not keep the printer busy for every later report.
        if (printer.Printing())
            printer.Abort();
        RestoreScreenChart(graph);
        throw;
    }
    RestoreScreenChart(graph);
}
