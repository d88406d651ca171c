// The curve display after a complete calculation: axes scaled to the results, the chart redrawn
// empty, then the three curves in red with a hatch between the upper and the lower one.

#include <cmath>

#include "platform/chart/slg_graph.h"
#include "platform/colors.h"
#include "ui/curve_chart.h"
#include "ui/main_window.h"

namespace {

constexpr float kHoursPerMinute = 1.0f / 60.0f;

} // namespace

void TForm1::DrawCurves() {
    const int n = Bac.iNumPoints;
    ScaleCurveChart(*Graph1, Bac);
    Graph1->Refresh();

    const auto drawCurve = [&](const double* curve, int width) {
        Graph1->PenColor = clRed;
        Graph1->PenWidth = width;
        Graph1->MoveScaledTo(static_cast<float>(Bac.rCurveTime[0]) * kHoursPerMinute,
                             static_cast<float>(curve[0]));
        for (int j = 0; j < n; ++j) {
            Graph1->LineScaledTo(static_cast<float>(Bac.rCurveTime[j]) * kHoursPerMinute,
                                 static_cast<float>(curve[j]));
        }
    };
    drawCurve(Bac.rCurveMax, 1);
    drawCurve(Bac.rCurveMean, 2);
    drawCurve(Bac.rCurveMin, 1);

    // Hatch: slanted lines from the upper curve down to the lower curve 16 points later
    // (40 lines for 256 points); the first one is always drawn.
    Graph1->PenColor = clRed;
    Graph1->PenWidth = 1;
    int i = 4;
    do {
        if (i + 16 >= n) {
            break; // too few points for even one hatch line
        }
        Graph1->MoveScaledTo(static_cast<float>(Bac.rCurveTime[i]) * kHoursPerMinute,
                             static_cast<float>(Bac.rCurveMax[i]));
        Graph1->LineScaledTo(static_cast<float>(Bac.rCurveTime[i + 16]) * kHoursPerMinute,
                             static_cast<float>(Bac.rCurveMin[i + 16]));
        i += 6;
    } while (i < n - 17);
}
