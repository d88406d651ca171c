// The frame of the chart (background, titles, axes, annotation, grid, control lines), painted the
// same way onto the screen picture and onto a printer page where LayoutFrame placed its parts.
#include "platform/chart/slg_graph.h"

#include "platform/chart/segment_clip.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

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

// Minor lines first so that the major ones lie on top. On screen the grid is drawn in greys on
// the background; black on white paper it is dotted so that the curves stand out.
void DrawGrid(QPainter& painter, const TFrameLayout& layout, bool paper, bool mono, int minorDivisions) {
    const QColor majorColor = mono ? QColor(Qt::black) : QColor(128, 128, 128);
    const QColor minorColor = mono ? QColor(Qt::black) : QColor(168, 168, 168);
    const Qt::PenStyle style = mono ? Qt::DotLine : Qt::SolidLine;
    const double width = paper ? std::max(1.0, layout.Scale / 2) : 1.0;
    if (minorDivisions > 1) {
        painter.setPen(QPen(minorColor, width, style));
        DrawGridLines(painter, layout.Frame, minorDivisions, minorDivisions, true);
    }
    painter.setPen(QPen(majorColor, width, style));
    DrawGridLines(painter, layout.Frame, 1, 1, false);
}

// Each visible control line from XStart to XEnd, with its legend symbol (a small box in the line's
// colour) where the line begins.
void DrawControlLines(QPainter& painter, const TFrameLayout& layout, const TControlLines& lines) {
    const TChartFrame& frame = layout.Frame;
    const double scale = layout.Scale;
    painter.save();
    painter.setClipRect(frame.Plot);
    for (const TControlLine* control : {&lines.LCL, &lines.UCL, &lines.XBar, &lines.RBar}) {
        if (!control->Visible || !std::isfinite(control->YValue)) {
            continue;
        }
        const QPointF a = frame.Map(std::min(lines.XStart, lines.XEnd), control->YValue);
        const QPointF b = frame.Map(std::max(lines.XStart, lines.XEnd), control->YValue);
        if (!std::isfinite(a.x()) || !std::isfinite(b.x()) || !std::isfinite(a.y())) {
            continue;
        }
        QLineF segment(a, b);
        if (!ClipSegment(segment, frame.Plot.adjusted(-1, -1, 1, 1))) {
            continue;
        }
        painter.setPen(QPen(control->Color, std::max(1, control->Width) * scale, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(segment);
        const double half = 3.5 * scale;
        const QRectF symbol(segment.p1().x(), segment.p1().y() - half, 2 * half, 2 * half);
        painter.setPen(QPen(lines.LineColor, layout.Line));
        painter.setBrush(lines.BackgroundColor);
        painter.drawRect(symbol);
        painter.fillRect(symbol.adjusted(2 * scale, 2 * scale, -2 * scale, -2 * scale), control->Color);
        painter.setBrush(Qt::NoBrush);
    }
    painter.restore();
}

// The plot's frame and the division ticks outside it, below the X axis and left of the Y axis.
void DrawAxes(QPainter& painter, const TFrameLayout& layout) {
    const QRectF& plot = layout.Frame.Plot;
    const int xDivisions = layout.Frame.X.NumberOfDivisions();
    const int yDivisions = layout.Frame.Y.NumberOfDivisions();
    painter.setPen(QPen(Qt::black, layout.Line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(plot);
    for (int i = 0; i <= xDivisions && plot.width() / xDivisions >= 2; ++i) {
        const double x = plot.left() + plot.width() * i / xDivisions;
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + layout.Tick));
    }
    for (int i = 0; i <= yDivisions && plot.height() / yDivisions >= 2; ++i) {
        const double y = plot.bottom() - plot.height() * i / yDivisions;
        painter.drawLine(QPointF(plot.left() - layout.Tick, y), QPointF(plot.left(), y));
    }
}

// The numbers of one axis at their marks: under the X axis centred on the mark, left of the Y
// axis centred beside it; turned by 90 degrees with VerticalAnnotation.
void DrawAnnotation(QPainter& painter, const TAxis& axis, const TAxisText& text, bool runsUp) {
    const QFontMetricsF metrics(text.AnnotationFont, painter.device());
    painter.setFont(text.AnnotationFont);
    const long long steps = axis.AnnotationSteps();
    for (long long i = 0; i <= steps; i += text.Stride) {
        const double value = axis.AnnotationValue(i);
        const double at = axis.PixelOf(value);
        const QString number = axis.AnnotationText(value);
        const double width = metrics.horizontalAdvance(number);
        if (axis.VerticalAnnotation) {
            painter.save();
            painter.translate(runsUp ? QPointF(text.AnnotationEdge - metrics.descent(), at + width / 2)
                                     : QPointF(at + metrics.ascent() / 2, text.AnnotationEdge + width));
            painter.rotate(-90);
            painter.drawText(QPointF(0, 0), number);
            painter.restore();
        } else {
            painter.drawText(runsUp ? QPointF(text.AnnotationEdge - width, at + metrics.ascent() / 2)
                                    : QPointF(at - width / 2, text.AnnotationEdge + metrics.ascent()),
                             number);
        }
    }
}

// The X axis label centred below its numbers, the Y axis label turned and centred beside its
// numbers.
void DrawAxisLabels(QPainter& painter, const TFrameLayout& layout) {
    const TChartFrame& frame = layout.Frame;
    const QFontMetricsF xMetrics(layout.X.LabelFont, painter.device());
    const QFontMetricsF yMetrics(layout.Y.LabelFont, painter.device());
    painter.setPen(QColor(Qt::black));
    painter.setFont(layout.X.LabelFont);
    painter.drawText(QPointF(frame.Plot.center().x() - xMetrics.horizontalAdvance(frame.X.AxisLabel) / 2,
                             layout.X.LabelEdge + xMetrics.ascent()),
                     frame.X.AxisLabel);
    painter.setFont(layout.Y.LabelFont);
    painter.save();
    painter.translate(layout.Y.LabelEdge + yMetrics.ascent(),
                      frame.Plot.center().y() + yMetrics.horizontalAdvance(frame.Y.AxisLabel) / 2);
    painter.rotate(-90);
    painter.drawText(QPointF(0, 0), frame.Y.AxisLabel);
    painter.restore();
}

// One line of text centred over the whole target, its top at `top`.
void DrawCentred(QPainter& painter, const QRectF& target, const QFont& font, double top,
                 const QString& text) {
    if (text.isEmpty()) {
        return;
    }
    const QFontMetricsF metrics(font, painter.device());
    painter.setFont(font);
    painter.drawText(
        QPointF(target.center().x() - metrics.horizontalAdvance(text) / 2, top + metrics.ascent()), text);
}

} // namespace

TChartFrame TSLGgraph::DrawFrame(QPainter& painter, const QRectF& target, double scale,
                                 TFrameTarget what) const {
    const bool paper = what == TFrameTarget::Paper;
    const bool mono = paper && PrintMonoChrome;
    const TFrameLayout layout = LayoutFrame(target, scale, painter.device());

    painter.save();
    painter.setClipRect(target);
    painter.fillRect(target, mono ? QColor(Qt::white) : Color);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    DrawGrid(painter, layout, paper, mono, MinorGrid ? MinorGridDivisions : 0);
    if (!paper) {
        DrawControlLines(painter, layout, controlLines_);
    }
    DrawAxes(painter, layout);
    DrawAnnotation(painter, layout.Frame.X, layout.X, false);
    DrawAnnotation(painter, layout.Frame.Y, layout.Y, true);
    DrawAxisLabels(painter, layout);
    DrawCentred(painter, target, layout.TitleFont, layout.TitleTop, title_);
    DrawCentred(painter, target, layout.SubtitleFont, layout.SubtitleTop, subtitle_);
    painter.restore();
    return layout.Frame;
}
