#ifndef DREL_NODEINFORMATION_H
#define DREL_NODEINFORMATION_H

#include <vector>

#include "AreaIndex.h"
#include "NodeEdge.h"
#include "Point.h"
#include "Rect.h"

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
    // Stores node `number` without drawing it. Category numbers index the node categories
    // (1..number of categories); a secondCategory outside them means none.
    void setNode(int category, int number, double x, double y, bool visible, int secondCategory);
    // Gives a stored node these categories, shows it and draws it.
    void drawNode(int category, int number, int secondCategory);
    // Erases a visible node; a stored node is invisible afterwards.
    void eraseNode(int number);
    // The stored node (visible or not) nearest to the point, the lowest number on a tie; -1 when
    // there is none.
    int nodeNearest(const Point<double>& point) const;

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

    // The repaint callback: draws every visible node whose box overlaps one of the areas.
    static void repaint(RectItem<double>* areas, void* clientData);

private:
    const NodeCategory* category(int number) const;
    void repaintAreas(const Rect<double>* areas) const;
    // The numbers of the nodes whose centres lie within `grow` of one of the areas (and maybe a
    // few more), ascending; null when walking over all nodes is as cheap.
    const std::vector<int>* nodesNear(const AreaList& list, double grow) const;
    void moved();

    EdgeInformation* _edgeInformation;
    std::vector<Node> _nodes;  // count + 1 slots, slot 0 unused
    int _count = -1;
    std::vector<const NodeCategory*> _categories;  // 1-based

    unsigned _positions = 0;
    AreaIndex::Box _bounds{0, 0, -1, -1};
    // Built at the first repaint of part of the picture after nodes moved.
    mutable AreaIndex _index;
    mutable std::vector<int> _indexNumbers;  // node number of each index item
    mutable bool _indexed = false;
    mutable std::vector<int> _found;
};

}  // namespace drel

#endif
