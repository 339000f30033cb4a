#ifndef DREL_NEARESTGRID_H
#define DREL_NEARESTGRID_H

#include <cstddef>
#include <vector>

namespace drel {

// The numbered point nearest to a position, without looking at every point: the points are
// sorted into a grid of square cells over their bounding box (a few points per cell), and a
// query visits the cells in rings around the position until no cell further out can hold a
// nearer point. Pictures of big trees are very wide and few levels high, so the cells are square
// rather than a fixed number per side. The answer is the one a scan of all points gives: the
// smallest squared distance, the lowest number on a tie; a point with a coordinate that is not
// a number is farther than any other.
//
// The points stay in the caller's records; the index holds only their numbers. It can be built
// in steps (start, then step until it returns true), so that a program indexes a million points
// while it waits for input, without a pause the user would feel, and it needs little fresh
// memory: two numbers per point and two per cell.
class NearestGrid {
public:
    // Records of `stride` bytes from `first` on, record i being point number i; a record counts
    // when `present` is null or says so. The records must stay in place while the index is used.
    struct Records {
        const void* first = nullptr;
        std::size_t stride = 0;
        std::size_t xOffset = 0, yOffset = 0;  // of the coordinates, doubles
        int count = 0;                         // records 0..count - 1
        bool (*present)(const void* record) = nullptr;
    };

    // Begins a build over the records.
    void start(const Records& records);
    // Does up to about `budget` points' worth of the build; true when the index is ready.
    bool step(std::size_t budget);
    // start and every step at once.
    void build(const Records& records);
    void clear();

    bool ready() const { return _phase == Phase::Ready; }

    // Number of the nearest point; -1 when there are none. Before the index is ready, every
    // point is looked at.
    int nearest(double x, double y) const;

private:
    enum class Phase { Collect, Count, Place, Ready };
    struct Best {
        double distance = 0;
        int number = -1;
        void offer(int number, double px, double py, double x, double y);
    };
    const char* record(int i) const
    {
        return static_cast<const char*>(_records.first) + static_cast<std::size_t>(i) * _records.stride;
    }
    double xOf(int i) const;
    double yOf(int i) const;
    void layOutCells();
    long long cellOf(int i) const;
    void offer(int i, double x, double y, Best& best) const;
    void scanCell(long long cell, double x, double y, Best& best) const;

    Records _records;
    Phase _phase = Phase::Ready;
    int _next = 0;          // progress of the phase under way
    std::size_t _finite = 0;  // numbers before this index have finite coordinates
    bool _anyOdd = false;     // a point with a coordinate that is not finite was seen
    double _x0 = 0, _y0 = 0;  // lower corner of the bounding box
    double _x1 = 0, _y1 = 0;  // upper corner
    double _side = 1;         // cell side
    long long _columns = 0, _rows = 0;
    std::vector<int> _numbers;    // cell by cell, row by row; then those not finite
    std::vector<int> _cellStart;  // columns * rows + 1 offsets into _numbers
    std::vector<int> _cells;      // while sorting: the cell of each entry of _numbers
    std::vector<int> _cellFill;   // while placing: where the next number of each cell goes
};

}  // namespace drel

#endif
