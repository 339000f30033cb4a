/*
 * Builds the mapping from a world rectangle to a pixel rectangle, inverts it, and widens a world
 * rectangle to the pixels' shape. make takes its one scale from the widths, so the full height is
 * sure to fit only after fitAspect.
 */
#include "WorldTransform.h"

namespace drel {

WorldTransform WorldTransform::make(const Rect<double>& r, const Rect<int>& d, bool yUp)
{
    WorldTransform t;
    t.yUp = yUp;
    if (r.isEmpty() || d.isEmpty())
        return t;
    t.invalid = false;
    t.sx = (d.p2().x() - d.p1().x()) / (r.p2().x() - r.p1().x());
    t.ox = d.p1().x() - r.p1().x() * t.sx;
    if (yUp) {
        t.sy = -t.sx;
        // For world 0..10 by 0..5 on pixels 0..100 by 0..50, sx is 10 and oy is 50, so y 0 lands
        // on 50 and y 5 on 0.
        t.oy = d.p2().y() + r.p1().y() * t.sx;
    } else {
        t.sy = t.sx;
        t.oy = d.p1().y() - r.p1().y() * t.sx;
    }
    return t;
}

double WorldTransform::worldX(double px) const
{
    if (invalid)
        return 0;
    double v = px - ox;
    v += v < 0 ? -inverseRounding : inverseRounding;
    return v / sx;
}

double WorldTransform::worldY(double py) const
{
    if (invalid)
        return 0;
    double v = py - oy;
    v += v < 0 ? -inverseRounding : inverseRounding;
    return v / sy;
}

void fitAspect(Rect<double>& r, const Rect<int>& d)
{
    // A degenerate rectangle has no aspect ratio to fit to or from.
    if (r.isEmpty() || d.isEmpty())
        return;
    const double a = static_cast<double>(d.p2().x() - d.p1().x()) / (d.p2().y() - d.p1().y());
    const double w = r.p2().x() - r.p1().x();
    const double h = r.p2().y() - r.p1().y();
    const double ratio = w / h;
    if (ratio == a)
        return;
    double x1 = r.p1().x(), y1 = r.p1().y(), x2 = r.p2().x(), y2 = r.p2().y();
    if (ratio < a) {
        // World 10 by 10 on 200 by 100 pixels: a is 2, so each side moves out by 5.
        const double dx = (h * a - w) / 2;
        x1 -= dx;
        x2 += dx;
    } else {
        const double dy = (w / a - h) / 2;
        y1 -= dy;
        y2 += dy;
    }
    r = Rect<double>(x1, y1, x2, y2);
}

}  // namespace drel
