/*
 * Draws rings round found nodes and the edges of a path to the root over the picture, through two
 * contexts of the draw area. The state is two lists of node numbers; positions are looked up at
 * each drawing, so the marks follow the nodes. What is only added is drawn straight over the
 * picture, while anything taken away needs a repaint, which comes back through repaint() to
 * draw(). While a frame is being made the lists are stored without drawing.
 */
#include "FindMarks.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "frontend/DrawArea.h"
#include "frontend/DrawContext.h"
#include "frontend/core/ResourceFile.h"
#include "graph/AreaTests.h"
#include "graph/NodeEdge.h"
#include "graph/NodeInformation.h"
#include "graph/Plexor.h"

namespace drel {

namespace {

constexpr const char* markDefault = "DeepPink";
constexpr const char* pathDefault = "OrangeRed";
constexpr double ringPixels = 2;       // line width of a ring
constexpr double ringGapPixels = 3;    // at least this far outside the node
constexpr double ringFactor = 1.6;     // or this many node radii from the centre

// An id of 0 means the colour gave no context; the built-in colour is then tried under the same
// name.
int context(const char* colour, const char* fallback, const char* name)
{
    int id = theDrawArea->addContext(colour, name);
    if (!id)
        id = theDrawArea->addContext(fallback, name);
    // The widths follow the view (see pixels), so the chooser's width would not hold.
    theDrawArea->hideContext(id);
    return id;
}

}  // namespace

FindMarks::FindMarks(NodeInformation* nodes) : _nodes(nodes)
{
    // Without a draw area both context ids stay 0 and no repaint is registered.
    if (!theDrawArea)
        return;
    std::string mark = markDefault, path = pathDefault;
    {
        // The colours are copied into strings because the resource file object is gone at the end
        // of this block, before they are used.
        ResourceFile resources("StandardResource.rsc");
        mark = resources.lookupWithDefault("FindMarkColor", markDefault);
        path = resources.lookupWithDefault("PathEdgeColor", pathDefault);
        const int width = std::atoi(resources.lookupWithDefault("PathEdgeWidth", "3"));
        // Keeps the width within 1..32: text that is no number reads as 0 and gives 1, and 100
        // gives 32.
        _pathPixels = std::min(std::max(width, 1), 32);
    }
    _markContext = context(mark.c_str(), markDefault, "Find Marks");
    _pathContext = context(path.c_str(), pathDefault, "Path to Root");
    theDrawArea->addOverlayCallback(&FindMarks::repaint, this);
}

FindMarks::~FindMarks()
{
    if (theDrawArea)
        theDrawArea->removeRepaintCallback(&FindMarks::repaint, this);
}

// Converts window pixels to world units at the current scale: at 0.5 pixels per unit, 2 pixels are
// 4 units. A scale of 0 gives 0 instead of a division by zero.
double FindMarks::pixels(double count) const
{
    const WorldTransform& t = theDrawArea->transform();
    return t.sx != 0 ? count / std::abs(t.sx) : 0.0;
}

// The radius of category 1 serves for all rings. With radius 10 at scale 1 the ring gets max(16,
// 13) = 16; at scale 0.1 the gap of 3 pixels is 30 units and it gets 40, so it stays apart from a
// node drawn small.
double FindMarks::ringRadius() const
{
    double r = 0;
    if (const NodeCategory* c = thePlexor ? thePlexor->nodeCategory(1) : nullptr)
        r = c->radius();
    return std::max(ringFactor * r, r + pixels(ringGapPixels));
}

double FindMarks::pathWidth() const
{
    return pixels(_pathPixels);
}

// Both lists must be ascending, for the set operations. Going from {2, 5} to {2, 5, 9} draws only
// the ring of 9; going to {2, 9} drops 5 and needs a repaint.
void FindMarks::setMarks(const std::vector<int>& marks, bool redraw)
{
    // Rings only added need no repaint of a big picture: they are drawn over it.
    const bool added = std::includes(marks.begin(), marks.end(), _marks.begin(), _marks.end());
    if (!redraw || !added) {
        _marks = marks;
        if (redraw)
            this->redraw();
        return;
    }
    std::vector<int> fresh;
    std::set_difference(marks.begin(), marks.end(), _marks.begin(), _marks.end(),
                        std::back_inserter(fresh));
    _marks = marks;
    if (fresh.empty() || !theDrawArea || theDrawArea->inFrame())
        return;
    const DrawBatch batch;
    for (int k : fresh)
        drawRing(k);
}

// The first "from" entries must have their rings on the screen already; only the later ones are
// drawn here.
void FindMarks::addMarks(const std::vector<int>& all, std::size_t from)
{
    _marks = all;
    if (!theDrawArea || theDrawArea->inFrame())
        return;
    const DrawBatch batch;
    for (std::size_t i = from; i < _marks.size(); ++i)
        drawRing(_marks[i]);
}

void FindMarks::setPath(std::vector<int> path)
{
    // A path where there was none is drawn over the picture; one that goes needs a repaint.
    const bool over = _path.empty();
    _path = std::move(path);
    if (!over || !theDrawArea || theDrawArea->inFrame()) {
        redraw();
        return;
    }
    // draw() paints the rings again too, since the new lines and nodes may have covered some.
    const Rect<double> areas[2] = {theDrawArea->visibleRect(), Rect<double>()};
    draw(areas);
}

void FindMarks::forget()
{
    _marks.clear();
    _path.clear();
}

void FindMarks::redraw() const
{
    if (theDrawArea && !theDrawArea->inFrame())
        theDrawArea->repaint();
}

void FindMarks::repaint(RectItem<double>* areas, void* clientData)
{
    static_cast<const FindMarks*>(clientData)->draw(static_cast<const Rect<double>*>(areas));
}

void FindMarks::drawRing(int number) const
{
    const Node* node = _nodes ? _nodes->node(number) : nullptr;
    if (!node || !node->visible)
        return;
    // The width in world units changes with the zoom, so it is set anew before drawing and the
    // context marked as changed.
    if (DrawContext* c = theDrawArea->getContext(_markContext)) {
        c->lineWidth = pixels(ringPixels);
        c->dirty = true;
    }
    theDrawArea->drawCircle(_markContext, node->x, node->y, ringRadius());
}

// The order matters: path lines first, then the path's nodes, then the rings on top. Nodes that
// are missing or not visible are passed over, and so is what lies outside the areas.
void FindMarks::draw(const Rect<double>* areas) const
{
    AreaList list(areas);
    if (list.empty() || !_nodes || (_marks.empty() && _path.empty()))
        return;
    const DrawBatch batch;
    // A path of one node has no edge to draw; four nodes give three lines.
    if (_path.size() > 1) {
        if (DrawContext* c = theDrawArea->getContext(_pathContext)) {
            c->lineWidth = pathWidth();
            c->dirty = true;
        }
        for (std::size_t i = 1; i < _path.size(); ++i) {
            const Node* a = _nodes->node(_path[i - 1]);
            const Node* b = _nodes->node(_path[i]);
            if (a && b && a->visible && b->visible
                && list.meetsSegment(a->x, a->y, b->x, b->y))
                theDrawArea->drawLine(_pathContext, a->x, a->y, b->x, b->y);
        }
        // The nodes go back over the lines, so that the path runs between them as edges do.
        for (int k : _path)
            if (const Node* n = _nodes->node(k))
                if (n->visible && list.overlapsBox(n->x, n->y, n->category->radius()))
                    n->category->draw(k, n->x, n->y, n->secondCategory);
    }
    if (_marks.empty())
        return;
    if (DrawContext* c = theDrawArea->getContext(_markContext)) {
        c->lineWidth = pixels(ringPixels);
        c->dirty = true;
    }
    // The test box is wider than the ring by its line width, so that a ring reaching into an area
    // with only its stroke is still repainted.
    const double r = ringRadius() + pixels(ringPixels);
    for (int k : _marks) {
        const Node* node = _nodes->node(k);
        if (node && node->visible && list.overlapsBox(node->x, node->y, r))
            theDrawArea->drawCircle(_markContext, node->x, node->y, ringRadius());
    }
}

}  // namespace drel
