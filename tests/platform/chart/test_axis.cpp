/*
 * Checks the axis arithmetic of the chart without a widget or a painter: which settings are
 * stored, how values and pixels map onto each other and which numbers are written along the axis.
 * Divisions times scale give the span, and the mapping is linear from the pixel of zero to the
 * pixel of the span's end. Set divisions and scale first, then call Place, as the tests do, before
 * asking for PixelOf or ValueAt.
 */
#include "platform/chart/axis.h"

#include "platform/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Zero becomes 1 and a negative count loses its sign, so later divisions by the count cannot meet
// zero.
struct DivisionCase {
    int written;
    int stored;
};

class AxisDivisions : public ::testing::TestWithParam<DivisionCase> {};

TEST_P(AxisDivisions, StoresACountOfAtLeastOne) {
    TAxis axis;
    axis.SetNumberOfDivisions(GetParam().written);
    EXPECT_EQ(axis.NumberOfDivisions(), GetParam().stored);
}

// The smallest int has no positive counterpart in int, so negating it would overflow; the largest
// int is stored in its place.
INSTANTIATE_TEST_SUITE_P(Counts, AxisDivisions,
                         ::testing::Values(DivisionCase{7, 7}, DivisionCase{1, 1}, DivisionCase{0, 1},
                                           DivisionCase{-3, 3}, DivisionCase{-1, 1},
                                           DivisionCase{std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max()}));

