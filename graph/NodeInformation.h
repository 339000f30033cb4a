#ifndef DREL_NODEINFORMATION_H
#define DREL_NODEINFORMATION_H

#include <X11/Intrinsic.h>

#include <cstddef>
#include <vector>

#include "graph/core/AreaIndex.h"
#include "frontend/core/LargeMemory.h"
#include "graph/core/NearestGrid.h"
#include "NodeEdge.h"
#include "frontend/core/Point.h"
#include "frontend/core/Rect.h"

namespace drel {

class AreaList;
class EdgeInformation;
class NodeCategory;

// The nodes of a picture: where each numbered node stands, in which category it is drawn and
// whether it is shown. Nodes are numbered 1..count; a slot may be empty.
class NodeInformation {
public:
    // Takes the node categories of thePlexor and registers the node repaint.
    explicit NodeInformation(EdgeInformation* edgeInformation);
    // Removes the node repaint.
    ~NodeInformation();
    NodeInformation(const NodeInformation&) = delete;
    NodeInformation& operator=(const NodeInformation&) = delete;

    // Drops every node and every edge of the picture and makes room for `count` nodes.
    void setNodeCount(int count);
    // setNodeCount(count) in pieces, for a picture made between other work, after a
    // setNodeCount(0): each call makes at most `budget` more slots or edge entries; true
    // once the picture has room for `count` nodes and edges (until then it holds none).
    bool growNodeCount(int count, int budget);
    // Stores node `number` without drawing it. Category numbers index the node categories
    // (1..number of categories); a secondCategory outside them means none.
    void setNode(int category, int number, double x, double y, bool visible, int secondCategory);
    // Gives a stored node these categories, shows it and draws it.
    void drawNode(int category, int number, int secondCategory);
    // Erases a visible node; a stored node is invisible afterwards.
    void eraseNode(int number);
    // The stored node (visible or not) nearest to the point, the lowest number on a tie; -1 when
    // there is none. Once the nodes are indexed a search looks at a few nodes near the point;
    // until then at every node.
    int nodeNearest(const Point<double>& point) const;
    // The nodes are indexed for nodeNearest in small steps while the program waits for input,
    // after every change of their places (at once when there is no event loop); indexNow
    // finishes the index at once.
    void indexNow() const;
    bool indexed() const { return _nearestState == NearestState::Ready; }
    // One step of the indexing done while idle (a few milliseconds); true when it is ready.
    bool indexStep() const { return advanceNearest(nearestStepSize); }

    // Number of node slots; -1 before the first setNodeCount.
    int count() const { return _count; }
    // The stored node of that number, or null.
    const Node* node(int number) const
    {
        return number >= 1 && number <= _count && _nodes[static_cast<std::size_t>(number)].stored()
                   ? &_nodes[static_cast<std::size_t>(number)]
                   : nullptr;
    }
    EdgeInformation* edgeInformation() const { return _edgeInformation; }
    // Changes whenever a node may have moved (setNode, setNodeCount).
    unsigned positions() const { return _positions; }
    // The box around every stored node's centre (empty x2 < x1 while there is none).
    const AreaIndex::Box& bounds() const { return _bounds; }

    // Areas that cover more of the picture than this share are repainted by looking at every
    // node and edge: an index would find too many to be of use (a wheel step in from the fitted
    // view), and building one for them costs more than the repaint.
    static constexpr double wideView = 0.125;
    // Whether a repaint of a part of the picture has built the index of the nodes' places.
    bool areaIndexed() const { return _indexed; }

    // The repaint callback: draws every visible node whose box overlaps one of the areas.
    static void repaint(RectItem<double>* areas, void* clientData);
    // The same repaint in pieces, for a picture drawn between other work: the nodes from
    // `from` on, about `budget` of them (the areas as for the callback, ending with an empty
    // one). Returns where the next piece begins, count() + 1 after the last.
    int repaintPiece(const Rect<double>* areas, int from, int budget) const;

private:
    const NodeCategory* category(int number) const;
    void repaintAreas(const Rect<double>* areas) const;
    // The numbers of the nodes whose centres lie within `grow` of one of the areas (and maybe a
    // few more), ascending; null when walking over all nodes is as cheap.
    const std::vector<int>* nodesNear(const AreaList& list, double grow) const;
    void moved();

    EdgeInformation* _edgeInformation;
    LargeVector<Node> _nodes;  // count + 1 slots, slot 0 unused
    int _count = -1;
    std::vector<const NodeCategory*> _categories;  // 1-based

    unsigned _positions = 0;
    AreaIndex::Box _bounds{0, 0, -1, -1};
    // Built at the first repaint of part of the picture after nodes moved.
    mutable AreaIndex _index;  // items are node numbers
    mutable bool _indexed = false;
    mutable std::vector<int> _found;

    enum class NearestState { Stale, Building, Ready };
    static constexpr std::size_t nearestStepSize = 1 << 14;
    // Does about `budget` nodes' worth of indexing for nodeNearest; true when it is ready.
    bool advanceNearest(std::size_t budget) const;
    static Boolean nearestWork(XtPointer clientData);
    // The index for nodeNearest is a cache of the nodes' places: searching may complete it.
    mutable NearestGrid _nearest;
    mutable NearestState _nearestState = NearestState::Ready;
    mutable XtWorkProcId _nearestWork = 0;
};

}  // namespace drel

#endif
