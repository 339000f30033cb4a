#include "Plexor.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <string>

#include "CmdList.h"
#include "DrawArea.h"
#include "DrawContext.h"
#include "DrelWindow.h"
#include "EdgeListPopup.h"
#include "GraphInformation.h"
#include "Interrupt.h"
#include "MenuBar.h"
#include "NodeInformation.h"
#include "NodeListPopup.h"
#include "NodeSelection.h"
#include "ResourceFile.h"
#include "SingleStep.h"

namespace drel {

Plexor* thePlexor = nullptr;

namespace {

// The blank-separated fields of an entry, at most `limit` of them. The resource reader cuts
// lines to 255 characters, so no field can be longer.
std::vector<std::string> splitFields(const char* value, std::size_t limit)
{
    std::vector<std::string> fields;
    if (!value)
        return fields;
    const char* p = value;
    while (fields.size() < limit) {
        while (*p && std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        if (!*p)
            break;
        const char* start = p;
        while (*p && !std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        fields.emplace_back(start, p);
    }
    return fields;
}

// A lone "-" stands for the default.
bool given(const std::vector<std::string>& fields, std::size_t index)
{
    return index < fields.size() && fields[index] != "-";
}

std::string joinFrom(const std::vector<std::string>& fields, std::size_t first)
{
    std::string text;
    for (std::size_t i = first; i < fields.size(); ++i) {
        if (i > first)
            text += ' ';
        text += fields[i];
    }
    return text;
}

// The name field is written with one leading "-", or two for a category that the category
// lists leave out.
struct CategoryName {
    std::string name;
    bool hidden;
};

CategoryName categoryName(const std::vector<std::string>& fields, std::size_t first,
                          const char* defaultName, const std::string& key)
{
    const std::string text = joinFrom(fields, first);
    CategoryName result;
    // Whether a name is given is up to its first field alone: "- Foo" takes the default name.
    if (given(fields, first))
        result.name = text.substr(1);
    else
        result.name = defaultName ? defaultName : key;
    result.hidden = text.size() >= 2 && text[1] == '-';
    if (!result.name.empty() && result.name[0] == '-')
        result.name.erase(0, 1);
    return result;
}

bool flagIs(const std::string& flags, std::size_t index, char lower)
{
    return index < flags.size() && std::tolower(static_cast<unsigned char>(flags[index])) == lower;
}

}  // namespace

Plexor::Plexor(int maxNodeCategories, int maxEdgeCategories)
    : _maxNodeCategories(maxNodeCategories), _maxEdgeCategories(maxEdgeCategories)
{
    thePlexor = this;
}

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
    initCategories();
    _graphInformation = std::make_unique<GraphInformation>(-1);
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
    view->add(_nodeListPopup.get());
    view->add(_edgeListPopup.get());
}

void Plexor::button1Press(Point<double> point)
{
    if (!_graphInformation || !_nodeSelection)
        return;
    _nodeSelection->setStartingNode(_graphInformation->nodeInformation()->nodeNearest(point));
}

NodeCategory* Plexor::nodeCategory(int number) const
{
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
    _nodeCategories.resize(static_cast<std::size_t>(std::max(_maxNodeCategories, 0)) + 1);
    for (int i = 1; i <= _maxNodeCategories; ++i) {
        const std::string key = "Nodes " + std::to_string(i);
        const std::vector<std::string> fields = splitFields(file.lookup(key.c_str()), 8);

        auto pick = [&fields](std::size_t index, const char* byDefault, const char* builtIn) {
            if (given(fields, index))
                return fields[index];
            return std::string(byDefault ? byDefault : builtIn);
        };
        const std::string color = pick(0, defaultNodeColor(i), "black");
        const std::string fontColor = pick(1, defaultNodeFontColor(i), "gray50");
        const std::string font = pick(2, defaultNodeFont(i), "TimesMedium");
        const CategoryName name = categoryName(fields, 4, defaultNodeName(i), key);
        // The first character of the flag field only stands in front of the flags.
        const std::string flags = fields.size() >= 4 ? fields[3] : "---------";

        _nodeCategories[static_cast<std::size_t>(i)] = std::make_unique<NodeCategory>(
            name.name.c_str(), color.c_str(), ("Node-Color " + name.name).c_str(),
            fontColor.c_str(), ("Font-Color " + name.name).c_str(), font.c_str(), 0.5f,
            flagIs(flags, 1, 'y'), flagIs(flags, 2, 'y'), !flagIs(flags, 3, 'n'), name.hidden);
    }

    assert(_maxEdgeCategories>=1);
    _edgeCategories.clear();
    _edgeCategories.resize(static_cast<std::size_t>(std::max(_maxEdgeCategories, 0)) + 1);
    for (int j = 1; j <= _maxEdgeCategories; ++j) {
        const std::string key = "Edges " + std::to_string(j);
        const std::vector<std::string> fields = splitFields(file.lookup(key.c_str()), 5);

        const char* byDefault = defaultEdgeColor(j);
        const std::string color = given(fields, 0) ? fields[0] : byDefault ? byDefault : "blue";
        const CategoryName name = categoryName(fields, 1, defaultEdgeName(j), key);

        auto category = std::make_unique<EdgeCategory>(name.name.c_str(), color.c_str(),
                                                       ("Edge-Color " + name.name).c_str(), 0,
                                                       false, name.hidden);
        const double width = defaultEdgeLineWidth(j);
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
