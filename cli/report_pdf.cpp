#include "cli/report_pdf.h"

#include "engine/bac.h"
#include "platform/chart/slg_graph.h"
#include "plot/chart_design.h"
#include "report/print_report.h"
#include "report/print_to_pdf.h"
#include "report/report_texts.h"

namespace {

// What the window's report reads from its fields and result labels after the same calculation.
ReportTexts TextsFor(const CalcInputs& inputs, const CalcOutcome& outcome) {
    ReportTexts texts;
    texts.Name = inputs.Name;
    texts.Date = inputs.Date;
    texts.Volume = inputs.Volume;
    texts.Percent = inputs.Percent;
    texts.DrinkTime = inputs.DrinkTime;
    texts.StartTime = inputs.StartTime;
    texts.PeakMin = outcome.PeakMin;
    texts.PeakMax = outcome.PeakMax;
    texts.PeakMean = outcome.PeakMean;
    texts.MinutesToPeak = outcome.MinutesToPeak;
    texts.WidmarkFactor = outcome.Widmark;
    texts.Female = inputs.Female;
    texts.IndividualMode = inputs.Mode == 0;
    texts.Age = inputs.Age;
    texts.Mass = inputs.Mass;
    texts.Height = inputs.Height;
    texts.MealIndex = inputs.MealIndex;
    return texts;
}

} // namespace

SafeWriteResult WriteReportPdf(const QString& fileName, const CalcInputs& inputs, const CalcOutcome& outcome,
                               const Cbac& bac) {
    TSLGgraph graph;
    ApplyCurveChartDesign(graph);
    graph.resize(kCurveChartWidth, kCurveChartHeight);
    SetCurveChartBasis(graph, bac.iBacMode);
    ScaleCurveChart(graph, bac);

    const ReportTexts texts = TextsFor(inputs, outcome);
    return PrintToPdf(fileName, [&](TPrinter& printer) { PrintReport(texts, bac, graph, printer); });
}
