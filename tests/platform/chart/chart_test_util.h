#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>

// Pixels of `image` inside (or outside) `area` for which `match` holds.
inline int CountPixels(const QImage& image, const QRect& area, const std::function<bool(QColor)>& match,
                       bool inside = true) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (area.contains(x, y) == inside && match(image.pixelColor(x, y))) {
                ++count;
            }
        }
    }
    return count;
}

inline bool IsExactly(QColor pixel, QColor wanted) {
    return pixel.rgb() == wanted.rgb();
}

inline bool IsDark(QColor pixel) {
    return pixel.red() < 96 && pixel.green() < 96 && pixel.blue() < 96;
}

// Red and nothing else: the colour of the curves, never part of the frame.
inline bool IsReddish(QColor pixel) {
    return pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80;
}

// Whether a pixel within `radius` of `at` satisfies `match` (a line at a fractional position may
// land on either neighbouring pixel row).
inline bool AnyNear(const QImage& image, QPoint at, const std::function<bool(QColor)>& match,
                    int radius = 1) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.rect().contains(p) && match(image.pixelColor(p))) {
                return true;
            }
        }
    }
    return false;
}
