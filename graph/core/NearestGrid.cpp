/*
 * Finds the point nearest to a position by sorting point numbers into a grid of square cells and
 * searching the cells in growing rings around the query. start notes the records, and step carries
 * the build through Collect, Count and Place to Ready, in pieces if the budget is small. Only
 * numbers are sorted; queries read the coordinates from the records again, so these must stay in
 * place and unchanged while the grid is in use.
 */
#include "NearestGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace drel {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// The range is checked before the cast, because converting a double that long long cannot hold is
// undefined. With 5 cells, -2 gives 0, 2.9 gives 2 and 7.3 gives 4.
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

void NearestGrid::Best::offer(int candidate, double px, double py, double x, double y)
{
    const double dx = px - x, dy = py - y;
    double d = dx * dx + dy * dy;
    // A point whose distance is not a number can still be the answer, but loses to one at a finite
    // distance.
    if (std::isnan(d))
        d = infinity;
    // Ties go to the lower number, so the result does not depend on the order in which cells are
    // visited. Distances stay squared throughout.
    if (number < 0 || d < distance || (d == distance && candidate < number)) {
        distance = d;
        number = candidate;
    }
}

double NearestGrid::xOf(int i) const
{
    double v;
    // Copying the bytes works even where the offset is not aligned for a double.
    std::memcpy(&v, record(i) + _records.xOffset, sizeof v);
    return v;
}

double NearestGrid::yOf(int i) const
{
    double v;
    std::memcpy(&v, record(i) + _records.yOffset, sizeof v);
    return v;
}

void NearestGrid::offer(int i, double x, double y, Best& best) const
{
    best.offer(i, xOf(i), yOf(i), x, y);
}

void NearestGrid::clear()
{
    _records = Records();
    _phase = Phase::Ready;
    _next = 0;
    _finite = 0;
    _columns = _rows = 0;
    _numbers.clear();
    _cellStart.clear();
    _cellFill.clear();
    _cells.clear();
}

void NearestGrid::start(const Records& records)
{
    _records = records;
    _phase = Phase::Collect;
    _next = 0;
    _numbers.clear();
    _numbers.reserve(static_cast<std::size_t>(std::max(records.count, 0)));
    _anyOdd = false;
    // The box starts inside out, so the first finite point sets all four sides.
    _x0 = _y0 = infinity;
    _x1 = _y1 = -infinity;
    _columns = _rows = 0;
}

void NearestGrid::build(const Records& records)
{
    start(records);
    while (!step(static_cast<std::size_t>(-1))) {
    }
}

void NearestGrid::layOutCells()
{
    const double n = static_cast<double>(_finite);
    // About four points per cell; the floors keep a flat box from getting more columns (or
    // rows) than that.
    const double cells = std::max(n / 4, 1.0);
    const double w = _x1 - _x0, h = _y1 - _y0;
    // 100 points in a 10 by 10 box give 25 cells and a side of sqrt(100 / 25) = 2, hence 6 by 6
    // cells. In a 100 by 0 box the root is 0 and 100 / 25 = 4 takes over, hence 26 by 1.
    _side = std::max({std::sqrt(w * h / cells), w / cells, h / cells});
    // Points all at one place give a side of 0; 1 avoids dividing by it and leaves a single cell.
    if (!(_side > 0) || !std::isfinite(_side))
        _side = 1;
    const long long most = static_cast<long long>(cells) + 1;
    _columns = std::min(static_cast<long long>(w / _side) + 1, most);
    _rows = std::min(static_cast<long long>(h / _side) + 1, most);
    // The extra slot lets each cell c be read as the range from _cellStart[c] up to _cellStart[c +
    // 1].
    _cellStart.assign(static_cast<std::size_t>(_columns * _rows) + 1, 0);
}

long long NearestGrid::cellOf(int i) const
{
    return clampIndex((yOf(i) - _y0) / _side, _rows) * _columns +
           clampIndex((xOf(i) - _x0) / _side, _columns);
}

