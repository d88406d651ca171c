#pragma once

#include <QColor>
#include <QFont>

// A horizontal reference line drawn by the chart at each Refresh while Visible.
struct TControlLine {
    bool Visible = false;
    double YValue = 0.0; // in Y-axis units
    QColor Color = Qt::black;
    int Width = 1; // pixels on screen
};

// The chart's reference lines; each visible one runs from XStart to XEnd (X-axis units) with a small
// legend symbol at its left end.
class TControlLines {
  public:
    TControlLine XBar;
    TControlLine RBar;
    TControlLine UCL;
    TControlLine LCL;
    double XStart = 0.0;
    double XEnd = 0.0;
    QColor BackgroundColor = QColor(240, 240, 240); // fill of the legend symbols
    QColor LineColor = Qt::black;                   // outline of the legend symbols
    QFont Font;
};
