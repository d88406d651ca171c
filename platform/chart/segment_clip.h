#pragma once

#include <QLineF>
#include <QRectF>

// Cuts `line` to the part inside `rect` (Liang-Barsky); false when nothing of it lies inside. Keeps
// far-away end points (a curve value of 1e30) out of the painter, whose integer rasteriser does not
// take them well.
bool ClipSegment(QLineF& line, const QRectF& rect);
