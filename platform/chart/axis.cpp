/*
 * Maps axis values linearly to pixels and back, and turns annotation steps into values and text.
 * The setters keep the division count at least 1 and the scale positive and finite, so Span() is
 * never 0 and ValueToPixel can divide by it unchecked.
 */
#include "platform/chart/axis.h"

#include "platform/convert.h"

#include <cmath>
#include <limits>

void TAxis::SetNumberOfDivisions(int divisions) {
    if (divisions == 0) {
        divisions_ = 1;
    } else if (divisions < 0) {
        // -INT_MIN does not exist; the largest count stands in for it.
        divisions_ =
            divisions == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -divisions;
    } else {
        divisions_ = divisions;
    }
}

void TAxis::SetScalePerDivision(double scale) {
    // `scale > 0` is false for NaN too, so NaN is ignored like any non-positive value.
    if (scale > 0 && std::isfinite(scale)) {
        scale_ = scale;
    }
}

double TAxis::ValueToPixel(double value, double zeroPixel, double endPixel) const {
    // The end pixel may be the smaller one: with 0 at 200, the end at 100 and a span of 4, value 1
    // lands at 175.
    return zeroPixel + (endPixel - zeroPixel) * (value / Span());
}

double TAxis::PixelToValue(double pixel, double zeroPixel, double endPixel) const {
    if (endPixel == zeroPixel) {
        return 0.0;
    }
    return (pixel - zeroPixel) / (endPixel - zeroPixel) * Span();
}

void TAxis::Place(double zeroPixel, double endPixel) {
    zeroPixel_ = zeroPixel;
    endPixel_ = endPixel;
}

long long TAxis::AnnotationSteps() const {
    return static_cast<long long>(divisions_) * (divisions_ == 1 && NumberOfDecimals > 0 ? 5 : 1);
}

double TAxis::AnnotationValue(long long step) const {
    // One division of scale 1 with decimals has 5 steps, so step 2 gives 0.4.
    return Span() * static_cast<double>(step) / static_cast<double>(AnnotationSteps());
}

QString TAxis::AnnotationText(double value) const {
    if (ClockStartMinute >= 0 && std::isfinite(value)) {
        constexpr long long kDay = 24 * 60;
        const long long minutes = std::llround(ClockStartMinute + value * 60.0);
        // C++ remainders keep the sign, so the day is added before the second modulo: -30 minutes
        // becomes 1410, shown as 23:30.
        const long long ofDay = ((minutes % kDay) + kDay) % kDay;
        return QStringLiteral("%1:%2").arg(ofDay / 60).arg(ofDay % 60, 2, 10, QLatin1Char('0'));
    }
    return DecimalText(value, NumberOfDecimals, DecimalSeparator());
}
