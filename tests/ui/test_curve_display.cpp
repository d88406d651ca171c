// The chart after a calculation: axes scaled to the results, reference lines, and the curves.

#include <QPushButton>

#include "form_test.h"
#include "platform/mask_edit.h"

namespace {

// Checks how the chart turns calculation results into axes, reference lines and red curve pixels.
// One group writes made-up points and a peak straight into the window's calculation object and has
// the chart drawn from them, so the axis rules are tested apart from the arithmetic. The other
// tests type into the input fields and click the calculate button, then look at axis values or at
// the drawn picture. Curve times are kept in minutes, while the x axis counts hours.
class CurveDisplay : public FormTest {};

struct AxisCase {
    const char* name;
    double lastMinute; // time of the last curve point
    double peak;       // rBacMax, per mille
    int xDivisions;
    double xScale;
    int yDivisions;
    int yDecimals;
    double xEnd;
};

class AxisScaling : public CurveDisplay, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(AxisScaling, FollowsTheLastPointAndThePeak) {
    const AxisCase& c = GetParam();
    Cbac& bac = form->Bac;
    const int n = bac.iNumPoints;
    for (int j = 0; j < n; ++j) {
        // Spreads the points evenly from 0 to lastMinute. Multiplying before dividing by n - 1
        // makes the last point land exactly on 1200 minutes in the 20-hour row, where the division
        // changes from one hour to two.
        bac.rCurveTime[j] = c.lastMinute * j / (n - 1);
        // With flat curves, the y axis can only get its height from rBacMax.
        bac.rCurveMax[j] = bac.rCurveMean[j] = bac.rCurveMin[j] = 0;
    }
    bac.rBacMax = c.peak;
    form->DrawCurves();

    const TAxis* x = form->Graph1->XAxis();
    const TAxis* y = form->Graph1->YAxis();
    EXPECT_EQ(x->NumberOfDivisions(), c.xDivisions);
    EXPECT_EQ(x->ScalePerDivision(), c.xScale);
    EXPECT_EQ(y->NumberOfDivisions(), c.yDivisions);
    EXPECT_EQ(y->ScalePerDivision(), 1);
    EXPECT_EQ(y->NumberOfDecimals, c.yDecimals);
    EXPECT_EQ(form->Graph1->ControlLines().XStart, 0);
    EXPECT_EQ(form->Graph1->ControlLines().XEnd, c.xEnd);
}

// The rows sit on both sides of each switch: 19.9 and 20.0 hours, and peaks of 0.999 and 1.0. A
// whole peak gets a division above it, so 1.0 needs two, and 50 minutes still get one full hour.
INSTANTIATE_TEST_SUITE_P(Cases, AxisScaling,
                         ::testing::Values(AxisCase{"workedExample", 465.908, 0.6375, 7, 1, 1, 1, 7},
                                           AxisCase{"underOneHour", 50, 0.2, 1, 1, 1, 1, 1},
                                           AxisCase{"hours19_9", 19.9 * 60, 0.5, 19, 1, 1, 1, 19},
                                           AxisCase{"hours20_0", 20.0 * 60, 0.5, 10, 2, 1, 1, 20},
                                           AxisCase{"hours25_3", 25.3 * 60, 0.5, 12, 2, 1, 1, 24},
                                           AxisCase{"peakJustBelowOne", 465.908, 0.999, 7, 1, 1, 1, 7},
                                           AxisCase{"peakOne", 465.908, 1.0, 7, 1, 2, 0, 7},
                                           AxisCase{"peakTwoAndAHalf", 465.908, 2.5, 7, 1, 3, 0, 7}),
                         [](const ::testing::TestParamInfo<AxisCase>& info) {
                             // The name becomes part of the test's name, where GoogleTest allows
                             // no dots, hence hours19_9.
                             return std::string(info.param.name);
                         });

TEST_F(CurveDisplay, WorkedExampleScalesFromARealCalculation) {
    form->BitBtnCalc->click();
    EXPECT_EQ(form->Graph1->XAxis()->NumberOfDivisions(), 7);
    EXPECT_EQ(form->Graph1->YAxis()->NumberOfDivisions(), 1);
    EXPECT_EQ(form->Graph1->YAxis()->NumberOfDecimals, 1);
    EXPECT_EQ(form->Graph1->ControlLines().XEnd, 7);
}

TEST_F(CurveDisplay, ReferenceLinesAppearWithTheFirstCalculationAndStay) {
    const TControlLines& lines = form->Graph1->ControlLines();
    EXPECT_FALSE(lines.XBar.Visible);
    EXPECT_FALSE(lines.RBar.Visible);
    form->BitBtnCalc->click();
    // Changes an input after the calculation: the reference lines have to outlast the results.
    form->MaskEdit1->SetText(QStringLiteral("80"));
    EXPECT_TRUE(lines.XBar.Visible);
    EXPECT_TRUE(lines.RBar.Visible);
    EXPECT_EQ(lines.XBar.YValue, 0.5);
    EXPECT_EQ(lines.RBar.YValue, 0.8);
    EXPECT_FALSE(lines.UCL.Visible);
    EXPECT_FALSE(lines.LCL.Visible);
}

TEST_F(CurveDisplay, CurvesAreRedInThePlotAreaUntilAnInputChanges) {
    EXPECT_EQ(RedPlotPixels(), 0);
    form->BitBtnCalc->click();
    const int drawn = RedPlotPixels();
    EXPECT_GT(drawn, 500); // three curves across seven hours and the hatch
    // What is on the screen is the chart's picture.
    const QImage onScreen = form->Graph1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The axis is in hours, so minute 120 is looked up at x = 2.
    const QPoint peak = form->Graph1->ScaledToScreen(120.0 / 60, form->Bac.rBacMean).toPoint();
    bool redNearPeak = false;
    // Accepts red within two pixels either way, as the position was rounded to whole pixels.
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            redNearPeak = redNearPeak || QColor(onScreen.pixel(peak + QPoint(dx, dy))) == clRed;
        }
    }
    EXPECT_TRUE(redNearPeak);

    form->MaskEditVol1->SetText(QStringLiteral("02,00"));
    EXPECT_EQ(RedPlotPixels(), 0);
}

