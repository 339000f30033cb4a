/*
 * Prints points, rectangles and lines, and cuts a world line down to a rectangle. Clipping first
 * settles lines wholly inside or clearly beside the rectangle, then moves the ends of a copy onto
 * the edges they cross. It computes along the axis in which the line is longer, so the slope stays
 * between -1 and 1, and it relies on line and rectangle both being normalised.
 */
#include <cmath>

#include "Line.h"
#include "TextOutput.h"

namespace drel {

template <class T>
void Point<T>::print() const
{
    if (this->isEmpty())
        printf("This Point is empty!\n");
    else
        printf("x: %f y: %f\n", static_cast<double>(this->_x), static_cast<double>(this->_y));
}

template <class T>
void Rect<T>::print() const
{
    if (this->isEmpty()) {
        printf("This Rect is empty!\n");
        return;
    }
    printf("The two max points of the Rect are:\n");
    this->p1().print();
    this->p2().print();
}

void Line<double>::print() const
{
    if (isEmpty()) {
        printf("This Line is empty!\n");
        return;
    }
    printf("The two end points of the Line are:\n");
    p1().print();
    p2().print();
}

// The headers declare these extern, so another T would need its own line here to get print().
template class Point<int>;
template class Point<double>;
template class Rect<int>;
template class Rect<double>;

namespace {

inline bool inside(const Point<double>& p, const Rect<double>& r)
{
    return r.p1().x() <= p.x() && p.x() <= r.p2().x() && r.p1().y() <= p.y()
           && p.y() <= r.p2().y();
}

}  // namespace

Line<double> Line<double>::clip(const Rect<double>& r) const
{
    const Point<double>& a = p1();
    const Point<double>& b = p2();
    if (inside(a, r) && inside(b, r))
        return *this;

    const double rx1 = r.p1().x(), ry1 = r.p1().y(), rx2 = r.p2().x(), ry2 = r.p2().y();
    const double minY = a.y() < b.y() ? a.y() : b.y();
    const double maxY = a.y() < b.y() ? b.y() : a.y();
    // The ends are ordered by x, so only y needs a minimum and maximum. A line of zero length has
    // returned by now, so dx and dy are never both zero below.
    if (b.x() < rx1 || rx2 < a.x() || ry2 < minY || maxY < ry1)
        return Line<double>();

    Line<double> s(a, b);
    // Every replaced end point keeps the result ordered by x.
    auto setS1 = [&s](double x, double y) { s.setEnds(Point<double>(x, y), s._p2); };
    auto setS2 = [&s](double x, double y) { s.setEnds(s._p1, Point<double>(x, y)); };
    auto s1 = [&s]() -> const Point<double>& { return s._p1; };
    auto s2 = [&s]() -> const Point<double>& { return s._p2; };

    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    if (std::fabs(dy) <= std::fabs(dx)) {
        // From (0,0) to (10,5) with r from (2,0) to (8,3), m is 0.5 and c is 0: the x cuts give
        // (2,1) and (8,4), then ry2 moves the second end to (6,3).
        const double m = dy / dx;
        const double c = a.y() - m * a.x();
        if (s1().x() < rx1)
            setS1(rx1, m * rx1 + c);
        if (rx2 < s2().x())
            setS2(rx2, m * rx2 + c);
        // A level line has m 0, but its y already lies within r, so no division by m is reached.
        if (s2().y() < s1().y()) {
            if (ry2 < s1().y())
                setS1((ry2 - c) / m, ry2);
            if (s2().y() < ry1)
                setS2((ry1 - c) / m, ry1);
        } else {
            if (s1().y() < ry1)
                setS1((ry1 - c) / m, ry1);
            if (ry2 < s2().y())
                setS2((ry2 - c) / m, ry2);
        }
    } else {
        const double m = dx / dy;
        const double c = a.x() - m * a.y();
        if (s1().y() <= s2().y()) {
            if (s1().y() < ry1)
                setS1(m * ry1 + c, ry1);
            if (ry2 < s2().y())
                setS2(m * ry2 + c, ry2);
        } else {
            if (ry2 < s1().y())
                setS1(m * ry2 + c, ry2);
            if (s2().y() < ry1)
                setS2(m * ry1 + c, ry1);
        }
        if (s1().x() < rx1)
            setS1(rx1, (rx1 - c) / m);
        if (rx2 < s2().x())
            setS2(rx2, (rx2 - c) / m);
    }
    s._empty = false;
    return s;
}

}  // namespace drel
