#pragma once

#include <cstdint>

class Cbac;
class TSLGgraph;

// The concentration chart as the main window designs it. The window's Graph1 and the chart that
// the command line prints its report page with are set up by the same functions, so that the
// two pages cannot differ.

// Designed size of the chart in pixels; the printed chart keeps its proportions.
inline constexpr int kCurveChartWidth = 630;
inline constexpr int kCurveChartHeight = 223;

// Title, fonts, colours, axes and control lines of the design.
void ApplyCurveChartDesign(TSLGgraph& graph);

// The subtitle names the basis of the concentration (the parameter file's iBacMode): 0 mass of
// alcohol per volume of blood, otherwise per mass of blood.
void SetCurveChartBasis(TSLGgraph& graph, int32_t bacMode);

// Scales the axes to the results of the last calculation (whole per mille above the highest
// peak, whole hours to the last curve point) and shows the 0.5 and 0.8 per mille lines across.
void ScaleCurveChart(TSLGgraph& graph, const Cbac& bac);
