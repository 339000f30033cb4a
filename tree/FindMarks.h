#ifndef DREL_FINDMARKS_H
#define DREL_FINDMARKS_H

#include <vector>

#include "frontend/core/Rect.h"

namespace drel {

class NodeInformation;

// What finding adds to the picture, drawn over it: a ring round every found node and the edges
// of one node's path to the root. Both are drawn through the canvas's primitives from a repaint
// callback of their own, so that they appear on the screen, in prints and in exported pages
// alike, and neither changes a node's category. The looks come from the resource file:
// "FindMarkColor", "PathEdgeColor" and "PathEdgeWidth" (in pixels of the window).
class FindMarks {
public:
    // Registers the contexts and the repaint on theDrawArea; nodes: the picture's nodes.
    explicit FindMarks(NodeInformation* nodes);
    ~FindMarks();
    FindMarks(const FindMarks&) = delete;
    FindMarks& operator=(const FindMarks&) = delete;

    // The marked nodes, ascending; the picture is drawn again unless the caller repaints anyway.
    void setMarks(const std::vector<int>& marks, bool redraw);
    // Marks found since the last call: drawn at once, without a repaint of the rest.
    void addMarks(const std::vector<int>& all, std::size_t from);
    const std::vector<int>& marks() const { return _marks; }
    // The path, root first (empty: none); the picture is drawn again.
    void setPath(std::vector<int> path);
    const std::vector<int>& path() const { return _path; }
    // Drops both without drawing (the tree they belong to is gone).
    void forget();

    int markContext() const { return _markContext; }
    int pathContext() const { return _pathContext; }
    // The ring's radius and line width and the path's width in world units for the current view.
    double ringRadius() const;
    double pathWidth() const;

    static void repaint(RectItem<double>* areas, void* clientData);

private:
    void draw(const Rect<double>* areas) const;
    void drawRing(int number) const;
    void redraw() const;
    double pixels(double count) const;

    NodeInformation* _nodes;
    std::vector<int> _marks;
    std::vector<int> _path;
    int _markContext = 0;
    int _pathContext = 0;
    int _pathPixels = 3;
};

}  // namespace drel

#endif
