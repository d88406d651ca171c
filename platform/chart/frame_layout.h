#pragma once

#include "platform/chart/axis.h"

#include <QFont>
#include <QPointF>
#include <QRectF>

// Where a chart frame was drawn: the plot area and the axis settings it was laid out with, the
// axes placed on the plot area's edges, so that later scaled drawing lands on the grid that is
// visible and a pixel reads back as a value.
struct TChartFrame {
    QRectF Plot;
    TAxis X; // placed from Plot's left (0) to its right (end)
    TAxis Y; // placed from Plot's bottom (0) to its top (end)
    bool Valid = false;
    // Maps a point in axis units (X hours, Y per mille) to target pixels.
    QPointF Map(double x, double y) const;
    // The inverse: the point in axis units at a target pixel.
    QPointF ValueAt(QPointF pixel) const;
};

// The text around one axis, in target pixels.
struct TAxisText {
    QFont LabelFont;
    QFont AnnotationFont;
    // The numbers' edge toward the axis label: the top of the X axis numbers, the right edge of
    // the Y axis numbers.
    double AnnotationEdge = 0;
    // The label's outer edge: the top of the X axis label, the left edge of the turned Y label.
    double LabelEdge = 0;
    // Room one number takes along the axis and across it.
    double Along = 0;
    double Across = 0;
    // Every Stride-th annotation step carries its number, so that neighbours keep apart.
    long long Stride = 1;
};

// Everything the frame drawing places, computed before anything is painted. Distances, fonts and
// pens are design pixels times Scale.
struct TFrameLayout {
    TChartFrame Frame;
    double Scale = 1.0;
    double Tick = 0; // length of the division ticks outside the plot area
    double Line = 1; // a 1-pixel line of the design
    QFont TitleFont;
    QFont SubtitleFont;
    double TitleTop = 0;
    double SubtitleTop = 0;
    TAxisText X;
    TAxisText Y;
};
