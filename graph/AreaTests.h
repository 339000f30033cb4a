#ifndef DREL_AREATESTS_H
#define DREL_AREATESTS_H

// Which nodes and edges a repaint must draw again. The repaints run over every node and edge of
// pictures with millions of them, so the areas are copied into plain numbers once.

#include <algorithm>

#include "graph/core/AreaIndex.h"
#include "frontend/core/Rect.h"

namespace drel {

class AreaList {
public:
    // The drawing area ends the list with an empty rectangle; more than four are never looked at.
    explicit AreaList(const Rect<double>* areas)
    {
        for (int i = 0; i < 4 && areas && !areas[i].isEmpty(); ++i)
            _box[_n++] = Box{areas[i].p1().x(), areas[i].p1().y(), areas[i].p2().x(),
                             areas[i].p2().y()};
    }

    bool empty() const { return _n == 0; }
    int size() const { return _n; }
    // The areas as index boxes; returns how many.
    int boxes(AreaIndex::Box out[4]) const
    {
        for (int i = 0; i < _n; ++i)
            out[i] = AreaIndex::Box{_box[i].x1, _box[i].y1, _box[i].x2, _box[i].y2};
        return _n;
    }

    // Whether one area holds the whole box grown by `grow`: a repaint of everything there is.
    bool covers(const AreaIndex::Box& box, double grow) const
    {
        for (int i = 0; i < _n; ++i) {
            const Box& a = _box[i];
            if (a.x1 <= box.x1 - grow && a.y1 <= box.y1 - grow && a.x2 >= box.x2 + grow
                && a.y2 >= box.y2 + grow)
                return true;
        }
        return false;
    }

    // How much of the box grown by `grow` the areas cover, from 0 to 1 (areas that overlap
    // count twice).
    double share(const AreaIndex::Box& box, double grow) const
    {
        const double x1 = box.x1 - grow, y1 = box.y1 - grow, x2 = box.x2 + grow, y2 = box.y2 + grow;
        const double whole = (x2 - x1) * (y2 - y1);
        if (!(whole > 0))
            return 1;
        double covered = 0;
        for (int i = 0; i < _n; ++i) {
            const double w = std::min(x2, _box[i].x2) - std::max(x1, _box[i].x1);
            const double h = std::min(y2, _box[i].y2) - std::max(y1, _box[i].y1);
            if (w > 0 && h > 0)
                covered += w * h;
        }
        return std::min(covered / whole, 1.0);
    }

    // A node's box (x - r, y - r)-(x + r, y + r) must share an area with one of them; a box that
    // only touches an area at its border is left alone.
    bool overlapsBox(double x, double y, double r) const
    {
        for (int i = 0; i < _n; ++i) {
            const Box& a = _box[i];
            if (x + r > a.x1 && x - r < a.x2 && y + r > a.y1 && y - r < a.y2)
                return true;
        }
        return false;
    }

    // The segment meets an area when an end lies in it (borders included) or the segment
    // crosses it.
    bool meetsSegment(double x1, double y1, double x2, double y2) const
    {
        for (int i = 0; i < _n; ++i)
            if (meets(_box[i], x1, y1, x2, y2))
                return true;
        return false;
    }

private:
    struct Box {
        double x1, y1, x2, y2;
    };

    static bool meets(const Box& a, double x1, double y1, double x2, double y2)
    {
        if ((x1 < a.x1 && x2 < a.x1) || (x1 > a.x2 && x2 > a.x2) || (y1 < a.y1 && y2 < a.y1)
            || (y1 > a.y2 && y2 > a.y2))
            return false;
        if ((x1 >= a.x1 && x1 <= a.x2 && y1 >= a.y1 && y1 <= a.y2)
            || (x2 >= a.x1 && x2 <= a.x2 && y2 >= a.y1 && y2 <= a.y2))
            return true;
        // Liang-Barsky against the closed box: the parameter range left must not be empty.
        double t0 = 0, t1 = 1;
        const double dx = x2 - x1, dy = y2 - y1;
        auto clip = [&t0, &t1](double p, double q) {
            if (p == 0)
                return q >= 0;
            const double t = q / p;
            if (p < 0) {
                if (t > t1)
                    return false;
                if (t > t0)
                    t0 = t;
            } else {
                if (t < t0)
                    return false;
                if (t < t1)
                    t1 = t;
            }
            return true;
        };
        return clip(-dx, x1 - a.x1) && clip(dx, a.x2 - x1) && clip(-dy, y1 - a.y1)
               && clip(dy, a.y2 - y1);
    }

    Box _box[4] = {};
    int _n = 0;
};

}  // namespace drel

#endif
