#ifndef DREL_LINE_H
#define DREL_LINE_H

#include "Rect.h"

namespace drel {

template <class T>
class LineItem;

// Only world lines exist; pixels are never clipped as lines.
template <>
class LineItem<double> : public GeometricItem {
public:
    const Point<double>& p1() const { return _p1; }
    const Point<double>& p2() const { return _p2; }

protected:
    LineItem() = default;
    LineItem(const Point<double>& a, const Point<double>& b) : LineItem()
    {
        setEnds(a, b);
        _empty = false;
    }
    LineItem(const LineItem& o)
        : GeometricItem(o), _p1(o._p1), _p2(o._p2)
    {
    }
    LineItem& operator=(const LineItem& o)
    {
        if (this != &o) {
            _p1 = o._p1;
            _p2 = o._p2;
            _p1.setEmpty(o._p1.isEmpty());
            _p2.setEmpty(o._p2.isEmpty());
            _empty = o._empty;
        }
        return *this;
    }

    // The end with the smaller x always comes first.
    void setEnds(Point<double> a, Point<double> b)
    {
        if (b.x() < a.x()) {
            _p1 = b;
            _p2 = a;
        } else {
            _p1 = a;
            _p2 = b;
        }
    }

    // By value, as a rectangle's corners: no allocation per line clipped.
    Point<double> _p1;
    Point<double> _p2;
};

template <class T>
class Line;

template <>
class Line<double> : public LineItem<double> {
public:
    Line() = default;
    Line(const Point<double>& a, const Point<double>& b) : LineItem<double>(a, b) {}
    Line(double x1, double y1, double x2, double y2)
        : LineItem<double>(Point<double>(x1, y1), Point<double>(x2, y2))
    {
    }
    Line(const Line&) = default;
    Line& operator=(const Line&) = default;

    // The part of the segment inside r (normalised), or an empty line when the
    // segment's bounding box misses r. A segment that passes outside a corner
    // of r while its bounding box meets r is not detected and comes back
    // unclipped there.
    Line clip(const Rect<double>& r) const;

    void print() const override;
};

}  // namespace drel

#endif
