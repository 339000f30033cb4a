#include "NodeInformation.h"

#include <cstddef>

#include "AreaTests.h"
#include "DrawArea.h"
#include "EdgeInformation.h"
#include "Plexor.h"

namespace drel {

NodeInformation::NodeInformation(EdgeInformation* edgeInformation)
    : _edgeInformation(edgeInformation)
{
    _categories.push_back(nullptr);
    if (thePlexor)
        for (int i = 1; i <= thePlexor->maxNodeCategories(); ++i)
            _categories.push_back(thePlexor->nodeCategory(i));
    if (theDrawArea)
        theDrawArea->addRepaintCallback(&NodeInformation::repaint, this);
}

NodeInformation::~NodeInformation()
{
    if (_indexWork)
        XtRemoveWorkProc(_indexWork);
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
    if (_nodes.capacity() >= slots && _nodes.capacity() / 2 <= slots) {
        _nodes.assign(slots, Node());
    } else {
        std::vector<Node> fresh(slots);
        _nodes.swap(fresh);
    }
    _count = count;
    nodesMoved();
}

void NodeInformation::setNode(int category, int number, double x, double y, bool visible,
                              int secondCategory)
{
    const NodeCategory* look = this->category(category);
    if (number < 1 || number > _count || !look)
        return;
    Node& node = _nodes[static_cast<std::size_t>(number)];
    node.number = number;
    node.x = x;
    node.y = y;
    node.category = look;
    node.secondCategory = this->category(secondCategory);
    node.visible = visible;
    nodesMoved();
}

void NodeInformation::drawNode(int category, int number, int secondCategory)
{
    const NodeCategory* look = this->category(category);
    if (!look || !node(number))
        return;
    Node& node = _nodes[static_cast<std::size_t>(number)];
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
    node.visible = false;
}

void NodeInformation::nodesMoved()
{
    _indexState = IndexState::Stale;
    if (_indexWork)
        return;
    Widget w = theDrawArea ? theDrawArea->drawingWidget() : nullptr;
    if (w)
        _indexWork = XtAppAddWorkProc(XtWidgetToApplicationContext(w), &NodeInformation::indexWork,
                                      this);
}

bool NodeInformation::advanceIndex(std::size_t budget) const
{
    if (_indexState == IndexState::Stale) {
        NearestGrid::Records records;
        records.first = _nodes.data();
        records.stride = sizeof(Node);
        records.xOffset = offsetof(Node, x);
        records.yOffset = offsetof(Node, y);
        records.count = static_cast<int>(_nodes.size());
        records.present = [](const void* node) { return static_cast<const Node*>(node)->stored(); };
        _nearest.start(records);
        _indexState = IndexState::Building;
    }
    if (_indexState == IndexState::Building && _nearest.step(budget))
        _indexState = IndexState::Ready;
    return _indexState == IndexState::Ready;
}

Boolean NodeInformation::indexWork(XtPointer clientData)
{
    // A few milliseconds at a time, so that input waits no longer than that.
    auto* self = static_cast<const NodeInformation*>(clientData);
    if (!self->indexStep())
        return False;
    self->_indexWork = 0;
    return True;
}

void NodeInformation::indexNow() const
{
    while (!advanceIndex(static_cast<std::size_t>(-1))) {
    }
}

int NodeInformation::nodeNearest(const Point<double>& point) const
{
    if (_indexState == IndexState::Ready)
        return _nearest.nearest(point.x(), point.y());
    if (!_indexWork)  // nothing builds the index while idle
        indexNow();
    if (_indexState == IndexState::Ready)
        return _nearest.nearest(point.x(), point.y());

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

void NodeInformation::repaintAreas(const Rect<double>* areas) const
{
    AreaList list(areas);
    if (list.empty())
        return;
    for (int i = 1; i <= _count; ++i) {
        const Node& node = _nodes[static_cast<std::size_t>(i)];
        if (node.visible && node.stored()
            && list.overlapsBox(node.x, node.y, node.category->radius()))
            node.category->draw(i, node.x, node.y, node.secondCategory);
    }
}

}  // namespace drel
