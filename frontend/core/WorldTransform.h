#ifndef DREL_WORLDTRANSFORM_H
#define DREL_WORLDTRANSFORM_H

#include <cmath>

#include "Rect.h"

namespace drel {

// Pixel values beyond this are far outside any window; keeping them there
// leaves room for sums of two of them in an int.
constexpr double pixelLimit = 1e9;

// Halves away from zero: v + 0.5 truncated for v >= 0, v - 0.5 truncated below.
// Values past pixelLimit (deep zoom, far-away objects) stop at it.
inline int roundAway(double v, double rounding = 0.5)
{
    if (std::isnan(v))
        return 0;
    v = v >= 0 ? v + rounding : v - rounding;
    if (v >= pixelLimit)
        return static_cast<int>(pixelLimit);
    if (v <= -pixelLimit)
        return -static_cast<int>(pixelLimit);
    return static_cast<int>(v);
}

// World coordinates (doubles) to pixels: pixel = round(s * x + o).
struct WorldTransform {
    double sx = 0;
    double sy = 0;
    double ox = 0;
    double oy = 0;
    bool yUp = false;
    bool invalid = true;
    double inverseRounding = 0.0;
    double rounding = 0.5;

    // Maps the world rectangle r onto the pixel rectangle d; with yUp the
    // lower edge of r lands on the bottom row of d. Invalid (all zero) when
    // either rectangle is empty.
    static WorldTransform make(const Rect<double>& r, const Rect<int>& d, bool yUp);

    int x(double wx) const { return roundAway(sx * wx + ox, rounding); }
    int y(double wy) const { return roundAway(sy * wy + oy, rounding); }
    int length(double l) const { return roundAway(sx * l, rounding); }

    // Pixels back to the world, without rounding. An invalid transform maps
    // everything to 0.
    double worldX(double px) const;
    double worldY(double py) const;
};

// Widens r symmetrically in x or in y to the aspect ratio of the pixel
// rectangle d, whose extents count as corner differences. An empty r or d
// leaves r as it is.
void fitAspect(Rect<double>& r, const Rect<int>& d);

}  // namespace drel

#endif
