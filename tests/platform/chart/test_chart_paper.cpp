// The chart on a page: the frame and the scaled drawing routed to a painter other than the screen's.
#include "platform/chart/slg_graph.h"
#include "plot/chart_design.h"

#include "chart_test_util.h"
#include "tests/support/widget_test.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

const QColor kRed(255, 0, 0);

// A white page of 8 x 4 inches at 100 dpi, with the chart as the report places it (7 inches wide).
class ChartPaperTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ApplyCurveChartDesign(graph);
        graph.resize(630, 223);
        graph.XAxis()->SetNumberOfDivisions(7);
        graph.Refresh();
        page.fill(Qt::white);
        // As the report sets the chart up for paper.
        graph.PenColor = Qt::black;
        graph.MinorGrid = false;
        graph.PrintMonoChrome = true;
        graph.Color = Qt::white;
    }

    // 7.0 in wide at 100 dpi; the height keeps the control's 630 x 223 proportions.
    QRect Target() const { return QRect(70, 80, 700, 248); }

    QApplication* app_ = App(); // before any widget
    TSLGgraph graph;
    QImage page{800, 400, QImage::Format_RGB32};
};

TEST_F(ChartPaperTest, FrameLiesInItsPlaceInBlackOnWhite) {
    {
        QPainter painter(&page);
        graph.PrintGridsOn(painter, 100, 100, 0.7, 0.8, 7.0);
    }
    EXPECT_GT(CountPixels(page, Target(), IsDark), 1000);
    EXPECT_EQ(CountPixels(
                  page, Target().adjusted(-1, -1, 1, 1), [](QColor) { return true; }, false) -
                  CountPixels(
                      page, Target().adjusted(-1, -1, 1, 1), [](QColor p) { return p == Qt::white; }, false),
              0)
        << "something was drawn outside the chart's place";
    // Black on white: greys from smoothed text at most, no colour; the background is white.
    EXPECT_EQ(CountPixels(page, page.rect(),
                          [](QColor p) { return p.red() != p.green() || p.green() != p.blue(); }),
              0);
    EXPECT_EQ(page.pixelColor(Target().topLeft() + QPoint(2, 2)), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(Target().bottomRight() - QPoint(2, 2)), QColor(Qt::white));
}

TEST_F(ChartPaperTest, PrinterOnlyDrawsOnThePageAndLeavesTheScreenAlone) {
    const QImage screenBefore = graph.Picture().copy();
    QPainter painter(&page);
    graph.PrintGridsOn(painter, 100, 100, 0.7, 0.8, 7.0);
    const QImage frameOnly = page.copy();

    graph.PlotDestination = PrinterOnly;
    graph.PenWidth = 3; // a screen width: on paper every line is PrinterPenWidth wide
    graph.MoveScaledTo(0.5f, 0.55f);
    graph.LineScaledTo(6.5f, 0.55f);
    painter.end();

    EXPECT_EQ(graph.Picture(), screenBefore);
    int changed = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            changed += page.pixel(x, y) != frameOnly.pixel(x, y);
        }
    }
    EXPECT_GT(changed, 400);
    // One printer pixel thick: a column through the line crosses one dark pixel at the line.
    const int column = Target().left() + Target().width() / 2;
    int darkInColumn = 0;
    for (int y = Target().top() + 60; y < Target().bottom() - 60; ++y) {
        darkInColumn += IsDark(page.pixelColor(column, y)) && !IsDark(frameOnly.pixelColor(column, y));
    }
    EXPECT_EQ(darkInColumn, 1);

    graph.PlotDestination = ScreenOnly;
    graph.PenColor = kRed;
    graph.MoveScaledTo(0.5f, 0.55f);
    graph.LineScaledTo(6.5f, 0.55f);
    EXPECT_GT(CountPixels(graph.Picture(), graph.rect(), IsReddish), 100);
}

TEST_F(ChartPaperTest, ColourPenStaysWhenNotMonochrome) {
    graph.PrintMonoChrome = false;
    QPainter painter(&page);
    graph.PrintGridsOn(painter, 100, 100, 0.7, 0.8, 7.0);
    graph.PlotDestination = PrinterOnly;
    graph.PenColor = kRed;
    graph.MoveScaledTo(1.0f, 0.5f);
    graph.LineScaledTo(6.0f, 0.5f);
    painter.end();
    EXPECT_GT(CountPixels(page, Target(), IsReddish), 300);
}

TEST_F(ChartPaperTest, WithoutAPageNothingIsDrawnAnywhere) {
    const QImage screenBefore = graph.Picture().copy();
    graph.PlotDestination = PrinterOnly;
    graph.PenColor = kRed;
    graph.MoveScaledTo(1.0f, 0.5f);
    graph.LineScaledTo(6.0f, 0.5f);
    EXPECT_EQ(graph.Picture(), screenBefore);
}

TEST_F(ChartPaperTest, RefusesAPlaceThatIsNoPlace) {
    QPainter painter(&page);
    EXPECT_THROW(graph.PrintGridsOn(painter, 0, 100, 0.7, 0.8, 7.0), std::invalid_argument);
    EXPECT_THROW(graph.PrintGridsOn(painter, 100, 100, 0.7, 0.8, 0.0), std::invalid_argument);
    EXPECT_THROW(graph.PrintGridsOn(painter, 100, 100, std::nan(""), 0.8, 7.0), std::invalid_argument);
}

} // namespace
