#ifndef DREL_AREAINDEX_H
#define DREL_AREAINDEX_H

// Finds the items of a picture (node centres, edge segments) whose boxes may meet a repaint
// area without looking at the others, so that a zoomed-in repaint or a scroll strip costs what it
// shows rather than what the picture holds.
//
// Items are grouped into rows by the lower y of their box and by width (in classes of powers of
// two, so that the few wide edges near a root do not widen the search among the narrow ones) and
// sorted by x within a row. A tree layout puts each level on one y, so a query is a few binary
// searches per level in view. Boxes are kept as floats rounded outwards: the index answers a superset, and
// callers still apply their exact tests in double precision.

#include <cstdint>
#include <vector>

namespace drel {

class AreaIndex {
public:
    struct Box {
        double x1, y1, x2, y2;  // x1 <= x2, y1 <= y2
    };

    // Building: start(about how many), then add every box (item 0, 1, ... in this order), then
    // finish. Items with a coordinate that is not finite are answered by every query.
    void start(std::size_t expected);
    void add(const Box& box);
    void finish();
    void clear();
    int size() const { return _size; }

    // The items whose boxes, grown by `grow` on every side, meet one of the areas (borders
    // included), in ascending order and each once. False, with `items` left empty, when more than
    // `limit` items would be answered: a plain walk over all items is cheaper then.
    bool query(const Box* areas, int areaCount, double grow, std::size_t limit,
               std::vector<int>& items) const;

private:
    struct Row {
        float y;
        float maxWidth;  // the widest box of the row
        std::uint32_t begin, end;
    };
    struct Entry {
        float y1, x1, x2, y2;
        int item;
    };
    // Widths within a power of two share a class: the float's exponent.
    static unsigned widthClass(const Entry& e);

    std::vector<Row> _rows;        // by y
    std::vector<Entry> _entries;   // row by row, by x1 within a row
    std::vector<int> _unbounded;   // items with coordinates that are not finite
    float _maxHeight = 0;
    int _size = 0;
    float _minX = 0, _minY = 0, _maxX = 0, _maxY = 0;  // of all finite boxes
    bool _first = true;
};

}  // namespace drel

#endif
