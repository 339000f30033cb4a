#include "Postscript.h"

#include <array>
#include <cassert>
#include <vector>

#include "ClientInterface.h"
#include "DrawArea.h"
#include "DrawColor.h"
#include "DrawContext.h"
#include "RegularFile.h"
#include "PageGeometry.h"
#include "PaperFormats.h"
#include "PostscriptPage.h"
#include "TextOutput.h"

namespace drel {

namespace {

constexpr int a4 = 2;

void setColour(ContextEntry& e, const DrawColor* color)
{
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

void Postscript::replay(DrawArea& area)
{
    std::array<Rect<double>, 5> areas;
    areas[0] = area.worldRect();
    const auto& callbacks = area.repaintCallbacks();
    const auto& clientData = area.repaintCallbackClientData();
    for (int i = area.numRepaintCallbacks(); i >= 1; --i)
        callbacks[i](&areas[0], clientData[i]);
}

Postscript::Postscript()
{
    assert(paperFormats);
    setPage(0, 0, a4);
}

Postscript::~Postscript()
{
    _page.reset();
    if (_file)
        closePostscriptFile();
}

void Postscript::setMargins(const char* const* texts)
{
    if (!texts)
        return;
    leftMargin = marginPoints(texts[0]);
    rightMargin = marginPoints(texts[1]);
    topMargin = marginPoints(texts[2]);
    bottomMargin = marginPoints(texts[3]);
}

void Postscript::setPage(int frame, int landscape, int format)
{
    _frame = frame;
    const int f = format >= 0 && format < PaperFormats::turned ? format : a4;
    _paper = &(*paperFormats)[landscape ? f + PaperFormats::turned : f];
    _orientation = landscape ? "Landscape" : "Portrait";
    _pageArea.emplace(drel::pageArea(*_paper, leftMargin, rightMargin, topMargin, bottomMargin));
}

std::string Postscript::defaultFileName()
{
    if (_resourceName.empty())
        _resourceName = theClient ? theClient->resourceName() : "Drel";
    return _resourceName + "Postscript.ps";
}

bool Postscript::openPostscriptFile(const char* path)
{
    if (_file)
        closePostscriptFile();
    _file = openForWriting(path);
    if (!_file) {
        printf("Can't open %s\n", path ? path : "");
        return false;
    }
    return true;
}

void Postscript::closePostscriptFile()
{
    if (!_file)
        return;
    // A write that failed on the way (a full disk) shows in the stream's error flag.
    bool failed = std::ferror(_file) != 0;
    if (std::fclose(_file) != 0)
        failed = true;
    _file = nullptr;
    if (failed)
        printf("IO-ERROR in Postscript::closePostscriptFile()\n");
}

void Postscript::print(const char* path)
{
    DrawArea* area = theDrawArea;
    assert(area);
    if (!area || !openPostscriptFile(path))
        return;
    _printing = true;

    const Rect<double> world = area->worldRect();
    const Rect<double> region = world.intersect(area->visibleRect());
    _page = std::make_unique<PostscriptPage>(_file, *_paper, *_pageArea,
                                             _orientation[0] == 'L');
    _page->setRegion(region, !area->yUp());
    _page->writeHeader();
    _numContexts = area->numContexts();
    _numColors = area->numColors();
    _page->writeContextArrays(contextEntries(*area));
    _page->writeClipping();
    area->clearScreen();
    if (_frame)
        _page->writeFrame();

    replay(*area);

    _page->finish();
    closePostscriptFile();
    _page.reset();
    _printing = false;
}

}  // namespace drel
