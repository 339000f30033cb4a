/*
 * Turns boxes into float records, sorts them into rows and answers area queries by binary search,
 * first over the rows and then within each row. start, add and finish must run in that order
 * before query, because one memory block holds Pending records while building and Entry records
 * afterwards.
 */
#include "AreaIndex.h"

#include "frontend/core/LargeMemory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace drel {

namespace {

// The cast may land above v; one float further down restores f <= v, so a stored box does not
// shrink. up does the same for the other side.
float down(double v)
{
    float f = static_cast<float>(v);
    if (static_cast<double>(f) > v)
        f = std::nextafter(f, -std::numeric_limits<float>::infinity());
    return f;
}

float up(double v)
{
    float f = static_cast<float>(v);
    if (static_cast<double>(f) < v)
        f = std::nextafter(f, std::numeric_limits<float>::infinity());
    return f;
}

}  // namespace

unsigned AreaIndex::widthClass(float x1, float x2)
{
    // Widths 5 and 7 both lie in [4, 8) and share a class, while 8 starts the next.
    const float width = x2 - x1;
    std::uint32_t bits;
    std::memcpy(&bits, &width, sizeof bits);
    return bits >> 23;  // widths are never negative
}

void AreaIndex::clear()
{
    // Swapping with an empty vector gives the storage back, which clearing the vector would not.
    std::vector<Row>().swap(_rows);
    _memory.reset();
    _room = 0;
    _count = 0;
    std::vector<int>().swap(_unbounded);
    _maxHeight = 0;
    _size = 0;
}

bool AreaIndex::reserve(std::size_t count)
{
    if (count <= _room)
        return true;
    // A failed allocation leaves the old block and its records as they were.
    void* grown = allocate_large(count * sizeof(Pending));
    if (!grown)
        return false;
    if (_count)
        std::memcpy(grown, _memory.get(), _count * sizeof(Pending));
    _memory.reset(grown);
    _room = count;
    return true;
}

void AreaIndex::start(std::size_t expected)
{
    clear();
    // Room for at least one record lets add grow by doubling; twice 0 would stay 0.
    if (!reserve(std::max<std::size_t>(expected, 1)))
        throw std::bad_alloc();
    _first = true;
}

void AreaIndex::add(const Box& b, int item)
{
    // Unbounded items count too, so the default item numbers follow the order of adding.
    ++_size;
    if (!std::isfinite(b.x1) || !std::isfinite(b.y1) || !std::isfinite(b.x2)
        || !std::isfinite(b.y2)) {
        _unbounded.push_back(item);
        return;
    }
    const Pending e{down(b.y1), down(b.x1), up(b.x2), up(b.y2), item};
    if (_first) {
        _minX = e.x1, _minY = e.y1, _maxX = e.x2, _maxY = e.y2;
        _first = false;
    }
    _minX = std::min(_minX, e.x1);
    _minY = std::min(_minY, e.y1);
    _maxX = std::max(_maxX, e.x2);
    _maxY = std::max(_maxY, e.y2);
    _maxHeight = std::max(_maxHeight, e.y2 - e.y1);
    if (_count == _room && !reserve(2 * _room))
        throw std::bad_alloc();
    new (static_cast<Pending*>(_memory.get()) + _count++) Pending(e);
}

void AreaIndex::finish()
{
    Pending* pending = static_cast<Pending*>(_memory.get());
    std::sort(pending, pending + _count, [](const Pending& a, const Pending& b) {
        if (a.y1 != b.y1)
            return a.y1 < b.y1;
        const unsigned ca = widthClass(a.x1, a.x2), cb = widthClass(b.x1, b.x2);
        if (ca != cb)
            return ca < cb;
        return a.x1 < b.x1;
    });
    // Entry i is written at or before the place of record i, so every record is read before
    // an entry covers it.
    static_assert(sizeof(Entry) <= sizeof(Pending), "entries are written over the records");
    char* bytes = static_cast<char*>(_memory.get());
    unsigned rowClass = 0;
    for (std::size_t i = 0; i < _count; ++i) {
        const Pending e = pending[i];
        const unsigned c = widthClass(e.x1, e.x2);
        // Boxes at one y but of different width classes get separate rows: widths 5, 7 and 40 at
        // the same y make two.
        if (_rows.empty() || _rows.back().y != e.y1 || rowClass != c) {
            const auto at = static_cast<std::uint32_t>(i);
            _rows.push_back(Row{e.y1, 0, e.y2, at, at});
            rowClass = c;
        }
        Row& row = _rows.back();
        row.maxWidth = std::max(row.maxWidth, e.x2 - e.x1);
        row.maxY2 = std::max(row.maxY2, e.y2);
        ++row.end;
        new (bytes + i * sizeof(Entry)) Entry{e.x1, e.x2, e.item};
    }
    // Only the entries stay.
    if (void* shrunk = std::realloc(_memory.get(), std::max<std::size_t>(_count, 1) * sizeof(Entry))) {
        // After a successful realloc the old pointer is no longer valid, so it is released and not
        // freed again. If realloc fails, the old block stays and still holds the entries.
        _memory.release();
        _memory.reset(shrunk);
    }
    _room = 0;
    _rows.shrink_to_fit();
    // Float differences may round down; a little more reach keeps the answer a superset.
    _maxHeight = up(_maxHeight * (1 + 1e-6));
    for (Row& row : _rows)
        row.maxWidth = up(row.maxWidth * (1 + 1e-6));
}

bool AreaIndex::query(const Box* areas, int areaCount, double grow, std::size_t limit,
                      std::vector<int>& items) const
{
    items.clear();
    if (_unbounded.size() > limit)
        return false;
    items = _unbounded;
    const Entry* entries = static_cast<const Entry*>(_memory.get());
    for (int a = 0; a < areaCount; ++a) {
        const double x1 = areas[a].x1 - grow, y1 = areas[a].y1 - grow;
        const double x2 = areas[a].x2 + grow, y2 = areas[a].y2 + grow;
        // An area around all finite boxes would answer all _count of them, already over the limit,
        // so the search is spared.
        if (x1 <= _minX && y1 <= _minY && x2 >= _maxX && y2 >= _maxY && _count > limit) {
            items.clear();
            return false;
        }
        // A box starting below y1 - _maxHeight cannot reach y1. With y1 = 10, y2 = 20 and a
        // largest height of 2, only rows with y from 8 to 20 are visited.
        auto row = std::lower_bound(_rows.begin(), _rows.end(), y1 - _maxHeight,
                                    [](const Row& r, double y) { return r.y < y; });
        for (; row != _rows.end() && row->y <= y2; ++row) {
            if (row->maxY2 < y1)
                continue;
            const Entry* begin = entries + row->begin;
            const Entry* end = entries + row->end;
            // The same reach works along x: with x1 = 100 and a widest box of 3 the scan starts at
            // 97, and each entry's own x2 then decides.
            const Entry* e = std::lower_bound(begin, end, x1 - row->maxWidth,
                                              [](const Entry& en, double x) { return en.x1 < x; });
            for (; e != end && e->x1 <= x2; ++e)
                if (e->x2 >= x1)
                    items.push_back(e->item);
            if (items.size() > limit) {
                items.clear();
                return false;
            }
        }
    }
    std::sort(items.begin(), items.end());
    // A box that meets several areas was added once for each; the sort has put the copies side by
    // side.
    if (areaCount > 1 || !_unbounded.empty())
        items.erase(std::unique(items.begin(), items.end()), items.end());
    return true;
}

}  // namespace drel
