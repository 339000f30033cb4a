/*
 * Implements the looks of nodes and edges and draws or erases single ones. Each category takes an
 * id from a shared registry and adds its own contexts to theDrawArea, which therefore has to exist
 * before the first category is made. Drawing passes context ids and positions on to the drawing
 * area. Erasing is the same drawing done while the background pixel stands in those contexts.
 */
#include "NodeEdge.h"

#include <Xm/Xm.h>

#include <cassert>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "frontend/DrawArea.h"
#include "frontend/DrawColor.h"
#include "frontend/DrawContext.h"
#include "GraphInformation.h"
#include "NodeInformation.h"
#include "Plexor.h"
#include "frontend/core/Rect.h"

namespace drel {

namespace {

// Every node of a picture is fitted with the digits of the largest number, so that all numbers
// get the same font for the same radius.
int pictureDigits(int number)
{
    // In a picture of 120 nodes, node 7 is fitted for three digits like node 120.
    if (thePlexor && thePlexor->graphInformation())
        return decimalDigits(thePlexor->graphInformation()->nodeInformation()->count());
    return decimalDigits(number);
}

// Puts the background pixel into a context for one drawing and takes it out again.
class BackgroundSwap {
public:
    BackgroundSwap(int first, int second)
    {
        const unsigned long background = erasePixel();
        _contexts[0] = theDrawArea->getContext(first);
        // Equal ids are entered once; a second pass over the same context would save the
        // background as its old pixel.
        _contexts[1] = second != first ? theDrawArea->getContext(second) : nullptr;
        for (DrawContext* context : _contexts) {
            if (!context || !context->color)
                continue;
            context->savedPixel = context->color->pixel;
            context->color->pixel = background;
            context->dirty = true;
        }
    }
    ~BackgroundSwap()
    {
        for (DrawContext* context : _contexts) {
            if (!context || !context->color)
                continue;
            context->color->pixel = context->savedPixel;
            context->dirty = true;
        }
    }
    // A copy would write the saved pixels back a second time when destroyed.
    BackgroundSwap(const BackgroundSwap&) = delete;
    BackgroundSwap& operator=(const BackgroundSwap&) = delete;

private:
    DrawContext* _contexts[2] = {nullptr, nullptr};
};

}  // namespace

// Prefers the colour named "Background", then the drawing widget's own background, and gives 0 if
// there is neither. theDrawArea must not be null.
unsigned long erasePixel()
{
    if (const DrawColor* color = theDrawArea->getColor(theDrawArea->findColor("Background")))
        return color->pixel;
    Pixel background = 0;
    if (Widget w = theDrawArea->drawingWidget())
        XtVaGetValues(w, XmNbackground, &background, nullptr);
    return background;
}

// ---------------------------------------------------------------- categories

namespace {

// Entry 0 stays null; a category's entry is freed for the next one when it goes. Never
// destroyed, so that categories outliving the statics of this file can still leave it.
std::vector<const EdgeCategory*>& categoryRegistry()
{
    // Made at first use, so categories constructed before the statics of this file can register
    // too.
    static auto* registry = new std::vector<const EdgeCategory*>(1, nullptr);
    return *registry;
}

// Takes the first free entry from 1 up: with ids 1, 2 and 3 in use and 2 given up, the next
// category gets 2. An id kept beyond its category's life can therefore name a different one.
std::uint16_t registerCategory(const EdgeCategory* category)
{
    std::vector<const EdgeCategory*>& registry = categoryRegistry();
    for (std::size_t i = 1; i < registry.size(); ++i)
        if (!registry[i]) {
            registry[i] = category;
            return static_cast<std::uint16_t>(i);
        }
    // The size counts entry 0: at 65535 entries the last id, 65535, is still given out; at 65536
    // none is left.
    if (registry.size() > UINT16_MAX)
        throw std::length_error("more than 65535 node and edge categories");
    registry.push_back(category);
    return static_cast<std::uint16_t>(registry.size() - 1);
}

}  // namespace

// Gives null for 0 and for entries given up. The id must be one that was handed out, as the range
// is not checked.
const EdgeCategory* EdgeCategory::byId(std::uint16_t id)
{
    return categoryRegistry()[id];
}

EdgeCategory::~EdgeCategory()
{
    categoryRegistry()[_id] = nullptr;
}

EdgeCategory::EdgeCategory(const char* name, const char* colorName, const char* contextName,
                           double lineWidth, bool dashed, bool hidden)
    : _hidden(hidden), _name(name ? name : ""), _id(registerCategory(this))
{
    assert(theDrawArea);
    _contextId = theDrawArea->addContext(colorName, contextName);
    theDrawArea->hideContext(_contextId);
    if (DrawContext* context = theDrawArea->getContext(_contextId)) {
        context->lineWidth = lineWidth;
        if (dashed)
            context->lineStyle = LineOnOffDash;
        context->dirty = true;
    }
}

NodeCategory::NodeCategory(const char* name, const char* colorName,
                           const char* colorContextName, const char* fontColorName,
                           const char* fontContextName, const char* fontName, float innerFactor,
                           bool showNumbers, bool filled, bool circles, bool hidden)
    : EdgeCategory(name, colorName, colorContextName, 0, false, hidden),
      _innerFactor(innerFactor),
      _showNumbers(showNumbers),
      _filled(filled),
      _circles(circles)
{
    _fontContextId = fontName ? theDrawArea->addContext(fontColorName, fontContextName, fontName)
                              : theDrawArea->addContext(fontColorName, fontContextName);
    theDrawArea->hideContext(_fontContextId);
}

NodeLook NodeCategory::look() const
{
    NodeLook look;
    look.contextId = _contextId;
    look.fontContextId = _fontContextId;
    look.radius = _radius;
    look.innerFactor = _innerFactor;
    look.showNumbers = _showNumbers;
    look.filled = _filled;
    look.circles = _circles;
    return look;
}

void NodeCategory::draw(int number, double x, double y, const NodeCategory* second) const
{
    // A local copy that lives until drawNode returns, since its address is what gets passed.
    const NodeLook inner = second ? second->look() : NodeLook();
    drawNode(*theDrawArea, look(), second ? &inner : nullptr, number, x, y,
             pictureDigits(number));
}

void NodeCategory::erase(int number, double x, double y) const
{
    // The swap must be a named local: a temporary would end before draw runs.
    BackgroundSwap swap(_contextId, _fontContextId);
    draw(number, x, y, nullptr);
}

// ---------------------------------------------------------------- edges

void Edge::draw(const NodeInformation* nodes) const
{
    assert(nodes);
    // The assertion vanishes in builds with NDEBUG; this test then still keeps a null from being
    // followed.
    if (!nodes)
        return;
    const Node* a = nodes->node(from);
    const Node* b = nodes->node(to);
    if (a && b)
        theDrawArea->drawLine(category->contextId(), a->x, a->y, b->x, b->y);
}

void Edge::erase(const NodeInformation* nodes) const
{
    assert(nodes);
    if (!nodes)
        return;
    BackgroundSwap swap(category->contextId(), category->contextId());
    draw(nodes);
}

}  // namespace drel
