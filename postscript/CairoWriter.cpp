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
    ok = std::fclose(file) == 0 && ok;
    if (!ok)
        printf("IO-ERROR in CairoWriter::print()\n");
}

void CairoWriter::writeLine(int id, double x1, double y1, double x2, double y2)
{
    if (_page)
        _page->line(contextIndex(id), x1, y1, x2, y2);
}

void CairoWriter::writeColorLine(int id, double x1, double y1, double x2, double y2)
{
    if (_page)
        _page->line(colorIndex(id), x1, y1, x2, y2);
}

void CairoWriter::writeFillCircle(int id, double x, double y, double r)
{
    if (_page)
        _page->circle(true, contextIndex(id), x, y, r);
}

void CairoWriter::writeColorFillCircle(int id, double x, double y, double r)
{
    if (_page)
        _page->circle(true, colorIndex(id), x, y, r);
}

void CairoWriter::writeCircle(int id, double x, double y, double r)
{
    if (_page)
        _page->circle(false, contextIndex(id), x, y, r);
}

void CairoWriter::writeColorCircle(int id, double x, double y, double r)
{
    if (_page)
        _page->circle(false, colorIndex(id), x, y, r);
}

void CairoWriter::writeRectangle(int id, const Rect<double>& r)
{
    if (_page)
        _page->rectangle(false, contextIndex(id), r);
}

void CairoWriter::writeFillRectangle(int id, const Rect<double>& r)
{
    if (_page)
        _page->rectangle(true, contextIndex(id), r);
}

void CairoWriter::writeColorFillRectangle(int id, const Rect<double>& r)
{
    if (_page)
        _page->rectangle(true, colorIndex(id), r);
}

void CairoWriter::writeString(int id, const char* text, const Rect<double>& box, int alignment,
                              int count, float tolerance)
{
    const int index = contextIndex(id);
    if (!_page || index < 0 || !text)
        return;
    const PostscriptPage::TextBox b = _page->textBox(box);
    if (!b.shown)
        return;
    DrawContext* context = theDrawArea->getContext(id);
    int x = b.x, y = b.y;
    // Fitted in points, as for the PostScript file, so both show the text at one size.
    if (context->fitFont(text, x, y, b.width, b.height, alignment, -1, count, tolerance, true))
        _page->string(index, text, b, y, alignment, context->fontHeight);
    else
        _page->rectangle(true, index, box);
}

void CairoWriter::writeBackground(int colorId)
{
    if (!_page || colorId == 0)
        return;
    const DrawColor* color = theDrawArea->getColor(colorId);
    // The configured background is the paper's own white; only a colour the user chose is drawn.
    if (!color || color->colorName == _backgroundName)
        return;
    _page->writeBackground(colorIndex(colorId), _frame);
}

void CairoWriter::setBackgroundName(const char* colorName)
{
    _backgroundName = colorName ? colorName : "";
}

}  // namespace drel
