// The frame of the chart (background, titles, axes, annotation, grid, control lines), drawn the same
// way onto the screen picture and onto a printer page: every distance, font and pen is given in
// screen pixels of the chart's design and multiplied by the target's scale.
#include "platform/chart/slg_graph.h"

#include "platform/chart/segment_clip.h"

#include <QFontMetricsF>
#include <QPainter>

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

QFont AnnotationFont(const TAxis& axis, double scale) {
    QFont font = Scaled(axis.LabelFont, scale);
    font.setBold(false);
    return font;
}

// Positions (in steps along the axis) that carry a number: every division mark; an axis of one
// division with decimals also gets its fifths (0,0 0,2 ... 1,0), since two numbers alone would not
// read.
struct AnnotationSteps {
    long long count; // steps from 0 to the end of the axis
    double Value(const TAxis& axis, long long i) const {
        return axis.Span() * static_cast<double>(i) / static_cast<double>(count);
    }
};

AnnotationSteps StepsOf(const TAxis& axis) {
    const int divisions = axis.NumberOfDivisions();
    return {static_cast<long long>(divisions) * (divisions == 1 && axis.NumberOfDecimals > 0 ? 5 : 1)};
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
double WidestText(const QFontMetricsF& metrics, const TAxis& axis, const AnnotationSteps& steps) {
    double widest = 0;
    for (long long i = std::max(0LL, steps.count - 8); i <= steps.count; ++i) {
        widest = std::max(widest, metrics.horizontalAdvance(axis.AnnotationText(steps.Value(axis, i))));
    }
    return widest;
}

// Grid lines (and their count) are limited to what a target can show: one per two pixels.
void DrawGridLines(QPainter& painter, const TChartFrame& frame, int perDivisionX, int perDivisionY,
                   bool skipMajor) {
    const long long linesX = static_cast<long long>(frame.X.NumberOfDivisions()) * perDivisionX;
    const long long linesY = static_cast<long long>(frame.Y.NumberOfDivisions()) * perDivisionY;
    if (linesX > 0 && frame.Plot.width() / static_cast<double>(linesX) >= 2.0) {
        for (long long i = 1; i < linesX; ++i) {
            if (skipMajor && i % perDivisionX == 0) {
                continue;
            }
            const double x = frame.Plot.left() + frame.Plot.width() * static_cast<double>(i) / linesX;
            painter.drawLine(QPointF(x, frame.Plot.top()), QPointF(x, frame.Plot.bottom()));
        }
    }
    if (linesY > 0 && frame.Plot.height() / static_cast<double>(linesY) >= 2.0) {
        for (long long i = 1; i < linesY; ++i) {
            if (skipMajor && i % perDivisionY == 0) {
                continue;
            }
            const double y = frame.Plot.bottom() - frame.Plot.height() * static_cast<double>(i) / linesY;
            painter.drawLine(QPointF(frame.Plot.left(), y), QPointF(frame.Plot.right(), y));
        }
    }
}

} // namespace

