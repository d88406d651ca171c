/*
 * Narrows the parameter range t0..t1 of the line, starting at 0..1, against the four edges in
 * turn; an edge that empties the range ends the work with `line` unchanged.
 */
#include "platform/chart/segment_clip.h"

bool ClipSegment(QLineF& line, const QRectF& rect) {
    const double x0 = line.x1();
    const double y0 = line.y1();
    const double dx = line.x2() - x0;
    const double dy = line.y2() - y0;
    double t0 = 0.0;
    double t1 = 1.0;
    // One edge: p * t <= q must hold for the points kept.
    auto edge = [&](double p, double q) {
        // Parallel to this edge: there is no crossing to divide by, so the side it lies on
        // decides.
        if (p == 0.0) {
            return q >= 0.0;
        }
        const double t = q / p;
        // Negative p enters: from x = -10 to 10 with left edge 0, p = -20 and q = -10 raise t0 to
        // 0.5.
        if (p < 0.0) {
            if (t > t1) {
                return false;
            }
            if (t > t0) {
                t0 = t;
            }
        } else {
            if (t < t0) {
                return false;
            }
            if (t < t1) {
                t1 = t;
            }
        }
        return true;
    };
    if (!edge(-dx, x0 - rect.left()) || !edge(dx, rect.right() - x0) || !edge(-dy, y0 - rect.top()) ||
        !edge(dy, rect.bottom() - y0)) {
        return false;
    }
    line = QLineF(x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy);
    return true;
}
