#pragma once

#include <vector>

#include "plot/chart_design.h"

class Cbac;
class TSLGgraph;

// Draws the engine's three curves (upper, middle, lower) with `pens`, then the hatch from the
// upper curve down to the lower one, and, where the pens ask for them, the two limit lines, all
// to where the graph's PlotDestination points. Times go to the chart in hours.
void PlotCurves(TSLGgraph& graph, const Cbac& bac, const CurvePens& pens);

// A short upright mark on the time axis at each drink's begin (minutes since drinking began), a
// twentieth of the per-mille axis high, in the pen's colour as it stands.
void PlotDrinkMarks(TSLGgraph& graph, const std::vector<double>& beginMinutes);

// A level across the time span of the curves, in the pen as it stands; nothing where it lies above
// the per-mille axis.
void PlotLevelLine(TSLGgraph& graph, const Cbac& bac, double perMille);

// An upright line through the whole per-mille axis at `minutes` since drinking began (an incident,
// a blood sample), in the pen as it stands; nothing outside the time axis.
void PlotTimeLine(TSLGgraph& graph, double minutes);

// A cross at a measured value: `minutes` since drinking began, `perMille` high, a hundredth of the
// time axis and a fiftieth of the per-mille axis to each side, in the pen as it stands.
void PlotValueMark(TSLGgraph& graph, double minutes, double perMille);
