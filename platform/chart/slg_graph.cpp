#include "platform/chart/slg_graph.h"

#include "platform/chart/segment_clip.h"
#include "platform/printer.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>
#include <stdexcept>

namespace {

// Design size of the chart in the main window; used when the control has no size yet.
constexpr int kDesignWidth = 630;
constexpr int kDesignHeight = 223;

// Lines are collected and drawn into the picture in one go at the next paint, which keeps a
// calculation's 800 short segments cheap.
constexpr std::size_t kMaxPendingLines = 4096;

} // namespace

QPointF TChartFrame::Map(double x, double y) const {
    return {X.PixelOf(x), Y.PixelOf(y)};
}

QPointF TChartFrame::ValueAt(QPointF pixel) const {
    return {X.ValueAt(pixel.x()), Y.ValueAt(pixel.y())};
}

TSLGgraph::TSLGgraph(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSLGgraph::SetTitle(const QString& title) {
    if (title != title_) {
        title_ = title;
        Refresh();
    }
}

void TSLGgraph::SetSubtitle(const QString& subtitle) {
    if (subtitle != subtitle_) {
        subtitle_ = subtitle;
        Refresh();
    }
}

void TSLGgraph::Refresh() {
    pending_.clear();
    const qreal ratio = devicePixelRatioF();
    const QSize wanted = size() * ratio;
    if (picture_.size() != wanted || picture_.isNull()) {
        picture_ = QImage(wanted.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        picture_.setDevicePixelRatio(ratio);
    }
    if (isVisible()) {
        RedrawPicture();
    } else {
        // A hidden chart only lays itself out (where lines go); the picture is drawn when it is
        // first needed. The window's start refreshes the chart several times before it shows.
        screen_ = LayoutFrame(QRectF(QPointF(0, 0), QSizeF(size())), 1.0, &picture_).Frame;
        TakeDivisionWidths();
        frameStale_ = true;
    }
    update();
}

void TSLGgraph::EnsurePicture() {
    const QSize wanted = size() * devicePixelRatioF();
    if (picture_.isNull() || picture_.size() != wanted.expandedTo(QSize(1, 1))) {
        // A new size needs a new layout; lines drawn for the old one no longer fit it.
        Refresh();
    }
}

void TSLGgraph::RedrawPicture() {
    frameStale_ = false;
    QPainter painter(&picture_);
    screen_ = DrawFrame(painter, QRectF(QPointF(0, 0), QSizeF(size())), 1.0, TFrameTarget::Screen);
    TakeDivisionWidths();
}

void TSLGgraph::TakeDivisionWidths() {
    if (StretchAxes) {
        xAxis_.DivisionWidth = screen_.X.DivisionWidth;
        yAxis_.DivisionWidth = screen_.Y.DivisionWidth;
    }
}

void TSLGgraph::FlushPending() {
    if (frameStale_) {
        // The frame laid out by the last Refresh, drawn now; the lines collected since were placed
        // by that layout, which the drawing keeps.
        const TChartFrame laidOut = screen_;
        RedrawPicture();
        screen_ = laidOut;
        TakeDivisionWidths();
    }
    if (pending_.empty()) {
        return;
    }
    QPainter painter(&picture_);
    painter.setClipRect(screen_.Plot);
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        if (i == 0 || pending_[i].Pen != pending_[i - 1].Pen) {
            painter.setPen(pending_[i].Pen);
        }
        painter.drawLine(pending_[i].Line);
    }
    pending_.clear();
}

const QImage& TSLGgraph::Picture() {
    EnsurePicture();
    FlushPending();
    return picture_;
}

QPen TSLGgraph::LinePen(double width, double patternScale) const {
    width = std::max(width, 1.0);
    QPen pen(PenColor, width);
    if (PlotDestination == PrinterOnly && PrintMonoChrome && PenColor != QColor(Qt::white)) {
        pen.setColor(Qt::black);
    }
    // Dash patterns in screen pixels; QPen counts them in pen widths.
    QList<qreal> pattern;
    switch (PenStyle) {
    case psSolid:
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    case psClear:
        pen.setStyle(Qt::NoPen);
        return pen;
    case psDash:
        pattern = {6, 3};
        break;
    case psDot:
        pattern = {1, 2};
        break;
    case psDashDot:
        pattern = {6, 3, 1, 3};
        break;
    case psDashDotDot:
        pattern = {6, 3, 1, 3, 1, 3};
        break;
    }
    for (qreal& entry : pattern) {
        entry = entry * patternScale / width;
    }
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern(pattern);
    return pen;
}

QPainter* TSLGgraph::PaperPainter() const {
    if (paper_ == nullptr) {
        return nullptr;
    }
    if (paperFromPrinter_) {
        // The page is gone once the job has ended; its painter may already be destroyed.
        const TPrinter& printer = Printer();
        return printer.Printing() && printer.Painter() == paper_ ? paper_ : nullptr;
    }
    return paper_->isActive() ? paper_ : nullptr;
}

void TSLGgraph::MoveScaledTo(float x, float y) {
    penPos_ = QPointF(x, y);
}

void TSLGgraph::LineScaledTo(float x, float y) {
    const QPointF from = penPos_;
    penPos_ = QPointF(x, y);
    if (!std::isfinite(from.x()) || !std::isfinite(from.y()) || !std::isfinite(penPos_.x()) ||
        !std::isfinite(penPos_.y())) {
        return;
    }

    if (PlotDestination == PrinterOnly) {
        QPainter* paper = PaperPainter();
        if (paper == nullptr || !paperFrame_.Valid) {
            return;
        }
        QLineF line(paperFrame_.Map(from.x(), from.y()), paperFrame_.Map(penPos_.x(), penPos_.y()));
        const QPen pen =
            LinePen(PrinterPenScaled ? std::max(PenWidth, 1) * paperScale_ : PrinterPenWidth, paperScale_);
        if (!ClipSegment(
                line, paperFrame_.Plot.adjusted(-pen.widthF(), -pen.widthF(), pen.widthF(), pen.widthF()))) {
            return;
        }
        paper->save();
        paper->setClipRect(paperFrame_.Plot);
        paper->setPen(pen);
        paper->drawLine(line);
        paper->restore();
        return;
    }

    EnsurePicture();
    QLineF line(screen_.Map(from.x(), from.y()), screen_.Map(penPos_.x(), penPos_.y()));
    const QPen pen = LinePen(PenWidth, 1.0);
    const double reach = pen.widthF();
    if (!ClipSegment(line, screen_.Plot.adjusted(-reach, -reach, reach, reach))) {
        return;
    }
    pending_.push_back({line, pen});
    if (pending_.size() >= kMaxPendingLines) {
        FlushPending(); // a control that is never painted must not collect lines without end
    }
    const QRectF dirty =
        QRectF(line.p1(), line.p2()).normalized().adjusted(-reach - 1, -reach - 1, reach + 1, reach + 1);
    update(dirty.toAlignedRect());
}

void TSLGgraph::PrintGridsOn(QPainter& painter, int dpiX, int dpiY, double leftIn, double topIn,
                             double widthIn) {
    if (dpiX <= 0 || dpiY <= 0 || !(widthIn > 0) || !std::isfinite(widthIn) || !std::isfinite(leftIn) ||
        !std::isfinite(topIn)) {
        throw std::invalid_argument("Ungültige Lage oder Auflösung für den Druck der Grafik.");
    }
    const double designWidth = width() > 0 ? width() : kDesignWidth;
    const double designHeight = height() > 0 ? height() : kDesignHeight;
    // The height keeps the on-screen proportions: 630 x 223 pixels, 7.0 in wide -> 2.478 in high.
    const QRectF target(leftIn * dpiX, topIn * dpiY, widthIn * dpiX,
                        widthIn * designHeight / designWidth * dpiY);
    paperScale_ = target.width() / designWidth;
    paperFrame_ = DrawFrame(painter, target, paperScale_, TFrameTarget::Paper);
    paper_ = &painter;
    paperFromPrinter_ = false;
}

void TSLGgraph::paintEvent(QPaintEvent* event) {
    EnsurePicture();
    FlushPending();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPointF(0, 0), picture_);
}

void TSLGgraph::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    EnsurePicture();
}
