#pragma once

#include <QFont>
#include <QString>

// One axis of the chart. Values run from 0 to NumberOfDivisions() * ScalePerDivision() in axis units
// (hours on the X axis, per mille on the Y axis); the value <-> pixel mapping lives here so that the
// screen picture and the printed page place values the same way.
class TAxis {
  public:
    int NumberOfDivisions() const { return divisions_; }
    // 0 stores 1, a negative count stores its absolute value.
    void SetNumberOfDivisions(int divisions);

    double ScalePerDivision() const { return scale_; }
    // Axis units per division; only positive values are taken, anything else is ignored.
    void SetScalePerDivision(double scale);

    // Value at the far end of the axis: divisions times scale.
    double Span() const { return divisions_ * scale_; }

    // Pixel of `value` on an axis whose 0 lies at pixel `zeroPixel` and whose end (Span()) lies at
    // `endPixel`; the Y axis passes its bottom as zeroPixel and its top as endPixel.
    double ValueToPixel(double value, double zeroPixel, double endPixel) const;
    // The inverse: the value in axis units at `pixel`; 0 on an axis of no length.
    double PixelToValue(double pixel, double zeroPixel, double endPixel) const;

    // Where the axis lies on its target; the chart places its axes at every layout. Until then
    // 0 and the end both lie at pixel 0.
    void Place(double zeroPixel, double endPixel);
    // Pixel of `value` (axis units) on the placed axis, and the value at `pixel`, its inverse (for
    // reading a value off the chart under the mouse).
    double PixelOf(double value) const { return ValueToPixel(value, zeroPixel_, endPixel_); }
    double ValueAt(double pixel) const { return PixelToValue(pixel, zeroPixel_, endPixel_); }

    // Steps along the axis that carry a number: every division mark; an axis of one division with
    // decimals also gets its fifths (0,0 0,2 ... 1,0), since two numbers alone would not read.
    long long AnnotationSteps() const;
    // Value at step 0 .. AnnotationSteps() (the end of the axis).
    double AnnotationValue(long long step) const;
    // Text at a division mark, with NumberOfDecimals decimals and the current decimal separator;
    // with ClockStartMinute set, the clock time ("23:00") `value` hours after it.
    QString AnnotationText(double value) const;

    int NumberOfDecimals = 0;
    // Pixels per division; with the chart's StretchAxes on, every Refresh sets it so that the
    // divisions fill the control.
    double DivisionWidth = 100;
    QString AxisLabel;
    QFont LabelFont;
    int AxisLabelOffset = 5; // pixels between the annotation and the axis label
    // Annotation text written along the axis (turned by 90 degrees) instead of horizontally.
    bool VerticalAnnotation = false;
    // A time axis in hours annotated with clock times: the minute of the day at value 0; below 0
    // the plain numbers.
    int ClockStartMinute = -1;

  private:
    int divisions_ = 1;
    double scale_ = 1.0;
    double zeroPixel_ = 0.0;
    double endPixel_ = 0.0;
};
