/*
 * Keeps the nodes of a picture in one array indexed by node number, and finds the node nearest to
 * a point and the nodes a repaint touches. Room is made first with setNodeCount or growNodeCount;
 * setNode then fills slots, and drawNode and eraseNode change what is shown and paint it at once.
 * Two separate indexes speed up the searches, and moved() discards both when places change. The
 * nearest-node index is rebuilt in steps by an Xt work procedure, the area index by the next
 * partial repaint that needs it.
 */
#include "NodeInformation.h"

#include <algorithm>
#include <cstddef>

#include "AreaTests.h"
#include "frontend/DrawArea.h"
#include "EdgeInformation.h"
#include "Plexor.h"

namespace drel {

namespace {

// Pictures this small are walked whole.
constexpr int smallPicture = 2048;

}  // namespace

NodeInformation::NodeInformation(EdgeInformation* edgeInformation)
    : _edgeInformation(edgeInformation)
{
    // Fills index 0, so that category numbers, which begin at 1, index the vector directly.
    _categories.push_back(nullptr);
    if (thePlexor)
        for (int i = 1; i <= thePlexor->maxNodeCategories(); ++i)
            _categories.push_back(thePlexor->nodeCategory(i));
    if (theDrawArea)
        theDrawArea->addRepaintCallback(&NodeInformation::repaint, this);
}

NodeInformation::~NodeInformation()
{
    // The work procedure and the repaint callback both hold this object's address, so neither may
    // outlive it.
    if (_nearestWork)
        XtRemoveWorkProc(_nearestWork);
    if (theDrawArea)
        theDrawArea->removeRepaintCallback(&NodeInformation::repaint, this);
}

const NodeCategory* NodeInformation::category(int number) const
{
    return number >= 1 && number < static_cast<int>(_categories.size())
               ? _categories[static_cast<std::size_t>(number)]
               : nullptr;
}

void NodeInformation::setNodeCount(int count)
{
    // A negative count leaves an empty picture rather than an array of no size.
    if (count < 0)
        count = 0;
    if (_edgeInformation)
        _edgeInformation->reset(count);
    // Pictures drawn again and again at about the same size (every node of an emulation)
    // reuse the array; a much smaller one gives the memory back.
    const std::size_t slots = static_cast<std::size_t>(count) + 1;
    // Capacity is reused up to about twice the need: 100 nodes take 101 slots, so a capacity of
    // 203 is kept (203 / 2 = 101) and one of 204 is replaced.
    if (_nodes.capacity() >= slots && _nodes.capacity() / 2 <= slots) {
        _nodes.assign(slots, Node());
    } else {
        LargeVector<Node> fresh(slots);
        _nodes.swap(fresh);
    }
    _count = count;
    // x2 < x1 marks the box as empty; setNode tests for that to start the box at the first node.
    _bounds = AreaIndex::Box{0, 0, -1, -1};
    moved();
}

// With count 10 and budget 4 after setNodeCount(0), the slots grow from 1 to 5, 9 and 11 over
// three calls, then the edge arrays grow. The call that sets _count still returns false; the next
// one finds everything in place and returns true.
bool NodeInformation::growNodeCount(int count, int budget)
{
    if (count < 0)
        count = 0;
    const std::size_t slots = static_cast<std::size_t>(count) + 1;
    if (_count == count && _nodes.size() == slots)
        return true;
    if (_nodes.size() < slots) {
        // Reserving the full size up front keeps the later pieces from moving the slots already
        // made.
        if (_nodes.capacity() < slots)
            _nodes.reserve(slots);
        _nodes.resize(
            std::min(slots, _nodes.size() + static_cast<std::size_t>(std::max(budget, 1))));
        return false;
    }
    // Then the edges' arrays, in pieces as well; the picture is whole (and empty) after them.
    if (_edgeInformation
        && !_edgeInformation->grow(count, static_cast<std::size_t>(std::max(budget, 1))))
        return false;
    // Until this point _count keeps its old value, 0 after setNodeCount(0), so setNode and node()
    // refuse the new numbers while the arrays are still growing.
    _count = count;
    _bounds = AreaIndex::Box{0, 0, -1, -1};
    moved();
    return false;
}

// Only marks and clears, and leaves the rebuilding for later, so setting very many nodes in a row
// stays cheap.
void NodeInformation::moved()
{
    ++_positions;
    _nearestState = NearestState::Stale;
    // One pending work procedure serves any number of moves. Without a drawing widget none is
    // registered, and nodeNearest then builds the index itself.
    if (!_nearestWork) {
        Widget w = theDrawArea ? theDrawArea->drawingWidget() : nullptr;
        if (w)
            _nearestWork = XtAppAddWorkProc(XtWidgetToApplicationContext(w),
                                            &NodeInformation::nearestWork, this);
    }
    if (_indexed) {
        _index.clear();
        _indexed = false;
    }
}

void NodeInformation::setNode(int category, int number, double x, double y, bool visible,
                              int secondCategory)
{
    const NodeCategory* look = this->category(category);
    if (number < 1 || number > _count || !look)
        return;
    Node& node = _nodes[static_cast<std::size_t>(number)];
    // The box only grows: a node that moves inwards leaves it as it was, so it may be larger than
    // the nodes need.
    if (_bounds.x2 < _bounds.x1) {
        _bounds = AreaIndex::Box{x, y, x, y};
    } else {
        _bounds.x1 = std::min(_bounds.x1, x);
        _bounds.y1 = std::min(_bounds.y1, y);
        _bounds.x2 = std::max(_bounds.x2, x);
        _bounds.y2 = std::max(_bounds.y2, y);
    }
    // Must be compared before the slot is overwritten. A change of category or visibility alone
    // keeps the indexes, which depend on places; filling an empty slot counts as a move even at
    // (0, 0), since the indexes leave empty slots out.
    if (node.x != x || node.y != y || !node.stored())
        moved();
    node.x = x;
    node.y = y;
    node.category = look;
    node.secondCategory = this->category(secondCategory);
    node.visible = visible;
}

void NodeInformation::drawNode(int category, int number, int secondCategory)
{
    const NodeCategory* look = this->category(category);
    if (!look || !node(number))
        return;
    Node& node = _nodes[static_cast<std::size_t>(number)];
    // The place stays the same, so the indexes remain valid and moved() is not needed.
    node.category = look;
    node.secondCategory = this->category(secondCategory);
    node.visible = true;
    look->draw(number, node.x, node.y, node.secondCategory);
}

void NodeInformation::eraseNode(int number)
{
    if (!node(number))
        return;
    Node& node = _nodes[static_cast<std::size_t>(number)];
    if (node.visible)
        node.category->erase(number, node.x, node.y);
    // The node stays stored, so nodeNearest still finds it and drawNode can show it again.
    node.visible = false;
}

// Goes from Stale through Building to Ready. The call that starts the grid also does its first
// step, and a call in the Ready state returns true without work.
bool NodeInformation::advanceNearest(std::size_t budget) const
{
    if (_nearestState == NearestState::Stale) {
        NearestGrid::Records records;
        records.first = _nodes.data();
        records.stride = sizeof(Node);
        records.xOffset = offsetof(Node, x);
        records.yOffset = offsetof(Node, y);
        // Slot 0 is counted too, so that record numbers equal node numbers; it never holds a node,
        // so `present` rejects it.
        records.count = static_cast<int>(_nodes.size());
        records.present = [](const void* node) { return static_cast<const Node*>(node)->stored(); };
        _nearest.start(records);
        _nearestState = NearestState::Building;
    }
    if (_nearestState == NearestState::Building && _nearest.step(budget))
        _nearestState = NearestState::Ready;
    return _nearestState == NearestState::Ready;
}

Boolean NodeInformation::nearestWork(XtPointer clientData)
{
    // A few milliseconds at a time, so that input waits no longer than that.
    auto* self = static_cast<const NodeInformation*>(clientData);
    if (!self->indexStep())
        return False;
    // Returning True makes Xt drop the procedure, so the ID is cleared for moved() to register a
    // new one. A move during building only sets Stale, and the next call starts over.
    self->_nearestWork = 0;
    return True;
}

void NodeInformation::indexNow() const
{
    while (!advanceNearest(static_cast<std::size_t>(-1))) {
    }
}

int NodeInformation::nodeNearest(const Point<double>& point) const
{
    if (_nearestState == NearestState::Ready)
        return _nearest.nearest(point.x(), point.y());
    if (!_nearestWork)  // nothing builds the index while idle
        indexNow();
    if (_nearestState == NearestState::Ready)
        return _nearest.nearest(point.x(), point.y());

    // Reached while the index is still being built. Squared distances suffice for comparing, and
    // the strict < keeps the lowest number: from (0, 0), node 2 at (3, 4) and node 7 at (5, 0)
    // both give 25, and 2 stays.
    int nearest = -1;
    double best = 0;
    for (int i = 1; i <= _count; ++i) {
        const Node& node = _nodes[static_cast<std::size_t>(i)];
        if (!node.stored())
            continue;
        const double dx = node.x - point.x(), dy = node.y - point.y();
        const double d = dx * dx + dy * dy;
        if (nearest < 0 || d < best) {
            nearest = i;
            best = d;
        }
    }
    return nearest;
}

void NodeInformation::repaint(RectItem<double>* areas, void* clientData)
{
    static_cast<const NodeInformation*>(clientData)
        ->repaintAreas(static_cast<const Rect<double>*>(areas));
}

// The result points to _found, which the next call overwrites.
const std::vector<int>* NodeInformation::nodesNear(const AreaList& list, double grow) const
{
    if (_count < smallPicture || list.covers(_bounds, grow) || list.share(_bounds, grow) > wideView)
        return nullptr;
    if (!_indexed) {
        _index.start(static_cast<std::size_t>(_count));
        for (int i = 1; i <= _count; ++i) {
            const Node& node = _nodes[static_cast<std::size_t>(i)];
            if (node.stored())
                _index.add(AreaIndex::Box{node.x, node.y, node.x, node.y}, i);
        }
        _index.finish();
        _indexed = true;
    }
    AreaIndex::Box boxes[4];
    const int n = list.boxes(boxes);
    if (!_index.query(boxes, n, grow, static_cast<std::size_t>(_count) / 8, _found))
        return nullptr;
    return &_found;
}

void NodeInformation::repaintAreas(const Rect<double>* areas) const
{
    AreaList list(areas);
    if (list.empty())
        return;
    // The index knows only centres, and a node centred outside an area can reach into it by its
    // radius. Widening by the largest radius misses none; repaintNode then tests each node with
    // its own.
    double grow = 0;
    for (const NodeCategory* look : _categories)
        if (look)
            grow = std::max(grow, look->radius());
    const DrawBatch batch;
    auto repaintNode = [&](int i) {
        const Node& node = _nodes[static_cast<std::size_t>(i)];
        if (node.visible && node.stored()
            && list.overlapsBox(node.x, node.y, node.category->radius()))
            node.category->draw(i, node.x, node.y, node.secondCategory);
    };
    if (const std::vector<int>* near = nodesNear(list, grow)) {
        for (int i : *near)
            repaintNode(i);
    } else {
        for (int i = 1; i <= _count; ++i)
            repaintNode(i);
    }
}

}  // namespace drel

namespace drel {

// Walks by number without the index. With 1200 nodes and a budget of 500, the pieces starting at
// 1, 501 and 1001 return 501, 1001 and 1201. An empty area list returns the end value at once, so
// the caller stops.
int NodeInformation::repaintPiece(const Rect<double>* areas, int from, int budget) const
{
    AreaList list(areas);
    const int last = std::min(_count, from + std::max(budget, 1) - 1);
    if (list.empty())
        return _count + 1;
    const DrawBatch batch;
    for (int i = std::max(from, 1); i <= last; ++i) {
        const Node& node = _nodes[static_cast<std::size_t>(i)];
        if (node.visible && node.stored()
            && list.overlapsBox(node.x, node.y, node.category->radius()))
            node.category->draw(i, node.x, node.y, node.secondCategory);
    }
    return last + 1;
}

}  // namespace drel