TChartFrame TSLGgraph::DrawFrame(QPainter& painter, const QRectF& target, double scale,
                                 TFrameTarget what) const {
    const bool paper = what == TFrameTarget::Paper;
    const bool mono = paper && PrintMonoChrome;
    const QColor ink = Qt::black;
    const QColor background = mono ? QColor(Qt::white) : Color;
    // On screen the grid is drawn in greys on the background; black on white paper it is dotted so
    // that the curves stand out.
    const QColor majorGridColor = mono ? ink : QColor(128, 128, 128);
    const QColor minorGridColor = mono ? ink : QColor(168, 168, 168);
    const Qt::PenStyle gridStyle = mono ? Qt::DotLine : Qt::SolidLine;
    const double line = std::max(1.0, scale);         // a 1-pixel line of the design
    const double thinLine = std::max(1.0, scale / 2); // grid lines on paper
    const double tick = 3 * scale;
    const double margin = 2 * scale;

    painter.save();
    painter.setClipRect(target);
    painter.fillRect(target, background);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    TChartFrame frame;
    frame.X = xAxis_;
    frame.Y = yAxis_;

    const QFont titleFont = Scaled(TitleFont, scale);
    const QFont subtitleFont = Scaled(SubtitleFont, scale);
    const QFont xLabelFont = Scaled(xAxis_.LabelFont, scale);
    const QFont yLabelFont = Scaled(yAxis_.LabelFont, scale);
    const QFont xAnnotFont = AnnotationFont(xAxis_, scale);
    const QFont yAnnotFont = AnnotationFont(yAxis_, scale);
    const QFontMetricsF titleMetrics(titleFont, painter.device());
    const QFontMetricsF subtitleMetrics(subtitleFont, painter.device());
    const QFontMetricsF xLabelMetrics(xLabelFont, painter.device());
    const QFontMetricsF yLabelMetrics(yLabelFont, painter.device());
    const QFontMetricsF xAnnotMetrics(xAnnotFont, painter.device());
    const QFontMetricsF yAnnotMetrics(yAnnotFont, painter.device());

    const AnnotationSteps xSteps = StepsOf(xAxis_);
    const AnnotationSteps ySteps = StepsOf(yAxis_);
    const double xWidest = WidestText(xAnnotMetrics, xAxis_, xSteps);
    const double yWidest = WidestText(yAnnotMetrics, yAxis_, ySteps);

    // Top: title, subtitle.
    double top = target.top() + margin;
    const double titleTop = top;
    if (!title_.isEmpty()) {
        top += titleMetrics.height();
    }
    const double subtitleTop = top + SubtitleOffset * scale;
    if (!subtitle_.isEmpty()) {
        top = subtitleTop + subtitleMetrics.height();
    }
    // Half of the topmost Y number reaches above the plot.
    const double yAnnotAlong = yAxis_.VerticalAnnotation ? yWidest : yAnnotMetrics.height();
    const double yAnnotAcross = yAxis_.VerticalAnnotation ? yAnnotMetrics.height() : yWidest;
    top += std::max(yAnnotAlong / 2, 4 * scale);

    // Bottom: X axis label, its offset, the X numbers, the ticks.
    const double xLabelTop = target.bottom() - margin - xLabelMetrics.height();
    const double xAnnotTop = xLabelTop - xAxis_.AxisLabelOffset * scale -
                             (xAxis_.VerticalAnnotation ? xWidest : xAnnotMetrics.height());
    double bottom = xAnnotTop - tick;

    // Left: margin, the turned Y axis label, its offset, the Y numbers, the ticks.
    const double yLabelLeft = target.left() + LRmargin * scale;
    const double yAnnotRight =
        yLabelLeft + yLabelMetrics.height() + yAxis_.AxisLabelOffset * scale + yAnnotAcross;
    double left = yAnnotRight + tick;
    // Right: margin and half of the last X number.
    const double xAnnotAlong = xAxis_.VerticalAnnotation ? xAnnotMetrics.height() : xWidest;
    double right = target.right() - LRmargin * scale - xAnnotAlong / 2;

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
    frame.Plot = QRectF(QPointF(left, top), QPointF(right, bottom));
    frame.X.DivisionWidth = frame.Plot.width() / (xAxis_.NumberOfDivisions() * scale);
    frame.Y.DivisionWidth = frame.Plot.height() / (yAxis_.NumberOfDivisions() * scale);
    frame.Valid = true;
    const QRectF plot = frame.Plot;

    // Grid: minor lines first so that the major ones lie on top.
    if (MinorGrid && MinorGridDivisions > 1) {
        QPen pen(minorGridColor, paper ? thinLine : 1.0, gridStyle);
        painter.setPen(pen);
        DrawGridLines(painter, frame, MinorGridDivisions, MinorGridDivisions, true);
    }
    painter.setPen(QPen(majorGridColor, paper ? thinLine : 1.0, gridStyle));
    DrawGridLines(painter, frame, 1, 1, false);

    // Control lines with their legend symbol at the left end.
    if (!paper) {
        painter.save();
        painter.setClipRect(plot);
        for (const TControlLine* control :
             {&controlLines_.LCL, &controlLines_.UCL, &controlLines_.XBar, &controlLines_.RBar}) {
            if (!control->Visible || !std::isfinite(control->YValue)) {
                continue;
            }
            const double from = std::min(controlLines_.XStart, controlLines_.XEnd);
            const double to = std::max(controlLines_.XStart, controlLines_.XEnd);
            const QPointF a = frame.Map(from, control->YValue);
            const QPointF b = frame.Map(to, control->YValue);
            if (!std::isfinite(a.x()) || !std::isfinite(b.x()) || !std::isfinite(a.y())) {
                continue;
            }
            QLineF segment(a, b);
            if (!ClipSegment(segment, plot.adjusted(-1, -1, 1, 1))) {
                continue;
            }
            painter.setPen(
                QPen(control->Color, std::max(1, control->Width) * scale, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(segment);
            // Legend symbol: a small box in the line's colour where the line begins.
            const double half = 3.5 * scale;
            const QRectF symbol(segment.p1().x(), segment.p1().y() - half, 2 * half, 2 * half);
            painter.setPen(QPen(controlLines_.LineColor, line));
            painter.setBrush(controlLines_.BackgroundColor);
            painter.drawRect(symbol);
            painter.fillRect(symbol.adjusted(2 * scale, 2 * scale, -2 * scale, -2 * scale), control->Color);
            painter.setBrush(Qt::NoBrush);
        }
        painter.restore();
    }

    // Axes (the plot's frame) and division ticks.
    painter.setPen(QPen(ink, line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(plot);
    for (int i = 0; i <= xAxis_.NumberOfDivisions() && plot.width() / xAxis_.NumberOfDivisions() >= 2; ++i) {
        const double x = plot.left() + plot.width() * i / xAxis_.NumberOfDivisions();
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + tick));
    }
    for (int i = 0; i <= yAxis_.NumberOfDivisions() && plot.height() / yAxis_.NumberOfDivisions() >= 2; ++i) {
        const double y = plot.bottom() - plot.height() * i / yAxis_.NumberOfDivisions();
        painter.drawLine(QPointF(plot.left() - tick, y), QPointF(plot.left(), y));
    }

    // X numbers, centred under their marks.
    painter.setFont(xAnnotFont);
    const long long xStride = AnnotationStride(xSteps.count, plot.width(), xAnnotAlong, 4 * scale);
    for (long long i = 0; i <= xSteps.count; i += xStride) {
        const double value = xSteps.Value(xAxis_, i);
        const double x = frame.X.ValueToPixel(value, plot.left(), plot.right());
        const QString text = xAxis_.AnnotationText(value);
        const double width = xAnnotMetrics.horizontalAdvance(text);
        if (xAxis_.VerticalAnnotation) {
            painter.save();
            painter.translate(x + xAnnotMetrics.ascent() / 2, xAnnotTop + width);
            painter.rotate(-90);
            painter.drawText(QPointF(0, 0), text);
            painter.restore();
        } else {
            painter.drawText(QPointF(x - width / 2, xAnnotTop + xAnnotMetrics.ascent()), text);
        }
    }

    // Y numbers, centred beside their marks.
    painter.setFont(yAnnotFont);
    const long long yStride = AnnotationStride(ySteps.count, plot.height(), yAnnotAlong, 4 * scale);
    for (long long i = 0; i <= ySteps.count; i += yStride) {
        const double value = ySteps.Value(yAxis_, i);
        const double y = frame.Y.ValueToPixel(value, plot.bottom(), plot.top());
        const QString text = yAxis_.AnnotationText(value);
        const double width = yAnnotMetrics.horizontalAdvance(text);
        if (yAxis_.VerticalAnnotation) {
            painter.save();
            painter.translate(yAnnotRight - yAnnotMetrics.descent(), y + width / 2);
            painter.rotate(-90);
            painter.drawText(QPointF(0, 0), text);
            painter.restore();
        } else {
            painter.drawText(QPointF(yAnnotRight - width, y + yAnnotMetrics.ascent() / 2), text);
        }
    }

    // Axis labels: X centred below its numbers, Y turned and centred beside its numbers.
    painter.setPen(ink);
    painter.setFont(xLabelFont);
    painter.drawText(QPointF(plot.center().x() - xLabelMetrics.horizontalAdvance(xAxis_.AxisLabel) / 2,
                             xLabelTop + xLabelMetrics.ascent()),
                     xAxis_.AxisLabel);
    painter.setFont(yLabelFont);
    painter.save();
    painter.translate(yLabelLeft + yLabelMetrics.ascent(),
                      plot.center().y() + yLabelMetrics.horizontalAdvance(yAxis_.AxisLabel) / 2);
    painter.rotate(-90);
    painter.drawText(QPointF(0, 0), yAxis_.AxisLabel);
    painter.restore();

    // Title and subtitle, centred over the whole chart.
    if (!title_.isEmpty()) {
        painter.setFont(titleFont);
        painter.drawText(QPointF(target.center().x() - titleMetrics.horizontalAdvance(title_) / 2,
                                 titleTop + titleMetrics.ascent()),
                         title_);
    }
    if (!subtitle_.isEmpty()) {
        painter.setFont(subtitleFont);
        painter.drawText(QPointF(target.center().x() - subtitleMetrics.horizontalAdvance(subtitle_) / 2,
                                 subtitleTop + subtitleMetrics.ascent()),
                         subtitle_);
    }

    painter.restore();
    return frame;
}
