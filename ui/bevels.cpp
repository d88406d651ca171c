/*
 * Paints bevelled frames from single-pixel lines in the palette's light and dark colours. A panel
 * draws its outer ring first and its inner ring in the rectangle that DrawBevel hands back; a
 * bevel draws one ring. The group frame paints its box and caption itself, without calling the
 * base class.
 */
#include "ui/bevels.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// One 1-pixel bevel ring inside rect; returns the rectangle inside the ring.
QRect DrawBevel(QPainter& p, QRect rect, BevelCut cut, const QPalette& pal) {
    if (cut == BevelCut::None) {
        return rect;
    }
    const QColor light = pal.color(QPalette::Light);
    const QColor dark = pal.color(QPalette::Dark);
    const QColor topLeft = cut == BevelCut::Raised ? light : dark;
    const QColor bottomRight = cut == BevelCut::Raised ? dark : light;
    p.setPen(topLeft);
    p.drawLine(rect.topLeft(), rect.topRight());
    p.drawLine(rect.topLeft(), rect.bottomLeft());
    // Drawn second, so the top right and bottom left corner pixels take this colour.
    p.setPen(bottomRight);
    p.drawLine(rect.bottomLeft(), rect.bottomRight());
    p.drawLine(rect.topRight(), rect.bottomRight());
    // One pixel less on every side: 10 by 10 at (0, 0) becomes 8 by 8 at (1, 1).
    return rect.adjusted(1, 1, -1, -1);
}

} // namespace

TPanel::TPanel(QWidget* parent, BevelCut outer, BevelCut inner)
    : QFrame(parent), outer_(outer), inner_(inner) {
    setAutoFillBackground(true);
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect inside = DrawBevel(p, rect(), outer_, palette());
    DrawBevel(p, inside, inner_, palette());
}

TBevel::TBevel(QWidget* parent, BevelCut style) : QFrame(parent), style_(style) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void TBevel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DrawBevel(p, rect(), style_, palette());
}

TGroupFrame::TGroupFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void TGroupFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics metrics(font());
    const int top = metrics.height() / 2;
    // drawRect reaches one pixel past the rectangle's size, so the copy shifted by 1 ends exactly
    // on the widget's last column and row.
    const QRect box(0, top, width() - 2, height() - top - 2);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(box);
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(box.translated(1, 1));
    if (!title().isEmpty()) {
        const QRect caption(8, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
        // Wipes out the box line behind the caption; must follow both drawRect calls.
        p.fillRect(caption, palette().color(QPalette::Window));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(caption, Qt::AlignCenter, title());
    }
}
