#include "NearestGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace drel {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

bool finite(const NearestGrid::Point& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

long long clampIndex(double v, long long count)
{
    if (!(v >= 0))  // also a position that is not a number
        return 0;
    if (v >= static_cast<double>(count - 1))
        return count - 1;
    return static_cast<long long>(v);
}

// Distance from v to the interval [lo, hi]; 0 inside.
double outside(double v, double lo, double hi)
{
    return v < lo ? lo - v : (v > hi ? v - hi : 0.0);
}

}  // namespace

void NearestGrid::Best::offer(const Point& p, double x, double y)
{
    const double dx = p.x - x, dy = p.y - y;
    double d = dx * dx + dy * dy;
    if (std::isnan(d))
        d = infinity;
    if (number < 0 || d < distance || (d == distance && p.number < number)) {
        distance = d;
        number = p.number;
    }
}

void NearestGrid::clear()
{
    _columns = _rows = 0;
    _cellStart.clear();
    _cellPoints.clear();
    _odd.clear();
}

void NearestGrid::build(std::vector<Point> points)
{
    clear();
    auto firstOdd = std::partition(points.begin(), points.end(), finite);
    _odd.assign(firstOdd, points.end());
    points.erase(firstOdd, points.end());
    if (points.empty())
        return;

    _x0 = _x1 = points.front().x;
    _y0 = _y1 = points.front().y;
    for (const Point& p : points) {
        _x0 = std::min(_x0, p.x);
        _x1 = std::max(_x1, p.x);
        _y0 = std::min(_y0, p.y);
        _y1 = std::max(_y1, p.y);
    }
    const double n = static_cast<double>(points.size());
    const double w = _x1 - _x0, h = _y1 - _y0;
    // About one point per cell; the floors keep a flat box from getting more columns (or rows)
    // than points.
    _side = std::max({std::sqrt(w * h / n), w / n, h / n});
    if (!(_side > 0) || !std::isfinite(_side))
        _side = 1;
    _columns = std::min(static_cast<long long>(w / _side) + 1, static_cast<long long>(n) + 1);
    _rows = std::min(static_cast<long long>(h / _side) + 1, static_cast<long long>(n) + 1);

    // Counting sort by cell.
    const long long cells = _columns * _rows;
    std::vector<int> cellOf(points.size());
    _cellStart.assign(static_cast<std::size_t>(cells) + 1, 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const long long c = clampIndex((points[i].x - _x0) / _side, _columns);
        const long long r = clampIndex((points[i].y - _y0) / _side, _rows);
        cellOf[i] = static_cast<int>(r * _columns + c);
        ++_cellStart[static_cast<std::size_t>(cellOf[i]) + 1];
    }
    for (long long c = 0; c < cells; ++c)
        _cellStart[static_cast<std::size_t>(c) + 1] += _cellStart[static_cast<std::size_t>(c)];
    _cellPoints.resize(points.size());
    std::vector<int> next(_cellStart.begin(), _cellStart.end() - 1);
    for (std::size_t i = 0; i < points.size(); ++i)
        _cellPoints[static_cast<std::size_t>(next[static_cast<std::size_t>(cellOf[i])]++)] =
            points[i];
}

void NearestGrid::scanCell(long long cell, double x, double y, Best& best) const
{
    const int end = _cellStart[static_cast<std::size_t>(cell) + 1];
    for (int i = _cellStart[static_cast<std::size_t>(cell)]; i < end; ++i)
        best.offer(_cellPoints[static_cast<std::size_t>(i)], x, y);
}

int NearestGrid::nearest(double x, double y) const
{
    Best best;
    for (const Point& p : _odd)
        best.offer(p, x, y);
    if (_cellPoints.empty())
        return best.number;

    const long long cx = clampIndex((x - _x0) / _side, _columns);
    const long long cy = clampIndex((y - _y0) / _side, _rows);
    // A query beyond the box is at least this far from every point in the direction it lies.
    const double outX = outside(x, _x0, _x1), outY = outside(y, _y0, _y1);
    // Cells are assigned with a rounded division; a point may sit a hair outside its cell.
    const double slack = _side * 1e-9;

    for (long long r = 0;; ++r) {
        const long long left = cx - r, right = cx + r, bottom = cy - r, top = cy + r;
        const long long c0 = std::max(left, 0LL), c1 = std::min(right, _columns - 1);
        if (bottom >= 0)
            for (long long c = c0; c <= c1; ++c)
                scanCell(bottom * _columns + c, x, y, best);
        if (r > 0 && top < _rows)
            for (long long c = c0; c <= c1; ++c)
                scanCell(top * _columns + c, x, y, best);
        const long long r0 = std::max(bottom + 1, 0LL), r1 = std::min(top - 1, _rows - 1);
        if (r > 0 && left >= 0)
            for (long long row = r0; row <= r1; ++row)
                scanCell(row * _columns + left, x, y, best);
        if (r > 0 && right < _columns)
            for (long long row = r0; row <= r1; ++row)
                scanCell(row * _columns + right, x, y, best);

        // The cells not visited yet lie beyond one of the sides of the visited block; the
        // nearest of them is at least as far as the nearest part of the box beyond that side.
        double bound = infinity;
        auto beyond = [&](double along, double across) {
            along = std::max(along - slack, 0.0);
            bound = std::min(bound, along * along + across * across);
        };
        if (left > 0)
            beyond(x - (_x0 + static_cast<double>(left) * _side), outY);
        if (right < _columns - 1)
            beyond(_x0 + static_cast<double>(right + 1) * _side - x, outY);
        if (bottom > 0)
            beyond(y - (_y0 + static_cast<double>(bottom) * _side), outX);
        if (top < _rows - 1)
            beyond(_y0 + static_cast<double>(top + 1) * _side - y, outX);
        if (bound == infinity || (best.number >= 0 && bound > best.distance))
            break;
    }
    return best.number;
}

}  // namespace drel
