/*
 * Draws charts with TSLGgraph and judges them by the pixels of the resulting picture. The usual
 * path is: set axes and control lines, call Refresh, which lays out the frame and discards earlier
 * curves, then draw with MoveScaledTo and LineScaledTo and read Picture. ScaledToScreen tells the
 * tests where a value must appear, so expected positions follow the layout and are not fixed pixel
 * numbers. Curves are drawn in red because the frame contains none, which makes a red pixel proof
 * of a curve.
 */
#include "platform/chart/slg_graph.h"
#include "plot/chart_design.h"

#include "chart_test_util.h"
#include "tests/support/widget_test.h"

#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The pixel checks compare some of these exactly: blue and fuchsia are the design colours of XBar
// and RBar, silver is the background.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kFuchsia(255, 0, 255);
const QColor kSilver(192, 192, 192);

// The chart at its size in the main window.
class ChartTest : public WidgetTest {
  protected:
    // The base class is set up first. The chart is sized but not shown, so these tests work on a
    // hidden control unless they show one themselves.
    void SetUp() override {
        WidgetTest::SetUp();
        ApplyCurveChartDesign(graph);
        graph.resize(630, 223);
    }
    // The plot area has fractional edges; the aligned rectangle is the smallest whole-pixel one
    // around it, so a partly covered border pixel counts as inside.
    QRect Plot() const { return graph.PlotRect().toAlignedRect(); }
    // Members are built in the order of their declaration, so this has to stay above graph:
    // constructing a QWidget without a QApplication ends the program.
    QApplication* app_ = App(); // before any widget
    TSLGgraph graph;
};

TEST_F(ChartTest, StartsWithTheDesignValues) {
    EXPECT_EQ(graph.Title(), QStringLiteral("Blut-Alkoholkonzentration "));
    EXPECT_EQ(graph.Color, kSilver);
    EXPECT_EQ(graph.PenColor, QColor(128, 0, 0));
    EXPECT_EQ(graph.PenWidth, 2);
    EXPECT_EQ(graph.PenStyle, psSolid);
    EXPECT_TRUE(graph.MinorGrid);
    EXPECT_EQ(graph.MinorGridDivisions, 10);
    EXPECT_EQ(graph.PlotDestination, ScreenOnly);
    EXPECT_EQ(graph.PrinterPenWidth, 1);
    EXPECT_EQ(graph.XAxis()->AxisLabel, QStringLiteral("Zeit / Std"));
    EXPECT_EQ(graph.XAxis()->NumberOfDivisions(), 4);
    EXPECT_EQ(graph.XAxis()->ScalePerDivision(), 1.0);
    EXPECT_EQ(graph.XAxis()->NumberOfDecimals, 0);
    EXPECT_EQ(graph.YAxis()->AxisLabel, QStringLiteral("BAK ‰"));
    EXPECT_EQ(graph.YAxis()->NumberOfDivisions(), 1);
    TControlLines& lines = graph.ControlLines();
    // In the design XStart lies beyond XEnd, so the tests that make a control line visible set
    // both values first.
    EXPECT_EQ(lines.XStart, 5.0);
    EXPECT_EQ(lines.XEnd, 4.0);
    EXPECT_FALSE(lines.XBar.Visible);
    EXPECT_EQ(lines.XBar.YValue, 0.5);
    EXPECT_EQ(lines.XBar.Color, kBlue);
    EXPECT_EQ(lines.XBar.Width, 1);
    EXPECT_FALSE(lines.RBar.Visible);
    EXPECT_EQ(lines.RBar.YValue, 0.8);
    EXPECT_EQ(lines.RBar.Color, kFuchsia);
    EXPECT_EQ(lines.RBar.Width, 2);
    EXPECT_FALSE(lines.UCL.Visible);
    EXPECT_FALSE(lines.LCL.Visible);
}

