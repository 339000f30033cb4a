#ifndef DREL_NEARESTGRID_H
#define DREL_NEARESTGRID_H

#include <vector>

namespace drel {

// The numbered point nearest to a position, without looking at every point: the points are
// sorted into a grid of square cells over their bounding box (about one point per cell), and a
// query visits the cells in rings around the position until no cell further out can hold a
// nearer point. Pictures of big trees are very wide and few levels high, so the cells are square
// rather than a fixed number per side. The answer is the one a scan of all points gives: the
// smallest squared distance, the lowest number on a tie.
class NearestGrid {
public:
    struct Point {
        double x;
        double y;
        int number;
    };

    // Replaces the points. Points with a coordinate that is not finite are kept aside and
    // compared with every query.
    void build(std::vector<Point> points);
    void clear();
    bool empty() const { return _cellPoints.empty() && _odd.empty(); }

    // Number of the nearest point; -1 when there are none.
    int nearest(double x, double y) const;

private:
    struct Best {
        double distance = 0;
        int number = -1;
        void offer(const Point& p, double x, double y);
    };
    void scanCell(long long cell, double x, double y, Best& best) const;

    double _x0 = 0, _y0 = 0;  // lower corner of the bounding box
    double _x1 = 0, _y1 = 0;  // upper corner
    double _side = 1;         // cell side
    long long _columns = 0, _rows = 0;
    std::vector<int> _cellStart;      // columns * rows + 1 offsets into _cellPoints
    std::vector<Point> _cellPoints;   // the points, cell by cell, row by row
    std::vector<Point> _odd;          // points with a coordinate that is not finite
};

}  // namespace drel

#endif
