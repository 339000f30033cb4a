/*
 * Builds the client's node and edge categories from a resource file and overridable defaults, then
 * the picture model and the popups. Until createCommands has run, the category vectors are empty
 * and the popup pointers null, which the category lookups and button1Press tolerate. A click goes
 * from button1Press through the node information to the node selection.
 */
#include "Plexor.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "framework/CmdList.h"
#include "frontend/DrawArea.h"
#include "frontend/DrawContext.h"
#include "frontend/DrelWindow.h"
#include "EdgeListPopup.h"
#include "GraphInformation.h"
#include "Interrupt.h"
#include "framework/MenuBar.h"
#include "graph/core/NodeDrawing.h"
#include "NodeInformation.h"
#include "NodeListPopup.h"
#include "NodeSelection.h"
#include "frontend/core/ResourceFile.h"
#include "SingleStep.h"

namespace drel {

Plexor* thePlexor = nullptr;

Plexor::Plexor(int maxNodeCategories, int maxEdgeCategories)
    : _maxNodeCategories(maxNodeCategories), _maxEdgeCategories(maxEdgeCategories)
{
    // A client constructed later takes this place over.
    thePlexor = this;
}

// Releases the popups and the picture model before the categories. Member destruction alone runs
// against the order of declaration and would destroy the categories before the picture model and
// the list popups. thePlexor is cleared only if it still points here, so a newer client keeps its
// place.
Plexor::~Plexor()
{
    _nodeSelection.reset();
    _graphInformation.reset();
    _nodeListPopup.reset();
    _edgeListPopup.reset();
    _interrupt.reset();
    _singleStep.reset();
    _nodeCategories.clear();
    _edgeCategories.clear();
    if (thePlexor == this)
        thePlexor = nullptr;
}

void Plexor::createCommands()
{
    ClientInterface::createCommands();
    // Called here and not in the constructor, where the virtual default functions would not reach
    // a derived class's overrides.
    initCategories();
    _graphInformation = std::make_unique<GraphInformation>(-1);
    // Without a window or a menu bar the popups get a null parent.
    Widget shell = theWindow ? theWindow->widget() : nullptr;
    Widget menuBar = theWindow && theWindow->menuBar() ? theWindow->menuBar()->widget() : nullptr;
    _nodeListPopup = std::make_unique<NodeListPopup>("Nodes", 1, "Look of Nodes", shell);
    _edgeListPopup = std::make_unique<EdgeListPopup>("Edges", 1, "Look of Edges", shell);
    _nodeSelection = std::make_unique<NodeSelection>("Node Selection", menuBar);
    _interrupt = std::make_unique<Interrupt>(menuBar);
    _singleStep = std::make_unique<SingleStep>(menuBar);
}

void Plexor::addToMenus(CmdList*, CmdList*, CmdList* view)
{
    // The list gets bare pointers; ownership stays with the members, which are null before
    // createCommands.
    view->add(_nodeListPopup.get());
    view->add(_edgeListPopup.get());
}

void Plexor::button1Press(Point<double> point)
{
    if (!_graphInformation || !_nodeSelection)
        return;
    // A negative answer empties the selection's field.
    _nodeSelection->setStartingNode(_graphInformation->nodeInformation()->nodeNearest(point));
}

NodeCategory* Plexor::nodeCategory(int number) const
{
    // With 3 categories the vector has 4 slots, so 1 to 3 are valid; 0 and numbers past the end
    // give null.
    return number >= 1 && number < static_cast<int>(_nodeCategories.size())
               ? _nodeCategories[static_cast<std::size_t>(number)].get()
               : nullptr;
}

EdgeCategory* Plexor::edgeCategory(int number) const
{
    return number >= 1 && number < static_cast<int>(_edgeCategories.size())
               ? _edgeCategories[static_cast<std::size_t>(number)].get()
               : nullptr;
}

const char* Plexor::defaultEdgeColor(int) { return nullptr; }
const char* Plexor::defaultEdgeName(int) { return nullptr; }
double Plexor::defaultEdgeLineWidth(int) { return -1; }
const char* Plexor::defaultNodeColor(int) { return nullptr; }
const char* Plexor::defaultNodeFontColor(int) { return nullptr; }
const char* Plexor::defaultNodeFont(int) { return nullptr; }
const char* Plexor::defaultNodeName(int) { return nullptr; }

void Plexor::initCategories()
{
    ResourceFile file("StandardResource.rsc");

    assert(_maxNodeCategories>=1);
    _nodeCategories.clear();
    // Slot 0 stays null so that category numbers serve as indexes. The max matters where assert is
    // compiled out: a negative count could otherwise turn into a huge size.
    _nodeCategories.resize(static_cast<std::size_t>(std::max(_maxNodeCategories, 0)) + 1);
    for (int i = 1; i <= _maxNodeCategories; ++i) {
        const std::string key = "Nodes " + std::to_string(i);
        const NodeEntry e = nodeEntry(file.lookup(key.c_str()), key, defaultNodeColor(i),
                                      defaultNodeFontColor(i), defaultNodeFont(i),
                                      defaultNodeName(i));
        // A category named Red gets the contexts "Node-Color Red" and "Font-Color Red"; the joined
        // strings live only until this statement ends.
        _nodeCategories[static_cast<std::size_t>(i)] = std::make_unique<NodeCategory>(
            e.name.c_str(), e.color.c_str(), ("Node-Color " + e.name).c_str(),
            e.fontColor.c_str(), ("Font-Color " + e.name).c_str(), e.font.c_str(), 0.5f,
            e.showNumbers, e.filled, e.circles, e.hidden);
    }

    assert(_maxEdgeCategories>=1);
    _edgeCategories.clear();
    _edgeCategories.resize(static_cast<std::size_t>(std::max(_maxEdgeCategories, 0)) + 1);
    for (int j = 1; j <= _maxEdgeCategories; ++j) {
        const std::string key = "Edges " + std::to_string(j);
        const EdgeEntry e =
            edgeEntry(file.lookup(key.c_str()), key, defaultEdgeColor(j), defaultEdgeName(j));
        auto category = std::make_unique<EdgeCategory>(e.name.c_str(), e.color.c_str(),
                                                       ("Edge-Color " + e.name).c_str(), 0,
                                                       false, e.hidden);
        const double width = defaultEdgeLineWidth(j);
        // The context is found through the category's id, so the width can be set only after the
        // category is built; -1 leaves the context's width alone.
        if (width != -1) {
            if (DrawContext* context = theDrawArea->getContext(category->contextId())) {
                context->lineWidth = width;
                context->dirty = true;
            }
        }
        _edgeCategories[static_cast<std::size_t>(j)] = std::move(category);
    }
}

}  // namespace drel
