/*
 * Prints what the window shows and holds the settings for it: sheet, margins, frame and background
 * name. print() hands these to the export with the context entries, then clears the area and
 * replays the repaint callbacks, whose primitives come back through target(). The margins are
 * process-wide and enter the page area only in setPage(), so setMargins() has to come first.
 */
#include "Postscript.h"

#include <array>
#include <cassert>
#include <vector>

#include "frontend/ClientInterface.h"
#include "frontend/DrawArea.h"
#include "frontend/DrawColor.h"
#include "frontend/DrawContext.h"
#include "frontend/core/WorldTransform.h"
#include "postscript/core/PageGeometry.h"
#include "postscript/core/PaperFormats.h"
#include "frontend/core/TextOutput.h"

namespace drel {

namespace {

// Index of the upright A4 sheet in paperFormats, where "Din A2" is 0.
constexpr int a4 = 2;

void setColour(ContextEntry& e, const DrawColor* color)
{
    // Without a colour the entry keeps the values it was created with.
    if (!color)
        return;
    e.red = color->redComponent();
    e.green = color->greenComponent();
    e.blue = color->blueComponent();
    e.colorName = color->colorName;
}

}  // namespace

// The entries of the context arrays: the drawing area's contexts, then its colours.
std::vector<ContextEntry> Postscript::contextEntries(const DrawArea& area)
{
    // IDs count from 1 and no ID is skipped, so context id lands at id - 1 and colour id at
    // numContexts() + id - 1. The writers compute their indices the same way; another order here
    // would give primitives the wrong entry.
    std::vector<ContextEntry> entries;
    for (int id = 1; id <= area.numContexts(); ++id) {
        const DrawContext* c = area.getContext(id);
        ContextEntry e;
        e.kind = ContextEntry::context;
        setColour(e, c->color.get());
        e.lineWidth = c->lineWidth;
        e.lineStyle = c->lineStyle;
        e.capStyle = c->capStyle;
        e.joinStyle = c->joinStyle;
        e.font = c->postscriptFontName;
        e.name = c->name;
        entries.push_back(std::move(e));
    }
    for (int id = 1; id <= area.numColors(); ++id) {
        const DrawColor* c = area.getColor(id);
        ContextEntry e;
        e.kind = ContextEntry::color;
        setColour(e, c);
        e.name = c->idName;
        entries.push_back(std::move(e));
    }
    return entries;
}

void Postscript::replay(DrawArea& area, const Rect<double>& region, const Rect<int>& page)
{
    // The callbacks look only at what lies on the page, as they do for a part of the window:
    // the region widened to the page's shape, and around it as much again for what reaches in
    // from outside (a line's width, a label). The page cuts the rest off.
    Rect<double> shown = region;
    if (!shown.isEmpty() && !page.isEmpty())
        fitAspect(shown, page);
    const double dx = shown.width(), dy = shown.height();
    // The callbacks get a pointer to the first of five rectangles, and only that one is filled in.
    // A shown width from 0 to 10 becomes -10 to 20 before it is cut to the world.
    std::array<Rect<double>, 5> areas;
    areas[0] = Rect<double>(shown.p1().x() - dx, shown.p1().y() - dy, shown.p2().x() + dx,
                            shown.p2().y() + dy)
                   .intersect(area.worldRect());
    const auto& callbacks = area.repaintCallbacks();
    const auto& clientData = area.repaintCallbackClientData();
    // The callback arrays are read from index 1, not 0.
    for (int i = area.numRepaintCallbacks(); i >= 1; --i)
        callbacks[i](&areas[0], clientData[i]);
}

Postscript::Postscript()
{
    assert(paperFormats);
    setPage(0, 0, a4);
}

Postscript::~Postscript() = default;

void Postscript::setMargins(const char* const* texts)
{
    if (!texts)
        return;
    // Needs four texts in this order. The page area in use stays as it is until the next
    // setPage().
    leftMargin = marginPoints(texts[0]);
    rightMargin = marginPoints(texts[1]);
    topMargin = marginPoints(texts[2]);
    bottomMargin = marginPoints(texts[3]);
}

void Postscript::setPage(int frame, int landscape, int format)
{
    _frame = frame;
    // `turned` is both the number of upright formats and the distance to their landscape versions:
    // format 2 in landscape is entry turned + 2. An index out of range becomes A4 before the
    // distance is added, so it still follows the orientation.
    const int f = format >= 0 && format < PaperFormats::turned ? format : a4;
    _paper = &(*paperFormats)[landscape ? f + PaperFormats::turned : f];
    _orientation = landscape ? "Landscape" : "Portrait";
    // The qualifier is needed because the member pageArea() hides the free function.
    _pageArea.emplace(drel::pageArea(*_paper, leftMargin, rightMargin, topMargin, bottomMargin));
}

std::string Postscript::defaultFileName()
{
    // Looked up once and then kept, also when there is no client yet and the name becomes "Drel".
    if (_resourceName.empty())
        _resourceName = theClient ? theClient->resourceName() : "Drel";
    return _resourceName + "Postscript.ps";
}

PageSetup Postscript::pageSetup() const
{
    PageSetup setup;
    setup.paper = *_paper;
    setup.area = *_pageArea;
    setup.landscape = _orientation[0] == 'L';
    setup.frame = _frame != 0;
    setup.backgroundName = _backgroundName;
    return setup;
}

void Postscript::print(const char* path)
{
    DrawArea* area = theDrawArea;
    assert(area);
    if (!area)
        return;
    const Rect<double> region = area->worldRect().intersect(area->visibleRect());
    // The export has to be open before the area is cleared and repainted, since it is what
    // receives the primitives.
    if (_export.begin(path, pageSetup(), region, !area->yUp(), contextEntries(*area),
                      area->numContexts(), area->numColors())
        != PageExport::Outcome::ok) {
        // Printing a null pointer with %s is undefined, so it becomes an empty text.
        printf("Can't open %s\n", path ? path : "");
        return;
    }
    area->clearScreen();
    _export.writeFrame();
    replay(*area, region, *_pageArea);
    // Asked while the export is still open; the answer is needed after finish() to choose the
    // message.
    const bool cairo = _export.cairo();
    if (_export.finish() != PageExport::Outcome::ok)
        printf(cairo ? "IO-ERROR in CairoWriter::print()\n"
                     : "IO-ERROR in Postscript::closePostscriptFile()\n");
}

void Postscript::setBackgroundName(const char* colorName)
{
    // Kept here until pageSetup() hands it to the next print.
    _backgroundName = colorName ? colorName : "";
}

}  // namespace drel