// The control itself carries no application text or colour: a bare one is black on white with
// nothing written around its frame.
TEST_F(WidgetTest, BareControlIsNeutral) {
    // Built without ApplyCurveChartDesign, so what is read here are the control's own defaults.
    TSLGgraph bare;
    bare.resize(630, 223);
    EXPECT_TRUE(bare.Title().isEmpty());
    EXPECT_TRUE(bare.XAxis()->AxisLabel.isEmpty());
    EXPECT_TRUE(bare.YAxis()->AxisLabel.isEmpty());
    EXPECT_EQ(bare.Color, QColor(Qt::white));
    EXPECT_EQ(bare.PenColor, QColor(Qt::black));
    for (const TControlLine* line : {&bare.ControlLines().XBar, &bare.ControlLines().RBar,
                                     &bare.ControlLines().UCL, &bare.ControlLines().LCL}) {
        EXPECT_FALSE(line->Visible);
        EXPECT_EQ(line->Color, QColor(Qt::black));
    }
    const QImage picture = bare.Picture();
    EXPECT_TRUE(IsExactly(picture.pixelColor(1, 1), Qt::white));
    // Nothing above the plot area: no title line.
    const QRect plot = bare.PlotRect().toAlignedRect();
    // The strip stops short of the plot's top edge and sides, because the black frame line would
    // otherwise count as dark text.
    EXPECT_EQ(CountPixels(picture, QRect(plot.left() + 1, 0, plot.width() - 2, plot.top() - 1), IsDark), 0);
}

// The layout is computed without painting and is the one the picture was drawn with; a pixel of
// the control reads back as the value that was drawn there.
TEST_F(ChartTest, LayoutIsThePictureFrameAndReadsPixelsBack) {
    graph.XAxis()->SetNumberOfDivisions(7);
    graph.Refresh();
    // The same area as the control and a factor of 1, so the result must equal the layout Refresh
    // made, without rounding differences.
    const TFrameLayout layout = graph.LayoutFrame(QRectF(0, 0, 630, 223), 1.0, &graph.Picture());
    EXPECT_EQ(layout.Frame.Plot, graph.PlotRect());
    EXPECT_TRUE(QRectF(0, 0, 630, 223).contains(layout.Frame.Plot));
    // The X numbers lie below the plot, the Y numbers left of it, the labels beyond them.
    EXPECT_GT(layout.X.AnnotationEdge, layout.Frame.Plot.bottom());
    // Pixel rows grow downwards: for the X axis a larger edge lies further from the plot, for the
    // Y axis a smaller one does.
    EXPECT_GT(layout.X.LabelEdge, layout.X.AnnotationEdge);
    EXPECT_LT(layout.Y.AnnotationEdge, layout.Frame.Plot.left());
    EXPECT_LT(layout.Y.LabelEdge, layout.Y.AnnotationEdge);
    EXPECT_GT(layout.TitleTop, 0);
    EXPECT_LT(layout.TitleTop, layout.Frame.Plot.top());

    // The origin, an inner point and the far end of both axes. The round trip has to hold for
    // fractional pixels, so nothing may be rounded to whole ones on the way.
    for (const QPointF value : {QPointF(0, 0), QPointF(3.25, 0.64), QPointF(7, 1)}) {
        const QPointF pixel = graph.ScaledToScreen(value.x(), value.y());
        const QPointF back = graph.ScreenToScaled(pixel);
        EXPECT_NEAR(back.x(), value.x(), 1e-9);
        EXPECT_NEAR(back.y(), value.y(), 1e-9);
    }
    EXPECT_NEAR(graph.ScreenToScaled(graph.PlotRect().topRight()).x(), 7.0, 1e-9);
    EXPECT_NEAR(graph.ScreenToScaled(graph.PlotRect().topRight()).y(), 1.0, 1e-9);
}

TEST_F(ChartTest, EmptyChartShowsSilverBackgroundAndNoCurveColour) {
    const QImage picture = graph.Picture();
    // Asserted first, since the pixel reads below rely on this size.
    ASSERT_EQ(picture.size(), QSize(630, 223));
    EXPECT_TRUE(IsExactly(picture.pixelColor(1, 1), kSilver));
    // The other tests depend on this: if the frame held reddish pixels, counting red would say
    // nothing about a curve.
    EXPECT_EQ(CountPixels(picture, picture.rect(), IsReddish), 0);
    // Axes and annotation are drawn in black.
    EXPECT_GT(CountPixels(picture, picture.rect(), IsDark), 500);
}

