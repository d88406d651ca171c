#pragma once

#include "plot/chart_design.h"

class Cbac;
class TSLGgraph;

// Draws the engine's three curves (upper, middle, lower) with `pens`, then the hatch from the
// upper curve down to the lower one, and, where the pens ask for them, the two limit lines, all
// to where the graph's PlotDestination points. Times go to the chart in hours.
void PlotCurves(TSLGgraph& graph, const Cbac& bac, const CurvePens& pens);
