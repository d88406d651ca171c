// Where the parts of the chart frame go, before anything is painted: the plot area is what is left
// of the target after the title and subtitle above, the X axis numbers and label below, the turned
// Y axis label and numbers to the left and half a number to the right.
#include "platform/chart/slg_graph.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

double PixelSize(const QFont& font) {
    if (font.pixelSize() > 0) {
        return font.pixelSize();
    }
    return font.pointSizeF() > 0 ? font.pointSizeF() * 96.0 / 72.0 : 12.0;
}

QFont Scaled(QFont font, double scale) {
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(PixelSize(font) * scale))));
    return font;
}

// The numbers are written in the label's face, not bold.
QFont AnnotationFont(const TAxis& axis, double scale) {
    QFont font = Scaled(axis.LabelFont, scale);
    font.setBold(false);
    return font;
}

// Every k-th step is annotated so that neighbours keep `gap` apart when each needs `extent` along
// the axis.
long long AnnotationStride(long long count, double axisLength, double extent, double gap) {
    const double spacing = axisLength / static_cast<double>(count);
    if (!(spacing > 0)) {
        return count;
    }
    return std::clamp<long long>(static_cast<long long>(std::ceil((extent + gap) / spacing)), 1, count);
}

// The widest number of the axis; the numbers grow toward its end, so the last few decide.
double WidestText(const QFontMetricsF& metrics, const TAxis& axis) {
    const long long count = axis.AnnotationSteps();
    double widest = 0;
    for (long long i = std::max(0LL, count - 8); i <= count; ++i) {
        widest = std::max(widest, metrics.horizontalAdvance(axis.AnnotationText(axis.AnnotationValue(i))));
    }
    return widest;
}

// Fonts of one axis and the room one of its numbers takes along and across it. A turned number
// (VerticalAnnotation) stands with its width upward.
TAxisText MeasureAxis(const TAxis& axis, bool runsUp, double scale, const QPaintDevice* device) {
    TAxisText text;
    text.LabelFont = Scaled(axis.LabelFont, scale);
    text.AnnotationFont = AnnotationFont(axis, scale);
    const QFontMetricsF metrics(text.AnnotationFont, device);
    const double widest = WidestText(metrics, axis);
    const double upward = axis.VerticalAnnotation ? widest : metrics.height();
    const double sideways = axis.VerticalAnnotation ? metrics.height() : widest;
    text.Along = runsUp ? upward : sideways;
    text.Across = runsUp ? sideways : upward;
    return text;
}

// The axes laid on the plot area's edges; the division widths (design pixels) follow from it.
TChartFrame PlacedFrame(const QRectF& plot, const TAxis& x, const TAxis& y, double scale) {
    TChartFrame frame;
    frame.Plot = plot;
    frame.X = x;
    frame.Y = y;
    frame.X.DivisionWidth = plot.width() / (x.NumberOfDivisions() * scale);
    frame.Y.DivisionWidth = plot.height() / (y.NumberOfDivisions() * scale);
    frame.X.Place(plot.left(), plot.right());
    frame.Y.Place(plot.bottom(), plot.top());
    frame.Valid = true;
    return frame;
}

} // namespace

TFrameLayout TSLGgraph::LayoutFrame(const QRectF& target, double scale, const QPaintDevice* device) const {
    TFrameLayout layout;
    layout.Scale = scale;
    layout.Tick = 3 * scale;
    layout.Line = std::max(1.0, scale);
    layout.TitleFont = Scaled(TitleFont, scale);
    layout.SubtitleFont = Scaled(SubtitleFont, scale);
    const double margin = 2 * scale;

    layout.X = MeasureAxis(xAxis_, false, scale, device);
    layout.Y = MeasureAxis(yAxis_, true, scale, device);

    // Top: title, subtitle, and half of the topmost Y number, which reaches above the plot.
    double top = target.top() + margin;
    layout.TitleTop = top;
    if (!title_.isEmpty()) {
        top += QFontMetricsF(layout.TitleFont, device).height();
    }
    layout.SubtitleTop = top + SubtitleOffset * scale;
    if (!subtitle_.isEmpty()) {
        top = layout.SubtitleTop + QFontMetricsF(layout.SubtitleFont, device).height();
    }
    top += std::max(layout.Y.Along / 2, 4 * scale);

    // Bottom: X axis label, its offset, the X numbers, the ticks.
    layout.X.LabelEdge = target.bottom() - margin - QFontMetricsF(layout.X.LabelFont, device).height();
    layout.X.AnnotationEdge = layout.X.LabelEdge - xAxis_.AxisLabelOffset * scale - layout.X.Across;
    double bottom = layout.X.AnnotationEdge - layout.Tick;

    // Left: margin, the turned Y axis label, its offset, the Y numbers, the ticks.
    layout.Y.LabelEdge = target.left() + LRmargin * scale;
    layout.Y.AnnotationEdge = layout.Y.LabelEdge + QFontMetricsF(layout.Y.LabelFont, device).height() +
                              yAxis_.AxisLabelOffset * scale + layout.Y.Across;
    double left = layout.Y.AnnotationEdge + layout.Tick;
    // Right: margin and half of the last X number.
    double right = target.right() - LRmargin * scale - layout.X.Along / 2;

    if (!StretchAxes) {
        // As long as the divisions make the axes, but never beyond the room the control has.
        right = std::min(right, left + xAxis_.DivisionWidth * xAxis_.NumberOfDivisions() * scale);
        top = std::max(top, bottom - yAxis_.DivisionWidth * yAxis_.NumberOfDivisions() * scale);
    }
    // Whole device pixels keep the frame and grid crisp on screen.
    left = std::round(left);
    top = std::round(top);
    right = std::max(std::round(right), left + 1);
    bottom = std::max(std::round(bottom), top + 1);

    layout.Frame = PlacedFrame(QRectF(QPointF(left, top), QPointF(right, bottom)), xAxis_, yAxis_, scale);

    const double gap = 4 * scale;
    const QRectF& plot = layout.Frame.Plot;
    layout.X.Stride = AnnotationStride(xAxis_.AnnotationSteps(), plot.width(), layout.X.Along, gap);
    layout.Y.Stride = AnnotationStride(yAxis_.AnnotationSteps(), plot.height(), layout.Y.Along, gap);
    return layout;
}