// The axis settings the window's drawing sequence writes and reads back after a calculation.
struct SequenceCase {
    const char* name;
    double lastMinute; // time of the last curve point
    double peak;       // highest peak, per mille
    int xDivisions;
    double xScale;
    int yDivisions;
    int yDecimals;
};

class ChartSequence : public WidgetTest, public ::testing::WithParamInterface<SequenceCase> {};

// Follows the order in which the settings depend on each other: the divisions first, then scale
// and decimals derived from the stored counts, then the end of the control lines, and Refresh
// last, because the plot area and the division widths come from the layout.
TEST_P(ChartSequence, AxesFollowTheResults) {
    const SequenceCase& c = GetParam();
    TSLGgraph graph;
    ApplyCurveChartDesign(graph);
    graph.resize(630, 223);
    // Cutting off the fraction and adding one keeps the peak below the top edge: 0.64 gives 1
    // division, 2.31 gives 3, and a peak of exactly 1.0 gives 2.
    graph.YAxis()->SetNumberOfDivisions(static_cast<int>(c.peak) + 1);
    // Only whole hours count: 465.9 minutes are 7.765 hours and give 7. For 45 minutes the result
    // is 0, which the axis stores as 1.
    graph.XAxis()->SetNumberOfDivisions(static_cast<int>(c.lastMinute / 60));
    // Read back and not reused from the calculation, because the axis may have stored another
    // number than it was given.
    const int nx = graph.XAxis()->NumberOfDivisions();
    // From 20 hours on, a division stands for two hours and the count is halved. 25.3 hours are
    // cut to 25 and halved to 12, so the axis ends at 24 hours; 19.9 hours stay at 19 single ones.
    if (nx > 19) {
        graph.XAxis()->SetScalePerDivision(2);
        graph.XAxis()->SetNumberOfDivisions(nx / 2);
    } else {
        graph.XAxis()->SetScalePerDivision(1);
    }
    // With a single division the numbers stand at its fifths and need a decimal; with several they
    // stand at whole values.
    graph.YAxis()->NumberOfDecimals = graph.YAxis()->NumberOfDivisions() > 1 ? 0 : 1;
    graph.ControlLines().XStart = 0;
    graph.ControlLines().XEnd = graph.XAxis()->NumberOfDivisions() * graph.XAxis()->ScalePerDivision();
    graph.Refresh();

    EXPECT_EQ(graph.XAxis()->NumberOfDivisions(), c.xDivisions);
    EXPECT_EQ(graph.XAxis()->ScalePerDivision(), c.xScale);
    EXPECT_EQ(graph.YAxis()->NumberOfDivisions(), c.yDivisions);
    EXPECT_EQ(graph.YAxis()->NumberOfDecimals, c.yDecimals);
    EXPECT_EQ(graph.ControlLines().XEnd, c.xDivisions * c.xScale);
    // The X axis ends at the right edge of the plot area, whatever the number of divisions.
    EXPECT_NEAR(graph.ScaledToScreen(graph.ControlLines().XEnd, 0).x(), graph.PlotRect().right(), 1e-6);
    // The divisions are stretched so that together they fill the plot exactly, in both directions.
    EXPECT_NEAR(graph.XAxis()->DivisionWidth * c.xDivisions, graph.PlotRect().width(), 1e-6);
    EXPECT_NEAR(graph.YAxis()->DivisionWidth * c.yDivisions, graph.PlotRect().height(), 1e-6);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores and demands that they be unique.
INSTANTIATE_TEST_SUITE_P(Cases, ChartSequence,
                         ::testing::Values(SequenceCase{"DefaultExample", 465.9, 0.64, 7, 1, 1, 1},
                                           SequenceCase{"JustUnder20Hours", 19.9 * 60, 0.64, 19, 1, 1, 1},
                                           SequenceCase{"Exactly20Hours", 20.0 * 60, 0.64, 10, 2, 1, 1},
                                           SequenceCase{"Over24Hours", 25.3 * 60, 0.64, 12, 2, 1, 1},
                                           SequenceCase{"PeakOfOne", 465.9, 1.0, 7, 1, 2, 0},
                                           SequenceCase{"PeakAboveTwo", 465.9, 2.31, 7, 1, 3, 0},
                                           SequenceCase{"UnderOneHour", 45.0, 0.1, 1, 1, 1, 1}),
                         [](const ::testing::TestParamInfo<SequenceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ChartTest, RedLineShowsInThePlotAreaUntilRefresh) {
    graph.XAxis()->SetNumberOfDivisions(7);
    graph.Refresh();
    // The pen is set after Refresh and before the line; it applies to what is drawn from here on.
    graph.PenColor = kRed;
    graph.PenWidth = 1;
    graph.MoveScaledTo(1.0f, 0.5f);
    graph.LineScaledTo(6.0f, 0.5f);

    const QImage drawn = graph.Picture();
    // Halfway between 1 and 6 hours, so the ends of the line play no part in the checks around
    // this point.
    const QPointF middle = graph.ScaledToScreen(3.5, 0.5);
    EXPECT_TRUE(AnyNear(drawn, middle.toPoint(), [](QColor p) { return IsExactly(p, kRed); }));
    // The line lies where the Y axis puts 0.5: nothing red a few pixels above or below it.
    EXPECT_FALSE(IsReddish(drawn.pixelColor(middle.toPoint() + QPoint(0, 4))));
    EXPECT_FALSE(IsReddish(drawn.pixelColor(middle.toPoint() - QPoint(0, 4))));
    // The line covers five of seven hours. The bound is well below that length and only rules out
    // a line that is mostly missing.
    EXPECT_GT(CountPixels(drawn, Plot(), IsReddish), 300);

    // Refresh draws the frame anew and drops the curve; a caller has to draw its lines again
    // afterwards.
    graph.Refresh();
    EXPECT_EQ(CountPixels(graph.Picture(), graph.rect(), IsReddish), 0);
}

TEST_F(ChartTest, ScreenShowsThePicture) {
    graph.Refresh();
    graph.PenColor = kRed;
    graph.MoveScaledTo(0.0f, 0.0f);
    graph.LineScaledTo(4.0f, 1.0f);
    // Both images are brought to the same format without alpha, because QImage compares the format
    // as well as the pixels.
    const QImage shown = graph.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, graph.Picture().convertToFormat(QImage::Format_RGB32));
    EXPECT_GT(CountPixels(shown, Plot(), IsReddish), 100);
}

// A hidden chart lays itself out at Refresh and draws when its picture is first needed; a shown one
// draws at once. Both give the same picture, with the lines placed where the layout said.
TEST_F(ChartTest, HiddenChartDrawsLaterTheSamePicture) {
    // A second chart that is visible before the first Refresh, so it takes the path of immediate
    // drawing while the fixture's chart takes the deferred one.
    TSLGgraph shown;
    ApplyCurveChartDesign(shown);
    shown.resize(630, 223);
    shown.show();
    for (TSLGgraph* chart : {&graph, &shown}) {
        chart->XAxis()->SetNumberOfDivisions(7);
        chart->SetSubtitle(QStringLiteral("Verlauf"));
        chart->Refresh();
        // Colour and line come after Refresh, so the hidden chart has to put them on top of a
        // frame it may not have painted yet.
        chart->PenColor = kRed;
        chart->MoveScaledTo(1.0f, 0.2f);
        chart->LineScaledTo(6.0f, 0.9f);
    }
    // If the fixture's chart were visible, both would draw at once and the comparison would prove
    // nothing.
    ASSERT_FALSE(graph.isVisible());
    // Checked before Picture is asked for, so these values have to come from the layout alone.
    EXPECT_EQ(graph.PlotRect(), shown.PlotRect());
    EXPECT_EQ(graph.XAxis()->DivisionWidth, shown.XAxis()->DivisionWidth);
    EXPECT_EQ(graph.Picture(), shown.Picture());
    EXPECT_GT(CountPixels(graph.Picture(), Plot(), IsReddish), 100);
}

// Lines that leave the axes are cut at the plot area; values no painter could take are dropped.
struct ClipCase {
    // The coordinates are axis values, not pixels; someRed tells whether a part of the line has to
    // remain visible.
    const char* name;
    float fromX, fromY, toX, toY;
    bool someRed;
};

class ChartClipping : public WidgetTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ChartClipping, StaysInsideThePlotArea) {
    const ClipCase& c = GetParam();
    TSLGgraph graph;
    ApplyCurveChartDesign(graph);
    graph.resize(630, 223);
    graph.Refresh();
    graph.PenColor = kRed;
    // A line three pixels wide also reaches past its own centre, so the ink has to be cut at the
    // edge, not just the end points.
    graph.PenWidth = 3;
    graph.MoveScaledTo(c.fromX, c.fromY);
    graph.LineScaledTo(c.toX, c.toY);
    const QImage picture = graph.Picture();
    const QRect plot = graph.PlotRect().toAlignedRect();
    // The last argument false turns the count around: red pixels outside the plot area, the legend
    // and the annotation included.
    EXPECT_EQ(CountPixels(picture, plot, IsReddish, false), 0);
    EXPECT_EQ(CountPixels(picture, plot, IsReddish) > 0, c.someRed);
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The axes run to 4 and 1 here. A value of 1e30 is finite, so the line is cut and its first part
// stays visible; with infinity or NaN the whole segment is dropped although it starts inside the
// plot.
INSTANTIATE_TEST_SUITE_P(Cases, ChartClipping,
                         ::testing::Values(ClipCase{"PastTheXEnd", 1, 0.5f, 30, 0.5f, true},
                                           ClipCase{"AboveTheTop", 1, 0.2f, 3, 5, true},
                                           ClipCase{"BelowZero", 1, 0.5f, 3, -2, true},
                                           ClipCase{"HugeValue", 0, 0, 2, 1e30f, true},
                                           ClipCase{"WhollyOutside", 10, 3, 20, 4, false},
                                           ClipCase{"Infinite", 0, 0, kInf, 1, false},
                                           ClipCase{"NotANumber", 0, 0, 1, kNaN, false}),
                         [](const ::testing::TestParamInfo<ClipCase>& info) {
                             return std::string(info.param.name);
                         });

// The pointer to member selects the control line, so one test body serves XBar and RBar.
struct ControlLineCase {
    const char* name;
    TControlLine TControlLines::*line;
    QColor color;
};

class ChartControlLines : public WidgetTest, public ::testing::WithParamInterface<ControlLineCase> {};

TEST_P(ChartControlLines, VisibleLineIsDrawnAtItsValueFromXStartToXEnd) {
    const ControlLineCase& c = GetParam();
    TSLGgraph graph;
    ApplyCurveChartDesign(graph);
    graph.resize(630, 223);
    graph.XAxis()->SetNumberOfDivisions(7);
    graph.ControlLines().XStart = 0;
    graph.ControlLines().XEnd = 7;
    graph.Refresh();
    // Shows first that the colour is absent while the line is hidden; otherwise the later finds
    // could come from something else.
    EXPECT_EQ(CountPixels(graph.Picture(), graph.rect(), [&](QColor p) { return IsExactly(p, c.color); }), 0);

    (graph.ControlLines().*c.line).Visible = true;
    graph.Refresh();
    const QImage picture = graph.Picture();
    const double y = (graph.ControlLines().*c.line).YValue;
    // The last place is just before XEnd at 7, so a line that stops early is noticed.
    for (double x : {2.0, 4.5, 6.9}) {
        const QPoint at = graph.ScaledToScreen(x, y).toPoint();
        EXPECT_TRUE(AnyNear(picture, at, [&](QColor p) { return IsExactly(p, c.color); }))
            << "at " << x << " h";
    }
    // Only the line and its legend symbol carry the colour.
    EXPECT_LT(CountPixels(picture, graph.rect(), [&](QColor p) { return IsExactly(p, c.color); }),
              graph.PlotRect().width() * 3);
}

INSTANTIATE_TEST_SUITE_P(Lines, ChartControlLines,
                         ::testing::Values(ControlLineCase{"XBar", &TControlLines::XBar, kBlue},
                                           ControlLineCase{"RBar", &TControlLines::RBar, kFuchsia}),
                         [](const ::testing::TestParamInfo<ControlLineCase>& info) {
                             return std::string(info.param.name);
                         });

// XEnd lies in the middle of an axis of 8 hours, so the line has to stop inside the plot. Half an
// hour before the end there is blue, half an hour after it there is none.
TEST_F(ChartTest, ControlLinesEndAtXEnd) {
    graph.XAxis()->SetNumberOfDivisions(8);
    graph.ControlLines().XStart = 0;
    graph.ControlLines().XEnd = 4;
    graph.ControlLines().XBar.Visible = true;
    graph.Refresh();
    const QImage picture = graph.Picture();
    const auto blue = [](QColor p) { return IsExactly(p, kBlue); };
    EXPECT_TRUE(AnyNear(picture, graph.ScaledToScreen(3.5, 0.5).toPoint(), blue));
    EXPECT_FALSE(AnyNear(picture, graph.ScaledToScreen(4.5, 0.5).toPoint(), blue));
}

TEST_F(ChartTest, MinorGridAddsLinesBetweenTheDivisions) {
    graph.MinorGrid = false;
    graph.Refresh();
    const QImage without = graph.Picture();
    graph.MinorGrid = true;
    graph.Refresh();
    const QImage with = graph.Picture();
    // A tenth of the first Y division up from the bottom, between two vertical lines, lies on a
    // minor line only.
    const QPoint minor = graph.ScaledToScreen(0.55, 0.1).toPoint();
    const auto notSilver = [](QColor p) { return !IsExactly(p, kSilver); };
    EXPECT_FALSE(AnyNear(without, minor, notSilver));
    EXPECT_TRUE(AnyNear(with, minor, notSilver));
}

struct StyleCase {
    TPenStyle style;
    bool gaps;
};

class ChartPenStyle : public WidgetTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(ChartPenStyle, PatternShowsAlongTheLine) {
    TSLGgraph graph;
    ApplyCurveChartDesign(graph);
    graph.resize(630, 223);
    graph.MinorGrid = false;
    graph.Refresh();
    graph.PenColor = kRed;
    graph.PenWidth = 1;
    graph.PenStyle = GetParam().style;
    graph.MoveScaledTo(0.5f, 0.55f);
    graph.LineScaledTo(3.5f, 0.55f);
    const QImage picture = graph.Picture();
    const int y = qRound(graph.ScaledToScreen(0, 0.55).y());
    int red = 0;
    int other = 0;
    // The line runs from 0.5 to 3.5 hours but only 1 to 3 are counted, so a pixel that is not red
    // is a gap in the pattern and not the end of the line.
    for (int x = qRound(graph.ScaledToScreen(1.0, 0).x()); x < qRound(graph.ScaledToScreen(3.0, 0).x());
         ++x) {
        (IsReddish(picture.pixelColor(x, y)) ? red : other) += 1;
    }
    EXPECT_GT(red, 20);
    // A solid line may not have a single gap in this stretch, while a dashed one needs at least
    // one.
    EXPECT_EQ(other > 0, GetParam().gaps);
}

INSTANTIATE_TEST_SUITE_P(Styles, ChartPenStyle,
                         ::testing::Values(StyleCase{psSolid, false}, StyleCase{psDashDot, true},
                                           StyleCase{psDash, true}));

// No second Refresh follows the resize; asking for the picture has to be enough to get one of the
// new size with a plot area that fits.
TEST_F(ChartTest, PictureFollowsTheControlSize) {
    graph.Refresh();
    graph.resize(400, 150);
    EXPECT_EQ(graph.Picture().size(), QSize(400, 150));
    EXPECT_LE(graph.PlotRect().right(), 400);
    EXPECT_LE(graph.PlotRect().bottom(), 150);
}

} // namespace

