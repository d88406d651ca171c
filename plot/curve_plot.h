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
