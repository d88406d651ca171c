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
    double PixelToValue(double pixel, double zeroPixel, double endPixel) const;

    // Text at a division mark, with NumberOfDecimals decimals and the current decimal separator.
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

  private:
    int divisions_ = 1;
    double scale_ = 1.0;
};