// Returns true once the grid is Ready; false means call again, and _phase and _next tell where to
// go on. The partition and the running sum over the cells are not split, so a call may run past
// its budget.
bool NearestGrid::step(std::size_t budget)
{
    std::size_t done = 0;
    if (_phase == Phase::Collect) {
        for (; _next < _records.count && done < budget; ++_next, ++done) {
            if (_records.present && !_records.present(record(_next)))
                continue;
            const double x = xOf(_next), y = yOf(_next);
            // Points without a finite place are kept as well, since nearest offers them
            // separately.
            _numbers.push_back(_next);
            if (!std::isfinite(x) || !std::isfinite(y)) {
                _anyOdd = true;
                continue;
            }
            _x0 = std::min(_x0, x);
            _x1 = std::max(_x1, x);
            _y0 = std::min(_y0, y);
            _y1 = std::max(_y1, y);
        }
        if (_next < _records.count)
            return false;
        // Points without a place go to the end.
        _finite = _numbers.size();
        if (_anyOdd)
            _finite = static_cast<std::size_t>(
                std::partition(_numbers.begin(), _numbers.end(),
                               [this](int i) { return std::isfinite(xOf(i)) && std::isfinite(yOf(i)); }) -
                _numbers.begin());
        if (_finite == 0) {
            _phase = Phase::Ready;
            return true;
        }
        layOutCells();
        _phase = Phase::Count;
        _next = 0;
    }
    if (_phase == Phase::Count) {
        if (_next == 0)
            _cells.resize(_finite);
        for (; static_cast<std::size_t>(_next) < _finite && done < budget; ++_next, ++done) {
            const std::size_t at = static_cast<std::size_t>(_next);
            _cells[at] = static_cast<int>(cellOf(_numbers[at]));
            // Counting one slot ahead makes the running sum below yield starts: counts 2, 0, 3 are
            // stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
            ++_cellStart[static_cast<std::size_t>(_cells[at]) + 1];
        }
        if (static_cast<std::size_t>(_next) < _finite)
            return false;
        const std::size_t cells = _cellStart.size() - 1;
        for (std::size_t c = 0; c < cells; ++c)
            _cellStart[c + 1] += _cellStart[c];
        _cellFill.assign(_cellStart.begin(), _cellStart.end() - 1);
        done += cells;
        _phase = Phase::Place;
        _next = 0;
    }
    if (_phase == Phase::Place) {
        // In place: every number is swapped straight into the part of its cell that is still
        // open, so the cells before the current one are complete. Its cell goes with it, so the
        // points themselves are not looked at again.
        const std::size_t cells = _cellStart.size() - 1;
        for (; static_cast<std::size_t>(_next) < cells; ++_next) {
            const std::size_t cell = static_cast<std::size_t>(_next);
            // A reference into _cellFill, so the progress within a cell survives an early return.
            int& fill = _cellFill[cell];
            const int end = _cellStart[cell + 1];
            while (fill < end) {
                if (done++ >= budget)
                    return false;
                const std::size_t at = static_cast<std::size_t>(fill);
                const std::size_t c = static_cast<std::size_t>(_cells[at]);
                if (c == cell) {
                    ++fill;
                } else {
                    // Each swap brings one number into its final cell, so the loop must end. What
                    // comes back in exchange is examined next, as fill has not moved.
                    const std::size_t to = static_cast<std::size_t>(_cellFill[c]++);
                    std::swap(_numbers[at], _numbers[to]);
                    std::swap(_cells[at], _cells[to]);
                }
            }
            ++done;
        }
        _cells.clear();
        _cellFill.clear();
        _phase = Phase::Ready;
    }
    return true;
}

void NearestGrid::scanCell(long long cell, double x, double y, Best& best) const
{
    const int end = _cellStart[static_cast<std::size_t>(cell) + 1];
    for (int i = _cellStart[static_cast<std::size_t>(cell)]; i < end; ++i)
        offer(_numbers[static_cast<std::size_t>(i)], x, y, best);
}

int NearestGrid::nearest(double x, double y) const
{
    Best best;
    // During the build _numbers may be incomplete or half sorted, so every present record is
    // compared instead.
    if (_phase != Phase::Ready) {
        for (int i = 0; i < _records.count; ++i)
            if (!_records.present || _records.present(record(i)))
                offer(i, x, y, best);
        return best.number;
    }
    for (std::size_t i = _finite; i < _numbers.size(); ++i)
        offer(_numbers[i], x, y, best);
    if (_finite == 0)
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
        // The bottom and top rows of the ring include its corners, and the side columns below
        // leave them out. The tests for r > 0 keep the single cell of ring 0 from being scanned
        // again.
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
        // along is the distance to the edge of the visited block, across the distance by which the
        // query misses the box in the other direction. With _x0 = 0, side 2, x = 5 and left = 1,
        // unvisited points on the left are at least 5 - 2 = 3 away; with outY = 4 the squared
        // bound is 9 + 16 = 25.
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
        // An infinite bound means that the block covers the whole grid. On an equal bound the
        // search goes on, since a point not yet visited may tie and have a lower number.
        if (bound == infinity || (best.number >= 0 && bound > best.distance))
            break;
    }
    return best.number;
}

}  // namespace drel
