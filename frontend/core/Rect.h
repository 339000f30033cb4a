#ifndef DREL_RECT_H
#define DREL_RECT_H

#include <utility>

#include "Point.h"

namespace drel {

// An axis-parallel rectangle, always normalised: _p1 holds the smaller x and
// y, _p2 the larger ones. It is empty when it has no width or no height.
template <class T>
class RectItem : public GeometricItem {
public:
    const Point<T>& p1() const { return _p1; }
    const Point<T>& p2() const { return _p2; }
    T width() const { return _p2.x() - _p1.x(); }
    T height() const { return _p2.y() - _p1.y(); }

    // Replaces both corners as the two-point constructor does.
    void setCorners(const Point<T>& a, const Point<T>& b)
    {
        _p1 = a;
        _p2 = b;
        normalise();
        _empty = _p1.x() == _p2.x() || _p1.y() == _p2.y();
    }

    // The two rectangles overlap only when they share an area; sharing an
    // edge is not enough.
    bool overlaps(const RectItem& b) const
    {
        return _p1.x() < b._p2.x() && _p2.x() > b._p1.x() && _p1.y() < b._p2.y()
               && _p2.y() > b._p1.y();
    }

    bool contains(const RectItem& other) const
    {
        return _p1.x() <= other._p1.x() && _p1.y() <= other._p1.y()
               && other._p2.x() <= _p2.x() && other._p2.y() <= _p2.y();
    }

    void translate(T dx, T dy)
    {
        _p1.set(_p1.x() + dx, _p1.y() + dy);
        _p2.set(_p2.x() + dx, _p2.y() + dy);
    }

    bool operator==(const RectItem& o) const
    {
        return _empty == o._empty && _p1.x() == o._p1.x() && _p1.y() == o._p1.y()
               && _p2.x() == o._p2.x() && _p2.y() == o._p2.y();
    }
    bool operator!=(const RectItem& o) const { return !(*this == o); }

protected:
    RectItem() = default;
    RectItem(const Point<T>& a, const Point<T>& b) : RectItem() { setCorners(a, b); }
    RectItem(const RectItem& o)
        : GeometricItem(o), _p1(o._p1), _p2(o._p2)
    {
    }
    // Assigning an empty rectangle keeps what the target holds; code that
    // wants an empty rectangle builds a new one.
    RectItem& operator=(const RectItem& o)
    {
        if (this == &o || o._empty)
            return *this;
        _p1 = o._p1;
        _p2 = o._p2;
        _empty = false;
        normalise();
        return *this;
    }

    void normalise()
    {
        T x1 = _p1.x(), y1 = _p1.y(), x2 = _p2.x(), y2 = _p2.y();
        if (x2 < x1)
            std::swap(x1, x2);
        if (y2 < y1)
            std::swap(y1, y2);
        _p1.set(x1, y1);
        _p2.set(x2, y2);
    }

    // By value: rectangles are made by the million in a repaint, and two allocations each
    // would cost more than the drawing.
    Point<T> _p1;
    Point<T> _p2;
};

template <class T>
class Rect : public RectItem<T> {
public:
    Rect() = default;
    Rect(const Point<T>& a, const Point<T>& b) : RectItem<T>(a, b) {}
    Rect(T x1, T y1, T x2, T y2) : RectItem<T>(Point<T>(x1, y1), Point<T>(x2, y2)) {}
    Rect(const Rect& o) = default;
    Rect& operator=(const Rect& o)
    {
        RectItem<T>::operator=(o);
        return *this;
    }

    // The common part of two overlapping rectangles, else an empty rectangle.
    Rect intersect(const Rect& b) const
    {
        if (!this->overlaps(b))
            return Rect();
        const Rect& a = *this;
        return Rect(Point<T>(a.p1().x() > b.p1().x() ? a.p1().x() : b.p1().x(),
                             a.p1().y() > b.p1().y() ? a.p1().y() : b.p1().y()),
                    Point<T>(a.p2().x() < b.p2().x() ? a.p2().x() : b.p2().x(),
                             a.p2().y() < b.p2().y() ? a.p2().y() : b.p2().y()));
    }

    void print() const override;
};

extern template class Rect<int>;
extern template class Rect<double>;

}  // namespace drel

#endif
