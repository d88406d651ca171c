// The curve display after a complete calculation: axes scaled to the results, the chart redrawn
// empty, then the three curves in red with a hatch between the upper and the lower one.

#include <cmath>

#include "platform/chart/slg_graph.h"
#include "platform/colors.h"
#include "ui/main_window.h"

namespace {

constexpr float kHoursPerMinute = 1.0f / 60.0f;
constexpr int kMaxOneHourDivisions = 19; // beyond this the X axis counts in steps of 2 hours

// Whole units of a non-negative value as a division count, saturated instead of overflowing.
int WholeUnits(double value) {
    if (!(value > 0)) {
        return 0;
    }
    return value >= 1e9 ? 1000000000 : static_cast<int>(value);
}

} // namespace

void TForm1::DrawCurves() {
    const int n = Bac.iNumPoints;
    TAxis* xAxis = Graph1->XAxis();
    TAxis* yAxis = Graph1->YAxis();

    // The Y axis runs to the next whole per mille above the highest peak.
    yAxis->SetNumberOfDivisions(WholeUnits(Bac.rBacMax) + 1);
    // Whole hours up to the last curve point; less than one hour gives 0, which the axis stores as 1.
    xAxis->SetNumberOfDivisions(WholeUnits(Bac.rCurveTime[n - 1] / 60));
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
    TControlLines& lines = Graph1->ControlLines();
    lines.XStart = 0;
    lines.XEnd = xAxis->NumberOfDivisions() * xAxis->ScalePerDivision();
    lines.XBar.Visible = true;
    lines.RBar.Visible = true;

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
