#pragma once

#include <QColor>

#include <cstdint>

#include "engine/jurisdiction.h"
#include "engine/legal_levels.h"
#include "platform/chart/slg_graph.h"

class Cbac;

// The look of the blood alcohol chart, written once for the screen and for the printed report.

// Designed size of the chart in pixels (the main window's); the printed chart keeps its
// proportions.
inline constexpr int kCurveChartWidth = 630;
inline constexpr int kCurveChartHeight = 223;

// The legal limits the chart marks, per mille: the administrative offence and the control line,
// the same two in every country of engine/jurisdiction.h (its table checks that they are rows of
// each country's limit table).
inline constexpr double kLimitLowPerMille = kChartLowPerMille;
inline constexpr double kLimitHighPerMille = kChartHighPerMille;
static_assert(kLimitLowPerMille == LegalLevelPerMille(LegalLevelKind::AdministrativeOffence) &&
              kLimitHighPerMille == LegalLevelPerMille(LegalLevelKind::ControlLine));

// How one target draws the three curves and the hatch between them. Widths are PenWidth values
// (screen pixels; on paper every line is PrinterPenWidth wide all the same).
struct CurvePens {
    QColor color;
    int upperWidth;
    int middleWidth;
    int lowerWidth;
    TPenStyle hatchStyle;
    int hatchWidth;
    // Width of the limit lines drawn with the curves; 0 when the chart's control lines show them.
    int limitWidth;
};

// The curves in the window: red, the middle one bolder; the limits are the chart's control lines.
extern const CurvePens kScreenCurvePens;
// The curves on paper: black, the middle one boldest, a dash-dotted hatch, the limits as lines.
extern const CurvePens kPaperCurvePens;

// Everything the window's chart shows before the first calculation: title, fonts, colours, axes
// (hours across, per mille up) and the control lines at the two limits (hidden until a result).
// The window's Graph1 and the chart the command line prints with are set up alike.
void ApplyCurveChartDesign(TSLGgraph& graph);

// The subtitle names the basis of the concentration (the parameter file's iBacMode): 0 mass of
// alcohol per volume of blood, otherwise per mass of blood.
void SetCurveChartBasis(TSLGgraph& graph, int32_t bacMode);

// Scales the axes to the results of the last calculation (whole per mille above the highest
// peak, whole hours to the last curve point) and shows the two limit lines across.
void ScaleCurveChart(TSLGgraph& graph, const Cbac& bac);

// A chart for a page printed without the window (the command line's report, the drink-log page):
// the window's design and size, with the basis and scale of `bac`'s results.
void SetUpPrintChart(TSLGgraph& graph, const Cbac& bac);

// Black on white without the minor grid, for the printed page.
void ApplyPaperLook(TSLGgraph& graph);
// Back to the screen settings that ApplyPaperLook and printing changed: background, minor grid,
// colours, solid pen, drawing into the screen picture.
void RestoreScreenLook(TSLGgraph& graph);

// Gives the chart its screen look back when it goes out of scope, after a printed page or a
// failed one.
class ScreenLookBack {
  public:
    explicit ScreenLookBack(TSLGgraph& graph) : graph_(graph) {}
    ~ScreenLookBack() { RestoreScreenLook(graph_); }
    ScreenLookBack(const ScreenLookBack&) = delete;
    ScreenLookBack& operator=(const ScreenLookBack&) = delete;

  private:
    TSLGgraph& graph_;
};