TEST_F(CurveDisplay, TwoRequestsInARowLeaveOnlyTheSecondCurves) {
    form->MaskEditVol1->SetText(QStringLiteral("03,00"));
    form->BitBtnCalc->click();
    form->MaskEditVol1->SetText(QStringLiteral("01,00"));
    form->BitBtnCalc->click();
    const QImage afterTwo = form->Graph1->Picture().copy();

    // The same second request in a window that never drew anything else.
    StopForm();
    // No volume is typed again, so the pictures can only match if the new window starts with the
    // inputs of the second request.
    StartForm();
    form->BitBtnCalc->click();
    EXPECT_EQ(afterTwo, form->Graph1->Picture());
}

TEST_F(CurveDisplay, LightestPersonWithMostDrinkStillDraws) {
    // The largest numbers the input masks allow: three times 99.99 l at 99.99 % for 1 kg.
    for (TMaskEdit* edit : {form->MaskEditVol1, form->MaskEditProz1, form->MaskEditVol2, form->MaskEditProz2,
                            form->MaskEditVol3, form->MaskEditProz3}) {
        edit->SetText(QStringLiteral("99,99"));
    }
    form->MaskEdit1->SetText(QStringLiteral("1"));
    form->RadioButtonMode2->click();
    form->BitBtnCalc->click();
    EXPECT_EQ(ResultsCurrent, 1);
    // About 300 l of pure alcohol weigh some 237,000 g, which for 1 kg of body weight is far above
    // 100,000 per mille.
    EXPECT_GT(form->Graph1->YAxis()->NumberOfDivisions(), 100000);
    EXPECT_GT(form->Graph1->XAxis()->NumberOfDivisions(), 1000);
    EXPECT_GT(RedPlotPixels(), 0);
}

} // namespace