TEST(AxisScale, TakesOnlyPositiveValues) {
    TAxis axis;
    // A valid scale goes in first, so that a refused value shows as an unchanged 2.0.
    axis.SetScalePerDivision(2.0);
    // NaN fails ordinary comparisons and infinity passes a plain "greater than zero", so the
    // setter has to test for finite values too.
    for (double ignored : {0.0, -1.0, -0.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        axis.SetScalePerDivision(ignored);
        EXPECT_EQ(axis.ScalePerDivision(), 2.0) << "after writing " << ignored;
    }
    axis.SetScalePerDivision(0.25);
    EXPECT_EQ(axis.ScalePerDivision(), 0.25);
}

// zeroPixel may be larger than endPixel, as on the Y axis. With 2 divisions from 180 up to 40, the
// value 0.8 is 0.4 of the span: 180 - 0.4 * 140 = 124.
struct MappingCase {
    int divisions;
    double scale;
    double value;
    double zeroPixel;
    double endPixel;
    double pixel;
};

class AxisMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(AxisMapping, PlacesValuesBetweenTheAxisEnds) {
    const MappingCase& c = GetParam();
    TAxis axis;
    axis.SetNumberOfDivisions(c.divisions);
    axis.SetScalePerDivision(c.scale);
    EXPECT_NEAR(axis.ValueToPixel(c.value, c.zeroPixel, c.endPixel), c.pixel, 1e-9);
    EXPECT_NEAR(axis.PixelToValue(c.pixel, c.zeroPixel, c.endPixel), c.value, 1e-9);
}

// Placed once, the axis maps a value to its pixel and a pixel (under the mouse) back to its value.
TEST_P(AxisMapping, PlacedAxisMapsBothWays) {
    const MappingCase& c = GetParam();
    TAxis axis;
    axis.SetNumberOfDivisions(c.divisions);
    axis.SetScalePerDivision(c.scale);
    axis.Place(c.zeroPixel, c.endPixel);
    EXPECT_NEAR(axis.PixelOf(c.value), c.pixel, 1e-9);
    EXPECT_NEAR(axis.ValueAt(c.pixel), c.value, 1e-9);
    // Adding 0.37 takes the value 7 past the end of its axis, so this also shows that neither
    // direction clamps to the span.
    EXPECT_NEAR(axis.ValueAt(axis.PixelOf(c.value + 0.37)), c.value + 0.37, 1e-9);
}

// Without Place there is no pixel length to divide by; the answer is a defined 0 even though the
// span is 7.
TEST(AxisPlacement, UnplacedAxisReadsZero) {
    TAxis axis;
    axis.SetNumberOfDivisions(7);
    EXPECT_EQ(axis.ValueAt(120.0), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, AxisMapping,
    ::testing::Values(
        // X axis of 7 one-hour divisions from pixel 40 to 600: 80 pixels per hour.
        MappingCase{7, 1.0, 0.0, 40, 600, 40}, MappingCase{7, 1.0, 7.0, 40, 600, 600},
        MappingCase{7, 1.0, 3.5, 40, 600, 320},
        // 12 divisions of 2 hours: 24 hours over 480 pixels; a value past the end maps past it.
        MappingCase{12, 2.0, 6.0, 0, 480, 120}, MappingCase{12, 2.0, 25.3, 0, 480, 506},
        // Y axis: 0 at the bottom (pixel 180), the end at the top (pixel 40).
        MappingCase{1, 1.0, 0.0, 180, 40, 180}, MappingCase{1, 1.0, 0.5, 180, 40, 110},
        MappingCase{2, 1.0, 0.8, 180, 40, 124}));

} // namespace

namespace {

struct AnnotationCase {
    double value;
    int decimals;
    QChar separator;
    const char* text;
};

class AxisAnnotation : public ::testing::TestWithParam<AnnotationCase> {
  protected:
    // The separator is shared state outside the fixture and would otherwise leak into later tests.
    void TearDown() override { ResetDecimalSeparator(); }
};

TEST_P(AxisAnnotation, UsesTheDecimalsAndTheCurrentSeparator) {
    const AnnotationCase& c = GetParam();
    SetDecimalSeparator(c.separator);
    TAxis axis;
    axis.NumberOfDecimals = c.decimals;
    EXPECT_EQ(axis.AnnotationText(c.value), QString::fromUtf8(c.text));
}

// A tiny negative value rounds to zero and must then lose its sign: "0,0" and not "-0,0".
INSTANTIATE_TEST_SUITE_P(
    Texts, AxisAnnotation,
    ::testing::Values(AnnotationCase{0.5, 1, u',', "0,5"}, AnnotationCase{0.5, 1, u'.', "0.5"},
                      AnnotationCase{24.0, 0, u',', "24"}, AnnotationCase{0.0, 1, u',', "0,0"},
                      AnnotationCase{-1e-12, 1, u',', "0,0"}, AnnotationCase{1.25, 2, u',', "1,25"}));

} // namespace

namespace {

struct StepCase {
    int divisions;
    double scale;
    int decimals;
    long long steps;
    double secondValue; // value at step 1
};

class AxisSteps : public ::testing::TestWithParam<StepCase> {};

// Numbers stand at every division mark; a single division with decimals is read in fifths.
TEST_P(AxisSteps, AnnotatesEveryMarkOrTheFifthsOfOne) {
    // One division of 1.0 with decimals gives 5 steps of 0.2. Decimals alone do not split: 3
    // divisions keep 3 steps. The last step has to land on the end of the span.
    const StepCase& c = GetParam();
    TAxis axis;
    axis.SetNumberOfDivisions(c.divisions);
    axis.SetScalePerDivision(c.scale);
    axis.NumberOfDecimals = c.decimals;
    EXPECT_EQ(axis.AnnotationSteps(), c.steps);
    EXPECT_DOUBLE_EQ(axis.AnnotationValue(0), 0.0);
    EXPECT_DOUBLE_EQ(axis.AnnotationValue(1), c.secondValue);
    EXPECT_DOUBLE_EQ(axis.AnnotationValue(c.steps), axis.Span());
}

INSTANTIATE_TEST_SUITE_P(Steps, AxisSteps,
                         ::testing::Values(StepCase{1, 1.0, 1, 5, 0.2}, StepCase{1, 1.0, 0, 1, 1.0},
                                           StepCase{7, 1.0, 0, 7, 1.0}, StepCase{3, 1.0, 1, 3, 1.0},
                                           StepCase{12, 2.0, 0, 12, 2.0}));

} // namespace
