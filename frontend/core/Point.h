#ifndef DREL_POINT_H
#define DREL_POINT_H

#include "GeometricItem.h"

namespace drel {

template <class T>
class PointItem : public GeometricItem {
public:
    T x() const { return _x; }
    T y() const { return _y; }
    void set(T x, T y)
    {
        _x = x;
        _y = y;
        _empty = false;
    }

protected:
    PointItem() = default;
    PointItem(T x, T y) : GeometricItem(false), _x(x), _y(y) {}
    PointItem(const PointItem&) = default;
    PointItem& operator=(const PointItem&) = default;

    T _x = 0;
    T _y = 0;
};

// T is int for window pixels and double for world coordinates.
template <class T>
class Point : public PointItem<T> {
public:
    Point() = default;
    Point(T x, T y) : PointItem<T>(x, y) {}
    Point(const Point& other) = default;
    // Taking over another point's coordinates always makes this one a real point.
    Point& operator=(const Point& other)
    {
        this->set(other._x, other._y);
        return *this;
    }
    void print() const override;
};

extern template class Point<int>;
extern template class Point<double>;

}  // namespace drel

#endif
