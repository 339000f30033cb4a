/*
 * Prints the drawing area's picture into a PDF, SVG or PNG file. print() opens the file, sets up a
 * CairoPage and has the picture repainted; the inherited write methods pass the primitives on to
 * _page while it exists.
 */
#include "CairoWriter.h"

#include <cassert>
#include <cstdio>

#include "CairoPage.h"
#include "DrawArea.h"
#include "DrawColor.h"
#include "DrawContext.h"
#include "RegularFile.h"
#include "Postscript.h"
#include "TextOutput.h"

namespace drel {

CairoWriter::CairoWriter() = default;
CairoWriter::~CairoWriter() = default;

void CairoWriter::print(const char* path, const Postscript& settings)
{
    DrawArea* area = theDrawArea;
    assert(area);
    // Settled before the file is opened, so a path without a known format touches no file.
    const std::optional<CairoFormat> format = cairoFormat(path);
    if (!area || !format)
        return;
    std::FILE* file = openForWriting(path);
    if (!file) {
        printf("Can't open %s\n", path);
        return;
    }
    _frame = settings.frame();
    setBackgroundName(settings.backgroundName().c_str());

    const Rect<double> region = area->worldRect().intersect(area->visibleRect());
    _page = std::make_unique<CairoPage>(file, *format, settings.paper(), settings.pageArea());
    _page->setRegion(region, !area->yUp());
    // The inherited index functions check IDs against these counts, so they must match the entries
    // given to the page before anything is drawn.
    _numContexts = area->numContexts();
    _numColors = area->numColors();
    _page->setContexts(Postscript::contextEntries(*area));
    area->clearScreen();
    if (_frame)
        _page->writeFrame();
    Postscript::replay(*area);

    bool ok = _page->finish();
    _page.reset();
    ok = std::ferror(file) == 0 && ok;
    // fclose() stands left of && so that the file is closed even after an earlier error.
    ok = std::fclose(file) == 0 && ok;
    if (!ok)
        printf("IO-ERROR in CairoWriter::print()\n");
}

}  // namespace drel
