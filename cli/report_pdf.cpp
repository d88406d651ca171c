/*
 * Prints a calculation's texts and chart into a PDF and returns the result of the write.
 */
#include "cli/report_pdf.h"

#include "engine/bac.h"
#include "platform/chart/slg_graph.h"
#include "plot/chart_design.h"
#include "report/print_report.h"
#include "report/print_to_pdf.h"
#include "report/report_texts.h"

SafeWriteResult WriteReportPdf(const PdfOutput& output, const CalcInputs& inputs, const CalcOutcome& outcome,
                               const Cbac& bac) {
    TSLGgraph graph;
    SetUpPrintChart(graph, bac);

    const ReportTexts texts = ComposeReportTexts(inputs, outcome);
    // The callback holds the local texts and graph by reference, so it must not outlive this call.
    return PrintToPdf(output, [&](TPrinter& printer) { PrintReport(texts, bac, graph, printer); });
}
