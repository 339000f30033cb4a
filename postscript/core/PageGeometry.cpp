/*
 * Converts margin texts to points and back, takes the margins off a sheet and fits a world
 * rectangle onto what is left. The margins go into pageArea, its result may pass through
 * shrinkPageArea, and pageTransform maps the world onto it. An empty rectangle stays empty all the
 * way and ends as an invalid transform.
 */
#include "PageGeometry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace drel {

int leftMargin = 43;
int rightMargin = 43;
int topMargin = 43;
int bottomMargin = 43;

int marginPoints(const char* centimetres)
{
    double cm = 1;
    if (centimetres) {
        char* end = nullptr;
        const double value = std::strtod(centimetres, &end);
        if (end != centimetres && std::isfinite(value))
            cm = value;
    }
    // "1.5" gives 42.52 + 0.5, truncated to 43. The limits are tested while the value is still a
    // double, because converting one that no int can hold is undefined.
    const double points = cm * 72 / 2.54 + 0.5;
    if (points >= marginLimit)
        return marginLimit;
    if (points <= -marginLimit)
        return -marginLimit;
    return static_cast<int>(points);
}

std::string marginText(int points)
{
    char text[32];
    std::snprintf(text, sizeof text, "%5.2f", points * 2.54 / 72);
    return text;
}

Rect<int> pageArea(const Rect<int>& paper, int left, int right, int top, int bottom)
{
    const long x1 = paper.p1().x() + static_cast<long>(left);
    const long y1 = paper.p1().y() + static_cast<long>(bottom);
    const long x2 = paper.p2().x() - static_cast<long>(right);
    const long y2 = paper.p2().y() - static_cast<long>(top);
    // Margins that meet or cross leave nothing; turning them round would print off the sheet.
    if (x2 <= x1 || y2 <= y1)
        return Rect<int>();
    return Rect<int>(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
                     static_cast<int>(y2));
}

Rect<int> shrinkPageArea(const Rect<int>& area)
{
    if (area.isEmpty())
        return Rect<int>();
    // An area (43, 43)-(549, 797) loses 12.65 and 18.85 points a side and becomes (55, 61)-(536,
    // 778).
    const double dx = area.width() * 0.025;
    const double dy = area.height() * 0.025;
    return Rect<int>(static_cast<int>(area.p1().x() + dx), static_cast<int>(area.p1().y() + dy),
                     static_cast<int>(area.p2().x() - dx), static_cast<int>(area.p2().y() - dy));
}

WorldTransform pageTransform(const Rect<double>& region, const Rect<int>& page, bool yDown)
{
    if (region.isEmpty() || page.isEmpty())
        return WorldTransform::make(Rect<double>(), page, yDown);
    // A copy, because fitAspect widens its argument in place.
    Rect<double> fitted = region;
    fitAspect(fitted, page);
    // The page's y grows upwards: a world whose y grows downwards is mirrored onto it.
    return WorldTransform::make(fitted, page, yDown);
}

}  // namespace drel
