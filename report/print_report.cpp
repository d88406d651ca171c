#include "report/print_report.h"

#include <QDate>

#include "engine/bac.h"
#include "platform/chart/slg_graph.h"
#include "platform/printer.h"
#include "plot/chart_design.h"
#include "plot/curve_plot.h"
#include "report/clock_text.h"
#include "report/printer_units.h"
#include "version.h"

void WriteReportText(TPrinter& printer, int x, int y, int size, bool boldItalic, const QString& text) {
    PrinterDpiX = printer.DpiX();
    PrinterDpiY = printer.DpiY();
    TFont& font = printer.Canvas().Font;
    font.Name = QString::fromLatin1(kReportFontName);
    font.Pitch = fpDefault;
    // Only bold and italic change; any other style flag the canvas carries stays.
    if (boldItalic)
        font.Style |= fsBold | fsItalic;
    else
        font.Style &= ~(fsBold | fsItalic);
    font.Size = size;
    printer.Canvas().TextOut(Mm100ToPrinterX(x), Mm100ToPrinterY(y), text);
}

void WriteReportLines(TPrinter& printer, const std::vector<ReportLine>& lines) {
    int page = 0;
    for (const ReportLine& line : lines) {
        for (; page < line.page; ++page)
            printer.NewPage();
        WriteReportText(printer, kReportTextLeft, line.y, line.size, line.boldItalic, line.text);
    }
}

void DrawReportChart(const Cbac& bac, TSLGgraph& graph) {
    ApplyPaperLook(graph);
    graph.PrintGrids(0.7, 2.8, 7.0);
    graph.PlotDestination = PrinterOnly;
    PlotCurves(graph, bac, kPaperCurvePens);
}

QString PdfProducerText() {
    return QStringLiteral("ZECHOLIN Version " ZECHOLIN_VERSION);
}

void PrintOnePage(TPrinter& printer, const QString& title, const std::function<void()>& draw,
                  const PageMetadata& metadata) {
    printer.Title = title;
    printer.Author = metadata.author;
    printer.Subject = metadata.subject;
    printer.Producer = PdfProducerText();
    printer.BeginDoc();
    try {
        draw();
        printer.EndDoc();
    } catch (...) {
        // A half-built page must not keep the printer busy for every later job.
        if (printer.Printing())
            printer.Abort();
        throw;
    }
}

void PrintReport(const ReportTexts& texts, const Cbac& bac, TSLGgraph& graph, TPrinter& printer) {
    // Everything that can refuse the inputs happens before the job exists.
    const DayClock peak = PeakClockTime(texts.startTime, bac.w16Delay);
    const std::vector<ReportLine> lines = ReportLines(texts, bac, peak, QDate::currentDate());

    PrintOnePage(printer, QString::fromLatin1(kReportTitle), [&] {
        // Once the job has begun, the chart gets its screen look back whatever happens.
        const ScreenLookBack screenLookBack(graph);
        WriteReportLines(printer, lines);
        DrawReportChart(bac, graph);
    });
}
