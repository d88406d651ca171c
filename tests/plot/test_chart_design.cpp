// The chart's design as one set of values: what printing changes comes back from the same
// source, and the curves land where the axes put them on screen and on paper alike.
#include "plot/chart_design.h"
#include "plot/curve_plot.h"

#include "engine/bac.h"
#include "platform/chart/slg_graph.h"
#include "tests/support/widget_test.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

class ChartDesignTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ApplyCurveChartDesign(graph);
        graph.resize(630, 223);
    }
    QApplication* app_ = App(); // before any widget
    TSLGgraph graph;
};

TEST_F(ChartDesignTest, ScreenLookComesBackWhole) {
    TSLGgraph designed;
    ApplyCurveChartDesign(designed);
    ApplyPaperLook(graph);
    graph.PlotDestination = PrinterOnly;
    graph.PenStyle = psDashDot;
    graph.PenWidth = 3;
    RestoreScreenLook(graph);

    EXPECT_EQ(graph.Color, designed.Color);
    EXPECT_EQ(graph.MinorGrid, designed.MinorGrid);
    EXPECT_EQ(graph.PrintMonoChrome, designed.PrintMonoChrome);
    EXPECT_EQ(graph.PenColor, designed.PenColor);
    EXPECT_EQ(graph.PenWidth, designed.PenWidth);
    EXPECT_EQ(graph.PenStyle, designed.PenStyle);
    EXPECT_EQ(graph.PlotDestination, ScreenOnly);
}

TEST_F(ChartDesignTest, LimitControlLinesStandAtTheLimits) {
    EXPECT_EQ(graph.ControlLines().XBar.YValue, kLimitLowPerMille);
    EXPECT_EQ(graph.ControlLines().RBar.YValue, kLimitHighPerMille);
    // The window's fonts for the chart are one face throughout.
    EXPECT_EQ(graph.TitleFont.family(), graph.XAxis()->LabelFont.family());
    EXPECT_EQ(graph.SubtitleFont.family(), graph.YAxis()->LabelFont.family());
}

// The upper curve's peak, drawn by the one plotter, lies at the same place relative to the plot
// area on the screen picture and on a page.
TEST_F(ChartDesignTest, PeakLandsAtTheSamePlaceOnScreenAndPaper) {
    Cbac bac(256);
    bac.SetPerson(62.0, 0, 1, 60);
    bac.AddDrink(1.0, 5.0);
    bac.SetFactors(62.0, 1.72, 35, 0);
    ASSERT_EQ(bac.Calculate(), 1);
    graph.XAxis()->SetNumberOfDivisions(static_cast<int>(bac.rCurveTime[255] / 60));
    graph.Refresh();
    PlotCurves(graph, bac, kScreenCurvePens);
    const QImage screen = graph.Picture().convertToFormat(QImage::Format_RGB32);

    // 7 in at 90 dpi: the page target is the control's 630 x 223 pixels scaled by 1.
    QImage page(800, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    TChartFrame paperFrame;
    {
        QPainter painter(&page);
        ApplyPaperLook(graph);
        paperFrame = graph.DrawFrame(painter, QRectF(0, 0, 630, 223), 1.0, TFrameTarget::Paper);
        graph.PrintGridsOn(painter, 90, 90, 0.0, 0.0, 7.0);
        graph.PlotDestination = PrinterOnly;
        PlotCurves(graph, bac, kPaperCurvePens);
    }
    RestoreScreenLook(graph);

    // The column of the peak of the upper curve, as a fraction of the X axis.
    int peak = 0;
    for (int i = 1; i < bac.iNumPoints; ++i) {
        if (bac.rCurveMax[i] > bac.rCurveMax[peak]) {
            peak = i;
        }
    }
    const double fraction = bac.rCurveTime[peak] / 60.0 / graph.XAxis()->Span();
    const QRectF plot = graph.PlotRect();
    const int screenX = qRound(plot.left() + fraction * plot.width());
    // Topmost curve pixel in that column on screen (red) and on paper (black, below the higher
    // limit line, which the paper draws in black as well).
    const auto topmost = [](const QImage& image, int x, int from, int to, QRgb colour) {
        for (int y = from; y < to; ++y) {
            if (image.pixel(x, y) == colour) {
                return y;
            }
        }
        return -1;
    };
    const int screenTop =
        topmost(screen, screenX, qRound(plot.top()) + 1, qRound(plot.bottom()), qRgb(255, 0, 0));
    ASSERT_GE(screenTop, 0);
    const double screenRel = (screenTop - plot.top()) / plot.height();

    const QRectF paperPlot = paperFrame.Plot;
    const int paperX = qRound(paperPlot.left() + fraction * paperPlot.width());
    const int belowLimit = qRound(paperFrame.Map(0, kLimitHighPerMille).y()) + 3;
    const int paperTop = topmost(page, paperX, belowLimit, qRound(paperPlot.bottom()) - 2, qRgb(0, 0, 0));
    ASSERT_GE(paperTop, 0);
    const double paperRel = (paperTop - paperPlot.top()) / paperPlot.height();
    EXPECT_NEAR(screenRel, paperRel, 0.03);
}

} // namespace
