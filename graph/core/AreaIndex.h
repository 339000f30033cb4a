#ifndef DREL_AREAINDEX_H
#define DREL_AREAINDEX_H

// Finds the items of a picture (node centres, edge segments) whose boxes may meet a repaint
// area without looking at the others, so that a zoomed-in repaint or a scroll strip costs what it
// shows rather than what the picture holds.
//
// Items are grouped into rows by the lower y of their box and by width (in classes of powers of
// two, so that the few wide edges near a root do not widen the search among the narrow ones) and
// sorted by x within a row. A tree layout puts each level on one y, so a query is a few binary
// searches per level in view. Boxes are kept as floats rounded outwards, and a row keeps one
// largest y2 for all its boxes: the index answers a superset, and callers still apply their exact
// tests in double precision.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace drel {

class AreaIndex {
public:
    struct Box {
        double x1, y1, x2, y2;  // x1 <= x2, y1 <= y2
    };

    AreaIndex() = default;
    AreaIndex(const AreaIndex&) = delete;
    AreaIndex& operator=(const AreaIndex&) = delete;

    // Building: start(about how many), then add every box, then finish. An item is the number
    // the caller gives with its box (0, 1, ... in the order of adding without one). Items with a
    // coordinate that is not finite are answered by every query.
    void start(std::size_t expected);
    void add(const Box& box) { add(box, _size); }
    void add(const Box& box, int item);
    void finish();
    void clear();
    int size() const { return _size; }

    // The items whose boxes, grown by `grow` on every side, meet one of the areas (borders
    // included), in ascending order and each once. False, with `items` left empty, when more than
    // `limit` items would be answered: a plain walk over all items is cheaper then.
    bool query(const Box* areas, int areaCount, double grow, std::size_t limit,
               std::vector<int>& items) const;

private:
    // While building: the whole box. A row shares the lower y of its boxes; the entries keep
    // only what tells them apart, written over the building records in place.
    struct Pending {
        float y1, x1, x2, y2;
        int item;
    };
    struct Entry {
        float x1, x2;
        int item;
    };
    struct Row {
        float y;
        float maxWidth;  // the widest box of the row
        float maxY2;     // the largest y2 of the row's boxes
        std::uint32_t begin, end;
    };
    struct FreeDeleter {
        void operator()(void* p) const { std::free(p); }
    };
    // Widths within a power of two share a class: the float's exponent.
    static unsigned widthClass(float x1, float x2);
    bool reserve(std::size_t count);

    std::vector<Row> _rows;                        // by y
    std::unique_ptr<void, FreeDeleter> _memory;    // Pending while building, then Entry
    std::size_t _room = 0;                         // Pending records the memory holds
    std::size_t _count = 0;                        // records in it
    std::vector<int> _unbounded;   // items with coordinates that are not finite
    float _maxHeight = 0;
    int _size = 0;
    float _minX = 0, _minY = 0, _maxX = 0, _maxY = 0;  // of all finite boxes
    bool _first = true;
};

}  // namespace drel

#endif
