#pragma once

#include <QColor>

#include "platform/chart/slg_graph.h"

// The look of the blood alcohol chart, written once for the screen and for the printed report.

// The legal limits the chart marks, per mille.
inline constexpr double kLimitLowPerMille = 0.5;
inline constexpr double kLimitHighPerMille = 0.8;

// How one target draws the three curves and the hatch between them. Widths are PenWidth values
// (screen pixels; on paper every line is PrinterPenWidth wide all the same).
struct CurvePens {
    QColor Color;
    int UpperWidth;
    int MiddleWidth;
    int LowerWidth;
    TPenStyle HatchStyle;
    int HatchWidth;
    // Width of the limit lines drawn with the curves; 0 when the chart's control lines show them.
    int LimitWidth;
};

// The curves in the window: red, the middle one bolder; the limits are the chart's control lines.
extern const CurvePens kScreenCurvePens;
// The curves on paper: black, the middle one boldest, a dash-dotted hatch, the limits as lines.
extern const CurvePens kPaperCurvePens;

// Everything the window's chart shows before the first calculation: title, fonts, colours, axes
// (hours across, per mille up) and the control lines at the two limits (hidden until a result).
void ApplyChartDesign(TSLGgraph& graph);

// Black on white without the minor grid, for the printed page.
void ApplyPaperLook(TSLGgraph& graph);
// Back to the screen settings that ApplyPaperLook and printing changed: background, minor grid,
// colours, solid pen, drawing into the screen picture.
void RestoreScreenLook(TSLGgraph& graph);
