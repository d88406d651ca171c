#include "plot/curve_plot.h"

#include "engine/bac.h"
#include "platform/chart/slg_graph.h"

namespace {

// Curve points go to the chart in hours and as single-precision numbers.
float Hours(double minutes) {
    return static_cast<float>(minutes * (1.0 / 60.0));
}

void Polyline(TSLGgraph& graph, const Cbac& bac, const double* curve) {
    graph.MoveScaledTo(Hours(bac.rCurveTime[0]), static_cast<float>(curve[0]));
    for (int i = 0; i < bac.iNumPoints; ++i) {
        graph.LineScaledTo(Hours(bac.rCurveTime[i]), static_cast<float>(curve[i]));
    }
}

// A level across the time span of the curves, through every curve point's time.
void Level(TSLGgraph& graph, const Cbac& bac, float perMille) {
    graph.MoveScaledTo(Hours(bac.rCurveTime[0]), perMille);
    for (int i = 0; i < bac.iNumPoints; ++i) {
        graph.LineScaledTo(Hours(bac.rCurveTime[i]), perMille);
    }
}

// Slanted lines from the upper curve down to the lower curve 16 points later, every 6 points from
// point 4 (40 lines for 256 points); the first one is drawn before the end test.
void Hatch(TSLGgraph& graph, const Cbac& bac) {
    const int n = bac.iNumPoints;
    int i = 4;
    do {
        if (i + 16 >= n) {
            break; // too few points for even one hatch line
        }
        graph.MoveScaledTo(Hours(bac.rCurveTime[i]), static_cast<float>(bac.rCurveMax[i]));
        graph.LineScaledTo(Hours(bac.rCurveTime[i + 16]), static_cast<float>(bac.rCurveMin[i + 16]));
        i += 6;
    } while (i < n - 17);
}

} // namespace

void PlotCurves(TSLGgraph& graph, const Cbac& bac, const CurvePens& pens) {
    graph.PenColor = pens.color;
    graph.PenStyle = psSolid;
    graph.PenWidth = pens.upperWidth;
    Polyline(graph, bac, bac.rCurveMax);
    graph.PenWidth = pens.middleWidth;
    Polyline(graph, bac, bac.rCurveMean);
    graph.PenWidth = pens.lowerWidth;
    Polyline(graph, bac, bac.rCurveMin);

    graph.PenWidth = pens.hatchWidth;
    graph.PenStyle = pens.hatchStyle;
    Hatch(graph, bac);
    graph.PenStyle = psSolid;

    if (pens.limitWidth > 0) {
        graph.PenWidth = pens.limitWidth;
        Level(graph, bac, static_cast<float>(kLimitHighPerMille));
        Level(graph, bac, static_cast<float>(kLimitLowPerMille));
    }
}

void PlotDrinkMarks(TSLGgraph& graph, const std::vector<double>& beginMinutes) {
    const TAxis* yAxis = graph.YAxis();
    const float height = static_cast<float>(yAxis->NumberOfDivisions() * yAxis->ScalePerDivision() / 20.0);
    graph.PenStyle = psSolid;
    for (const double minute : beginMinutes) {
        graph.MoveScaledTo(Hours(minute), 0.0f);
        graph.LineScaledTo(Hours(minute), height);
    }
}

void PlotLevelLine(TSLGgraph& graph, const Cbac& bac, double perMille) {
    if (perMille > graph.YAxis()->Span())
        return;
    Level(graph, bac, static_cast<float>(perMille));
}

void PlotValueMark(TSLGgraph& graph, double minutes, double perMille) {
    const float x = Hours(minutes);
    const float y = static_cast<float>(perMille);
    const float dx = static_cast<float>(graph.XAxis()->Span() / 100.0);
    const float dy = static_cast<float>(graph.YAxis()->Span() / 50.0);
    graph.MoveScaledTo(x - dx, y - dy);
    graph.LineScaledTo(x + dx, y + dy);
    graph.MoveScaledTo(x - dx, y + dy);
    graph.LineScaledTo(x + dx, y - dy);
}

void PlotTimeLine(TSLGgraph& graph, double minutes) {
    if (minutes < 0 || Hours(minutes) > graph.XAxis()->Span())
        return;
    graph.MoveScaledTo(Hours(minutes), 0.0f);
    graph.LineScaledTo(Hours(minutes), static_cast<float>(graph.YAxis()->Span()));
}
