#include "AreaIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace drel {

namespace {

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

void AreaIndex::clear()
{
    std::vector<Row>().swap(_rows);
    std::vector<Entry>().swap(_entries);
    std::vector<int>().swap(_unbounded);
    _maxHeight = 0;
    _size = 0;
}

void AreaIndex::build(const std::vector<Box>& boxes)
{
    clear();
    _size = static_cast<int>(boxes.size());
    struct Keyed {
        float y1;
        Entry entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(boxes.size());
    bool first = true;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        if (!std::isfinite(b.x1) || !std::isfinite(b.y1) || !std::isfinite(b.x2)
            || !std::isfinite(b.y2)) {
            _unbounded.push_back(static_cast<int>(i));
            continue;
        }
        const Keyed k{down(b.y1), Entry{down(b.x1), up(b.x2), up(b.y2), static_cast<int>(i)}};
        if (first) {
            _minX = k.entry.x1, _minY = k.y1, _maxX = k.entry.x2, _maxY = k.entry.y2;
            first = false;
        }
        _minX = std::min(_minX, k.entry.x1);
        _minY = std::min(_minY, k.y1);
        _maxX = std::max(_maxX, k.entry.x2);
        _maxY = std::max(_maxY, k.entry.y2);
        _maxHeight = std::max(_maxHeight, k.entry.y2 - k.y1);
        keyed.push_back(k);
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.y1 < b.y1 || (a.y1 == b.y1 && a.entry.x1 < b.entry.x1);
    });
    _entries.reserve(keyed.size());
    for (const Keyed& k : keyed) {
        if (_rows.empty() || _rows.back().y != k.y1) {
            const auto at = static_cast<std::uint32_t>(_entries.size());
            _rows.push_back(Row{k.y1, 0, at, at});
        }
        Row& row = _rows.back();
        row.maxWidth = std::max(row.maxWidth, k.entry.x2 - k.entry.x1);
        ++row.end;
        _entries.push_back(k.entry);
    }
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
    for (int a = 0; a < areaCount; ++a) {
        const double x1 = areas[a].x1 - grow, y1 = areas[a].y1 - grow;
        const double x2 = areas[a].x2 + grow, y2 = areas[a].y2 + grow;
        if (x1 <= _minX && y1 <= _minY && x2 >= _maxX && y2 >= _maxY
            && _entries.size() > limit) {
            items.clear();
            return false;
        }
        auto row = std::lower_bound(_rows.begin(), _rows.end(), y1 - _maxHeight,
                                    [](const Row& r, double y) { return r.y < y; });
        for (; row != _rows.end() && row->y <= y2; ++row) {
            const auto begin = _entries.begin() + row->begin, end = _entries.begin() + row->end;
            auto e = std::lower_bound(begin, end, x1 - row->maxWidth,
                                      [](const Entry& en, double x) { return en.x1 < x; });
            for (; e != end && e->x1 <= x2; ++e)
                if (e->x2 >= x1 && e->y2 >= y1)
                    items.push_back(e->item);
            if (items.size() > limit) {
                items.clear();
                return false;
            }
        }
    }
    std::sort(items.begin(), items.end());
    if (areaCount > 1 || !_unbounded.empty())
        items.erase(std::unique(items.begin(), items.end()), items.end());
    return true;
}

}  // namespace drel
