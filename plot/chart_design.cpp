#include "plot/chart_design.h"

#include <QFont>
#include <QString>

#include "engine/bac.h"
#include "platform/colors.h"

namespace {

// The chart's face. Sizes are pixels, so the chart keeps its proportions at any screen
// resolution; on paper the chart scales them with its width.
QFont ChartFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Settings that differ between the window and the paper.
struct ChartLook {
    QColor background;
    bool minorGrid;
    bool monoChrome;
};

constexpr int kTitlePixels = 13;
constexpr int kTextPixels = 12;
// The pen the chart starts with and returns to after printing; every plot sets its own.
const QColor kIdlePenColor = clMaroon;
constexpr int kIdlePenWidth = 2;

const ChartLook kScreenLook{clSilver, true, false};
const ChartLook kPaperLook{clWhite, false, true};

void ApplyLook(TSLGgraph& graph, const ChartLook& look) {
    graph.Color = look.background;
    graph.MinorGrid = look.minorGrid;
    graph.PrintMonoChrome = look.monoChrome;
    graph.PenStyle = psSolid;
}

constexpr int kMaxOneHourDivisions = 19; // beyond this the X axis counts in steps of 2 hours

// Whole units of a non-negative value as a division count, saturated instead of overflowing.
int WholeUnits(double value) {
    if (!(value > 0)) {
        return 0;
    }
    return value >= 1e9 ? 1000000000 : static_cast<int>(value);
}

} // namespace

const CurvePens kScreenCurvePens{clRed, 1, 2, 1, psSolid, 1, 0};
const CurvePens kPaperCurvePens{clBlack, 1, 3, 1, psDashDot, 1, 3};

void ApplyCurveChartDesign(TSLGgraph& graph) {
    graph.SetTitle(QStringLiteral("Blut-Alkoholkonzentration "));
    graph.TitleFont = ChartFont(kTitlePixels, true);
    graph.SubtitleFont = ChartFont(kTextPixels, false);
    graph.SubtitleOffset = 2;
    ApplyLook(graph, kScreenLook);
    graph.StretchAxes = true;
    graph.LRmargin = 5;
    graph.MinorGridDivisions = 10;
    graph.PenWidth = kIdlePenWidth;
    graph.PenColor = kIdlePenColor;
    graph.PlotDestination = ScreenOnly;

    // Hours since drinking began; the window rescales both axes after every calculation.
    TAxis* x = graph.XAxis();
    x->AxisLabel = QStringLiteral("Zeit / Std");
    x->LabelFont = ChartFont(kTextPixels, true);
    x->VerticalAnnotation = false;
    x->AxisLabelOffset = 5;
    x->NumberOfDecimals = 0;
    x->SetNumberOfDivisions(4);
    x->SetScalePerDivision(1);
    x->DivisionWidth = 136;

    // Per mille; an axis from 0 to 1 is annotated with one decimal.
    TAxis* y = graph.YAxis();
    y->AxisLabel = QStringLiteral("BAK ‰");
    y->LabelFont = ChartFont(kTextPixels, true);
    y->VerticalAnnotation = true;
    y->AxisLabelOffset = 5;
    y->NumberOfDecimals = 1;
    y->SetNumberOfDivisions(1);
    y->SetScalePerDivision(1);
    y->DivisionWidth = 133;

    TControlLines& lines = graph.ControlLines();
    lines.BackgroundColor = clMenu;
    lines.LineColor = clBlack;
    lines.Font = ChartFont(kTextPixels, true);
    lines.XStart = 5;
    lines.XEnd = 4;
    lines.XBar = {false, kLimitLowPerMille, clBlue, 1};
    lines.RBar = {false, kLimitHighPerMille, clFuchsia, 2};
    lines.UCL = {false, 25.0, clRed, 3};
    lines.LCL = {false, kLimitLowPerMille, clBlack, 3};
}

void ApplyPaperLook(TSLGgraph& graph) {
    ApplyLook(graph, kPaperLook);
    graph.PenColor = kPaperCurvePens.color;
}

void SetUpPrintChart(TSLGgraph& graph, const Cbac& bac) {
    ApplyCurveChartDesign(graph);
    graph.resize(kCurveChartWidth, kCurveChartHeight);
    SetCurveChartBasis(graph, bac.iBacMode);
    ScaleCurveChart(graph, bac);
}

void RestoreScreenLook(TSLGgraph& graph) {
    ApplyLook(graph, kScreenLook);
    graph.PrinterPenScaled = false;
    graph.PenColor = kIdlePenColor;
    graph.PenWidth = kIdlePenWidth;
    graph.PlotDestination = ScreenOnly;
}

void SetCurveChartBasis(TSLGgraph& graph, int32_t bacMode) {
    graph.SetSubtitle(
        bacMode == 0
            ? QStringLiteral("Promille - Masse Alkohol zu Volumen Blut über der Zeit (1 ‰ = 1 g/l)")
            : QStringLiteral("Promille - Masse Alkohol zu Gewicht Blut über der Zeit (1 ‰ = 1 g/kg)"));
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

    // The limit lines span the whole X axis in hours.
    TControlLines& lines = graph.ControlLines();
    lines.XStart = 0;
    lines.XEnd = xAxis->NumberOfDivisions() * xAxis->ScalePerDivision();
    lines.XBar.Visible = true;
    lines.RBar.Visible = true;
}
