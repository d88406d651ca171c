#pragma once

#include <QFont>

// Fonts of the form design. Arial is replaced by the metric-compatible Liberation Sans, the
// bitmap face "Small Fonts" by the same sans face at its pixel size. Sizes are pixels, not points,
// so the layout keeps its designed proportions whatever the screen's resolution.
inline QFont ArialFont(int pixels, bool bold = false, bool italic = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Arial Narrow, replaced by the metric-compatible Liberation Sans Narrow.
inline QFont ArialNarrowFont(int pixels) {
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setPixelSize(pixels);
    return font;
}

inline QFont SmallFont(int pixels) {
    return ArialFont(pixels);
}

inline QFont MenuFont() {
    return ArialFont(12);
}