namespace {

struct ExtremeAxisCase {
    const char* name;
    int xDivisions;
    double xScale;
    int yDivisions;
};

class ChartExtremeAxes : public WidgetTest, public ::testing::WithParamInterface<ExtremeAxisCase> {};

// Settings no calculation produces still give a usable chart: frame inside the control, lines
// still mapped and clipped.
TEST_P(ChartExtremeAxes, LaysOutInsideTheControl) {
    const ExtremeAxisCase& c = GetParam();
    TSLGgraph graph;
    ApplyCurveChartDesign(graph);
    graph.resize(630, 223);
    // With the largest int as count, the chart cannot paint or number every mark one by one; the
    // test also shows that Refresh comes back.
    graph.XAxis()->SetNumberOfDivisions(c.xDivisions);
    graph.XAxis()->SetScalePerDivision(c.xScale);
    graph.YAxis()->SetNumberOfDivisions(c.yDivisions);
    graph.Refresh();
    const QRectF plot = graph.PlotRect();
    // The plot has to stay within the control and yet keep a usable size, however long the numbers
    // on the axes get.
    EXPECT_TRUE(QRectF(graph.rect()).contains(plot));
    EXPECT_GT(plot.width(), 100);
    EXPECT_GT(plot.height(), 20);
    graph.PenColor = kRed;
    graph.MoveScaledTo(0.0f, 0.0f);
    // A diagonal to the far end of both axes. As a float the largest int rounds up to 2147483648,
    // just past the span, which the clipping has to absorb.
    graph.LineScaledTo(static_cast<float>(c.xDivisions * c.xScale), static_cast<float>(c.yDivisions));
    const QImage picture = graph.Picture();
    EXPECT_GT(CountPixels(picture, plot.toAlignedRect(), IsReddish), 0);
    EXPECT_EQ(CountPixels(picture, plot.toAlignedRect(), IsReddish, false), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChartExtremeAxes,
    ::testing::Values(ExtremeAxisCase{"ManyDivisions", std::numeric_limits<int>::max(), 1, 1},
                      ExtremeAxisCase{"ManyYDivisions", 4, 1, 100000},
                      ExtremeAxisCase{"TinyScale", 3, 1e-9, 1}, ExtremeAxisCase{"LargeScale", 3, 1e12, 1}),
    [](const ::testing::TestParamInfo<ExtremeAxisCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Width times count gives the expected plot width, 50 * 7 = 350 for example, unless that exceeds
// the room there is.
struct FixedWidthCase {
    double divisionWidth;
    int divisions;
    double plotWidth; // 0: the room of the control
};

class ChartFixedDivisions : public WidgetTest, public ::testing::WithParamInterface<FixedWidthCase> {};

// Without StretchAxes the divisions keep their width, up to the room the control has.
TEST_P(ChartFixedDivisions, AxisIsAsLongAsItsDivisions) {
    const FixedWidthCase& c = GetParam();
    TSLGgraph graph;
    ApplyCurveChartDesign(graph);
    graph.resize(630, 223);
    graph.Refresh();
    // Measured while the axes are still stretched, which is what makes it the full room; it has to
    // come before StretchAxes is switched off.
    const double room = graph.PlotRect().width();
    graph.StretchAxes = false;
    // Set after the first Refresh, because a stretched layout computes this width itself and would
    // overwrite the value.
    graph.XAxis()->DivisionWidth = c.divisionWidth;
    graph.XAxis()->SetNumberOfDivisions(c.divisions);
    graph.Refresh();
    EXPECT_NEAR(graph.PlotRect().width(), c.plotWidth > 0 ? c.plotWidth : room, 1.0);
    // The given width stays as written even when the axis is cut to the room.
    EXPECT_EQ(graph.XAxis()->DivisionWidth, c.divisionWidth);
}

// 200 * 4 = 800 is wider than the control's 630 pixels, so that case expects the measured room and
// not the product.
INSTANTIATE_TEST_SUITE_P(Widths, ChartFixedDivisions,
                         ::testing::Values(FixedWidthCase{20, 4, 80}, FixedWidthCase{50, 7, 350},
                                           FixedWidthCase{136, 4, 544}, FixedWidthCase{200, 4, 0}));

} // namespace
