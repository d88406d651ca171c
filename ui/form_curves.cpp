// The curve display after a complete calculation: axes scaled to the results, the chart redrawn
// empty with the limit lines, then the curves with their hatch as the screen shows them.

#include "platform/chart/slg_graph.h"
#include "plot/chart_design.h"
#include "plot/curve_plot.h"
#include "ui/main_window.h"

void TForm1::DrawCurves() {
    ScaleCurveChart(*Graph1, Bac);
    Graph1->Refresh();
    PlotCurves(*Graph1, Bac, kScreenCurvePens);
}
