#include "ui/curve_chart.h"

#include "engine/bac.h"
#include "platform/chart/slg_graph.h"
#include "platform/colors.h"
#include "ui/form_fonts.h"

namespace {

constexpr int kMaxOneHourDivisions = 19; // beyond this the X axis counts in steps of 2 hours

// Whole units of a non-negative value as a division count, saturated instead of overflowing.
int WholeUnits(double value) {
    if (!(value > 0)) {
        return 0;
    }
    return value >= 1e9 ? 1000000000 : static_cast<int>(value);
}

} // namespace

void ApplyCurveChartDesign(TSLGgraph& graph) {
    graph.SetTitle(QStringLiteral("Blut-Alkoholkonzentration "));
    graph.TitleFont = ArialFont(13, true);
    graph.SubtitleFont = ArialFont(12);
    graph.SubtitleOffset = 2;
    graph.Color = clSilver;
    graph.StretchAxes = true;
    graph.LRmargin = 5;
    graph.MinorGridDivisions = 10;
    graph.PenWidth = 2;
    graph.PenColor = clMaroon;
    graph.PenStyle = psSolid;
    TAxis* x = graph.XAxis();
    x->AxisLabel = QStringLiteral("Zeit / Std");
    x->LabelFont = ArialFont(12, true);
    x->VerticalAnnotation = false;
    x->AxisLabelOffset = 5;
    x->NumberOfDecimals = 0;
    x->SetNumberOfDivisions(4);
    x->SetScalePerDivision(1);
    x->DivisionWidth = 136;
    TAxis* y = graph.YAxis();
    y->AxisLabel = QStringLiteral("BAK o/oo");
    y->LabelFont = ArialFont(12, true);
    y->VerticalAnnotation = true;
    y->SetNumberOfDivisions(1);
    y->SetScalePerDivision(1);
    y->DivisionWidth = 133;
    y->NumberOfDecimals = 1;
    TControlLines& lines = graph.ControlLines();
    lines.BackgroundColor = clMenu;
    lines.Font = ArialFont(12, true);
    lines.LineColor = clBlack;
    lines.XStart = 5;
    lines.XEnd = 4;
    lines.XBar = {false, 0.5, clBlue, 1};
    lines.RBar = {false, 0.8, clFuchsia, 2};
    lines.UCL = {false, 25, clRed, 3};
    lines.LCL = {false, 0.5, clBlack, 3};
}

void SetCurveChartBasis(TSLGgraph& graph, int32_t bacMode) {
    graph.SetSubtitle(
        bacMode == 0
            ? QStringLiteral("Zecholin - Masse Alkohol zu Volumen Blut über der Zeit (1 o/oo == 1 g/l)")
            : QStringLiteral("Zecholin - Masse Alkohol zu Gewicht Blut über der Zeit (1 o/oo == 1 g/kg)"));
}

void ScaleCurveChart(TSLGgraph& graph, const Cbac& bac) {
    const int n = bac.iNumPoints;
    TAxis* xAxis = graph.XAxis();
    TAxis* yAxis = graph.YAxis();

    // The Y axis runs to the next whole per mille above the highest peak.
    yAxis->SetNumberOfDivisions(WholeUnits(bac.rBacMax) + 1);
    // Whole hours up to the last curve point; less than one hour gives 0, which the axis stores as 1.
    xAxis->SetNumberOfDivisions(WholeUnits(bac.rCurveTime[n - 1] / 60));
    const int hourDivisions = xAxis->NumberOfDivisions();
    if (hourDivisions > kMaxOneHourDivisions) {
        xAxis->SetScalePerDivision(2);
        xAxis->SetNumberOfDivisions(hourDivisions / 2);
    } else {
        xAxis->SetScalePerDivision(1);
    }
    // A Y axis from 0 to 1 is annotated with one decimal.
    yAxis->NumberOfDecimals = yAxis->NumberOfDivisions() > 1 ? 0 : 1;

    // The reference lines at 0.5 and 0.8 per mille span the whole X axis in hours.
    TControlLines& lines = graph.ControlLines();
    lines.XStart = 0;
    lines.XEnd = xAxis->NumberOfDivisions() * xAxis->ScalePerDivision();
    lines.XBar.Visible = true;
    lines.RBar.Visible = true;
}
