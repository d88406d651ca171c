// The curve display after a complete calculation: axes scaled to the results, the chart redrawn
// empty with the limit lines, then the curves with their hatch as the screen shows them.

#include <cmath>

#include "platform/chart/slg_graph.h"
#include "plot/curve_plot.h"
#include "ui/main_window.h"

namespace {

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

    PlotCurves(*Graph1, Bac, kScreenCurvePens);
}
