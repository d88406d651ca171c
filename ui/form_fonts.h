#pragma once

#include <QFont>

// Fonts of the form design. Arial is asked for by name: a system that has it shows it, elsewhere
// the font configuration puts in the metric-compatible Liberation Sans. The bitmap face "Small
// Fonts" becomes the same sans face at its pixel size. Sizes are pixels, not points, so the
// layout keeps its designed proportions whatever the screen's resolution.
inline QFont ArialFont(int pixels, bool bold = false, bool italic = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Arial Narrow, asked for by name like Arial (Liberation Sans Narrow stands in for it).
inline QFont ArialNarrowFont(int pixels) {
    QFont font(QStringLiteral("Arial Narrow"));
    font.setPixelSize(pixels);
    return font;
}

inline QFont SmallFont(int pixels) {
    return ArialFont(pixels);
}

inline QFont MenuFont() {
    return ArialFont(12);
}
