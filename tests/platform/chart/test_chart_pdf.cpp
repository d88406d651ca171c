// The chart printed through the program's printer into a real PDF, read back with poppler's tools.
#include "platform/chart/slg_graph.h"
#include "plot/chart_design.h"

#include "chart_test_util.h"
#include "platform/convert.h"
#include "platform/printer.h"
#include "tests/support/pdf_text.h"
#include "tests/support/widget_test.h"

#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class ChartPdfTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ApplyCurveChartDesign(graph);
        graph.resize(630, 223);
        graph.XAxis()->SetNumberOfDivisions(7);
        graph.ControlLines().XStart = 0;
        graph.ControlLines().XEnd = 7;
        graph.ControlLines().XBar.Visible = true;
        graph.Refresh();
        graph.PenColor = QColor(255, 0, 0);
        graph.MoveScaledTo(0.0f, 0.0f);
        graph.LineScaledTo(2.0f, 0.6f);
    }

    // The report's chart: frame at (0.7 in, 2.8 in), 7.0 in wide, then curves and a dash-dotted hatch
    // on paper only.
    void PrintChart(const QString& pdf) {
        Printer().SetOutputFileName(pdf);
        Printer().BeginDoc();
        graph.PenColor = Qt::black;
        graph.PenStyle = psSolid;
        graph.MinorGrid = false;
        graph.PrintMonoChrome = true;
        graph.Color = Qt::white;
        graph.PrintGrids(0.7, 2.8, 7.0);
        graph.PlotDestination = PrinterOnly;
        graph.PenWidth = 3;
        graph.MoveScaledTo(0.0f, 0.0f);
        for (int i = 0; i <= 70; ++i) {
            graph.LineScaledTo(i / 10.0f, 0.9f * i / 70.0f);
        }
        graph.PenStyle = psDashDot;
        for (float x = 0.5f; x < 6.5f; x += 1.0f) {
            graph.MoveScaledTo(x, 0.8f);
            graph.LineScaledTo(x + 0.5f, 0.2f);
        }
        Printer().EndDoc();
        graph.PenStyle = psSolid;
        graph.PlotDestination = ScreenOnly;
        graph.Color = QColor(192, 192, 192);
        graph.PrintMonoChrome = false;
        graph.MinorGrid = true;
    }

    QApplication* app_ = App(); // before any widget
    TSLGgraph graph;
};

TEST_F(ChartPdfTest, FrameStandsInItsPlaceOnThePage) {
    SetDecimalSeparator(u',');
    const QString pdf = WorkFile(QStringLiteral("chart.pdf"));
    PrintChart(pdf);
    ASSERT_TRUE(QFile::exists(pdf));

    // In points: the chart spans 0.7 .. 7.7 in across and 2.8 .. 5.278 in down (630 x 223 on screen).
    const double left = 0.7 * 72, right = 7.7 * 72, top = 2.8 * 72, bottom = (2.8 + 7.0 * 223 / 630) * 72;
    std::vector<PdfWord> words = ReadPdfWords(pdf);
    for (const char* expected : {"Blut-Alkoholkonzentration", "Zeit", "Std", "BAK", "‰"}) {
        const auto it = std::find_if(words.begin(), words.end(),
                                     [&](const PdfWord& w) { return w.text == QString::fromUtf8(expected); });
        ASSERT_NE(it, words.end()) << expected;
        EXPECT_GE(it->xMin, left - 1) << expected;
        EXPECT_LE(it->xMax, right + 1) << expected;
        EXPECT_GE(it->yMin, top - 1) << expected;
        EXPECT_LE(it->yMax, bottom + 1) << expected;
    }
    // The hours 0 to 7 under the X axis.
    for (int hour = 0; hour <= 7; ++hour) {
        EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const PdfWord& w) {
            return w.text == QString::number(hour);
        })) << hour;
    }

    // The per mille axis of one division reads in fifths with the decimal comma, 1,0 at the top.
    const auto find = [&](const char* text) {
        return std::find_if(words.begin(), words.end(),
                            [&](const PdfWord& w) { return w.text == QString::fromUtf8(text); });
    };
    for (const char* number : {"0,0", "0,2", "0,4", "0,6", "0,8", "1,0"}) {
        EXPECT_NE(find(number), words.end()) << number;
    }
    if (find("0,0") != words.end() && find("1,0") != words.end()) {
        EXPECT_LT(find("1,0")->yMax, find("0,0")->yMin);
    }

    // Dark strokes only inside the chart's place, reaching from near its top to near its bottom.
    const int dpi = 50;
    const QImage page = RenderPdfPage(pdf, dpi);
    ASSERT_FALSE(page.isNull());
    const QRect place(qRound(0.7 * dpi), qRound(2.8 * dpi), qRound(7.0 * dpi), qRound(7.0 * 223 / 630 * dpi));
    EXPECT_EQ(CountPixels(page, place.adjusted(-2, -2, 2, 2), IsDark, false), 0);
    int firstRow = page.height(), lastRow = -1;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (IsDark(page.pixelColor(x, y))) {
                firstRow = std::min(firstRow, y);
                lastRow = std::max(lastRow, y);
            }
        }
    }
    EXPECT_LE(firstRow, place.top() + 10);
    EXPECT_GE(lastRow, place.bottom() - 10);
}

TEST_F(ChartPdfTest, ScreenPictureIsUnchangedByPrinting) {
    const QImage before = graph.Picture().copy();
    PrintChart(WorkFile(QStringLiteral("chart.pdf")));
    EXPECT_EQ(graph.Picture(), before);

    // After the job, printer-only drawing has no page to go to and is dropped.
    graph.PlotDestination = PrinterOnly;
    graph.MoveScaledTo(0.0f, 0.0f);
    graph.LineScaledTo(5.0f, 1.0f);
    EXPECT_EQ(graph.Picture(), before);
}

TEST_F(ChartPdfTest, PrintGridsNeedsAnOpenJob) {
    EXPECT_THROW(graph.PrintGrids(0.7, 2.8, 7.0), std::runtime_error);
}

} // namespace
