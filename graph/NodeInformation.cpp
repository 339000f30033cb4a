#include "NodeInformation.h"

#include <algorithm>
#include <utility>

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
    _nearestStale = true;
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
    _nearestStale = true;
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

int NodeInformation::nodeNearest(const Point<double>& point) const
{
    if (_nearestStale) {
        std::vector<NearestGrid::Point> points;
        points.reserve(static_cast<std::size_t>(std::max(_count, 0)));
        for (int i = 1; i <= _count; ++i) {
            const Node& node = _nodes[static_cast<std::size_t>(i)];
            if (node.stored())
                points.push_back({node.x, node.y, i});
        }
        _nearest.build(std::move(points));
        _nearestStale = false;
    }
    return _nearest.nearest(point.x(), point.y());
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
