/*
 * Sends drawing calls to the page of the running print and leaves out what would be hidden or
 * drawn twice. Small circles and rectangles wait in _dots, one per cell, and flushDots draws them
 * before anything else goes onto the page, so the painting order holds. Lines go out at once
 * unless the same one still counts as visible; drawing anything else ends that. PageExport opens
 * the file, picks the PostScript or the cairo writer by the file's name and closes the file at the
 * end. A background and a frame belong before the picture, since PostscriptPage shrinks its
 * drawing area after them.
 */
#include "PageWriter.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "frontend/core/FontFitting.h"
#include "PageGeometry.h"
#include "frontend/core/RegularFile.h"

namespace drel {

// ---------------------------------------------------------------- PageThinning

void PageThinning::clear()
{
    _lines.clear();
    _lineIndex = -1;
    drawnOther();
}

// Packs the column into the upper 32 bits and the row into the lower ones. floor keeps the cells
// on both sides of zero apart: with size 0.25 the point (1.3, -0.1) is column 5, row -1. The step
// through int64 is needed because converting a negative double straight to an unsigned type is
// undefined.
std::uint64_t PageThinning::cell(double x, double y, double size)
{
    // Far-off coordinates fold onto the same cells; they are cut off the page anyway.
    const auto cx = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(x / size)));
    const auto cy = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(y / size)));
    return static_cast<std::uint64_t>(cx) << 32 | cy;
}

bool PageThinning::line(int index, double ax, double ay, double bx, double by)
{
    // A new look makes all marks stale at once by raising the stamp, with no walk through the map.
    // Going back to an earlier look raises it again, so lines drawn before the change are drawn
    // anew.
    if (index != _lineIndex) {
        _lineIndex = index;
        ++_lineStamp;
    }
    std::uint64_t a = cell(ax, ay, lineCell), b = cell(bx, by, lineCell);
    // The ends are put in order, so a line drawn from b to a counts as the one from a to b.
    if (b < a)
        std::swap(a, b);
    // Bounds the memory at about 16 million marks. Forgetting them costs only some repeated lines.
    if (_lines.size() > (1u << 24))
        _lines.clear();
    // Two lines whose keys collide only replace each other's mark.
    LineMark& mark = _lines[a * 0x9E3779B97F4A7C15ull ^ b];
    // A mark just created by the map has stamp 0 and zero cells, while _lineStamp starts at 1, so
    // a first line does not pass for a repeated one. The full cells are compared because the map's
    // key is only a mix of them.
    if (mark.stamp == _lineStamp && mark.a == a && mark.b == b)
        return false;
    mark = LineMark{a, b, _lineStamp};
    return true;
}

// ---------------------------------------------------------------- PageWriter

template <class Page>
PageWriter<Page>::PageWriter() = default;

template <class Page>
PageWriter<Page>::~PageWriter() = default;

// Every later call relies on what is set here, so both thinning stores are emptied of what an
// earlier print left. _dotOrder runs on, as only the order among waiting dots matters.
template <class Page>
void PageWriter<Page>::start(std::FILE* out, std::optional<CairoFormat> format,
                             const PageSetup& setup, const Rect<double>& region, bool yDown,
                             std::vector<ContextEntry> entries, int numContexts, int numColors)
{
    _frame = setup.frame;
    _backgroundName = setup.backgroundName;
    _numContexts = numContexts;
    _numColors = numColors;
    // Must hold the numContexts contexts first and then the numColors colours: the indices made
    // from IDs go into this vector unchecked.
    _entries = std::move(entries);
    _thinning.clear();
    _dots.clear();
    _area = setup.area;
    if constexpr (std::is_same_v<Page, PostscriptPage>) {
        (void)format;
        _page = std::make_unique<PostscriptPage>(out, setup.paper, setup.area, setup.landscape);
        // The region comes first because writeContextArrays scales the line widths with the
        // transform it sets. The rest is in the order in which the PostScript text must stand in
        // the file.
        _page->setRegion(region, yDown);
        _page->writeHeader();
        _page->writeContextArrays(_entries);
        _page->writeClipping();
    } else {
        _page = std::make_unique<CairoPage>(out, format.value_or(CairoFormat::pdf), setup.paper,
                                            setup.area);
        _page->setRegion(region, yDown);
        _page->setContexts(_entries);
    }
}

template <class Page>
void PageWriter<Page>::writeFrame()
{
    if (_page && _frame) {
        // Waiting dots are kept in world coordinates, and PostscriptPage::writeFrame changes the
        // transform. Dots flushed after it would land in another place than the one they were
        // sorted by.
        flushDots();
        _page->writeFrame();
        _thinning.drawnOther();
    }
}

template <class Page>
bool PageWriter<Page>::onPage(double x1, double y1, double x2, double y2) const
{
    return meetsBox(_area, x1, y1, x2, y2, 2);
}

// True tells the caller to draw the circle itself now; false means it was stored and flushDots
// will draw it. Only a circle at most one point across, in a known look and with its centre on the
// page, is stored.
template <class Page>
bool PageWriter<Page>::drawCircle(bool fill, int index, double x, double y, double r)
{
    const WorldTransform& t = _page->transform();
    if (index >= 0 && std::abs(t.sx * r) * 2 <= PageThinning::largestDot) {
        const double X = t.sx * x + t.ox, Y = t.sy * y + t.oy;
        if (!onPage(X, Y, X, Y))
            return true;  // the page leaves it out
        if (_dots.size() > (1u << 24))
            flushDots();
        // A later dot in the same cell overwrites the earlier one and takes a new order number, so
        // it is drawn at the place in the sequence where the last one came.
        _dots[PageThinning::cell(X, Y, PageThinning::dotCell)] =
            WaitingDot{_dotOrder++, index, fill, true, x, y, r, Rect<double>()};
        return false;
    }
    flushDots();
    // flushDots does this only when dots were waiting, but the circle the caller now draws may
    // cover lines in any case.
    _thinning.drawnOther();
    return true;
}

// Works as drawCircle does, with the rectangle's centre choosing the cell. Both sides must be at
// most one point: a bar of 0.2 by 30 points is drawn at once.
template <class Page>
bool PageWriter<Page>::drawRectangle(bool fill, int index, const Rect<double>& r)
{
    const WorldTransform& t = _page->transform();
    const double w = std::abs(t.sx * r.width()), h = std::abs(t.sy * r.height());
    if (index >= 0 && w <= PageThinning::largestDot && h <= PageThinning::largestDot) {
        const double cx = (r.p1().x() + r.p2().x()) / 2, cy = (r.p1().y() + r.p2().y()) / 2;
        const double X = t.sx * cx + t.ox, Y = t.sy * cy + t.oy;
        if (!onPage(X, Y, X, Y))
            return true;
        if (_dots.size() > (1u << 24))
            flushDots();
        _dots[PageThinning::cell(X, Y, PageThinning::dotCell)] = WaitingDot{_dotOrder++, index, fill, false, 0, 0, 0, r};
        return false;
    }
    flushDots();
    _thinning.drawnOther();
    return true;
}

template <class Page>
void PageWriter<Page>::flushDots()
{
    if (_dots.empty())
        return;
    // The map has no order of its own, so the dots are copied out and sorted by the number they
    // got on arrival.
    std::vector<WaitingDot> dots;
    dots.reserve(_dots.size());
    for (const auto& d : _dots)
        dots.push_back(d.second);
    _dots.clear();
    std::sort(dots.begin(), dots.end(),
              [](const WaitingDot& a, const WaitingDot& b) { return a.order < b.order; });
    for (const WaitingDot& d : dots) {
        if (d.circle)
            _page->circle(d.fill, d.index, d.x, d.y, d.r);
        else
            _page->rectangle(d.fill, d.index, d.box);
    }
    _thinning.drawnOther();
}

// Once the page is gone isPrinting is false and further primitives are ignored. The stream stays
// open. PostscriptPage reports no result, so a failed write there shows only in the stream's error
// flag, which PageExport::finish reads.
template <class Page>
bool PageWriter<Page>::finish()
{
    if (!_page)
        return false;
    flushDots();
    bool ok = true;
    if constexpr (std::is_same_v<Page, PostscriptPage>)
        _page->finish();
    else
        ok = _page->finish();
    _page.reset();
    return ok;
}

template <class Page>
void PageWriter<Page>::drawLine(int index, double x1, double y1, double x2, double y2)
{
    const WorldTransform& t = _page->transform();
    const double ax = t.sx * x1 + t.ox, ay = t.sy * y1 + t.oy;
    const double bx = t.sx * x2 + t.ox, by = t.sy * y2 + t.oy;
    // A line with an unknown look or off the page area skips the thinning, and the page itself
    // decides what to do with it.
    if (index < 0 || !onPage(ax, ay, bx, by))
        return _page->line(index, x1, y1, x2, y2);
    // Must come before the thinning test. For line A, a dot and line A again, the flush draws the
    // dot and raises the stamp, so the second A is drawn over the dot instead of being taken for a
    // repeat.
    flushDots();
    if (_thinning.line(index, ax, ay, bx, by))
        _page->line(index, x1, y1, x2, y2);
}

template <class Page>
void PageWriter<Page>::writeLine(int id, double x1, double y1, double x2, double y2)
{
    if (_page)
        drawLine(contextIndex(id), x1, y1, x2, y2);
}

template <class Page>
void PageWriter<Page>::writeColorLine(int id, double x1, double y1, double x2, double y2)
{
    // Colours follow the contexts in the arrays: with 3 contexts, colour 1 has index 3, while
    // context 3 has index 2.
    if (_page)
        drawLine(colorIndex(id), x1, y1, x2, y2);
}

template <class Page>
void PageWriter<Page>::writeFillCircle(int id, double x, double y, double r)
{
    if (_page && drawCircle(true, contextIndex(id), x, y, r))
        _page->circle(true, contextIndex(id), x, y, r);
}

template <class Page>
void PageWriter<Page>::writeColorFillCircle(int id, double x, double y, double r)
{
    if (_page && drawCircle(true, colorIndex(id), x, y, r))
        _page->circle(true, colorIndex(id), x, y, r);
}

template <class Page>
void PageWriter<Page>::writeCircle(int id, double x, double y, double r)
{
    if (_page && drawCircle(false, contextIndex(id), x, y, r))
        _page->circle(false, contextIndex(id), x, y, r);
}

template <class Page>
void PageWriter<Page>::writeColorCircle(int id, double x, double y, double r)
{
    if (_page && drawCircle(false, colorIndex(id), x, y, r))
        _page->circle(false, colorIndex(id), x, y, r);
}

template <class Page>
void PageWriter<Page>::writeRectangle(int id, const Rect<double>& r)
{
    if (_page && drawRectangle(false, contextIndex(id), r))
        _page->rectangle(false, contextIndex(id), r);
}

template <class Page>
void PageWriter<Page>::writeFillRectangle(int id, const Rect<double>& r)
{
    if (_page && drawRectangle(true, contextIndex(id), r))
        _page->rectangle(true, contextIndex(id), r);
}

template <class Page>
void PageWriter<Page>::writeColorFillRectangle(int id, const Rect<double>& r)
{
    if (_page && drawRectangle(true, colorIndex(id), r))
        _page->rectangle(true, colorIndex(id), r);
}

template <class Page>
void PageWriter<Page>::writeFillPolygon(int id, const double* xy, int corners)
{
    const int index = contextIndex(id);
    if (!_page || index < 0 || !xy || corners < 3)
        return;
    // Never thinned: a polygon is drawn once per glyph, not by the million.
    flushDots();
    _thinning.drawnOther();
    _page->polygon(index, xy, corners);
}

// Draws the text in the largest font that fits the box, or a filled box in its place when none
// fits. That box may be small enough to wait as a dot.
template <class Page>
void PageWriter<Page>::writeString(int id, const char* text, const Rect<double>& box,
                                   int alignment, int count, float tolerance)
{
    const int index = contextIndex(id);
    if (!_page || index < 0 || !text)
        return;
    // On the PostScript page this call also counts the box into the bounding box, for the text and
    // the filled box alike.
    const PostscriptPage::TextBox b = _page->textBox(box);
    if (!b.shown)
        return;
    // Fitted to the box in points, a little smaller than on the screen, whose fonts run wider.
    // A context without a font shows where its text would be.
    const std::string& font = _entries[static_cast<std::size_t>(index)].font;
    const PageText fit = font.empty() ? PageText()
                                      : _fonts.fit(font, text, printingCount(count), b.width,
                                                   b.height, tolerance);
    if (fit.fits) {
        flushDots();
        _thinning.drawnOther();
        // The baseline lies above the box's lower edge by the descent: an edge at 100 and a
        // descent of 3 give 103.
        _page->string(index, text, b, b.y + fit.descent, alignment, fit.height);
    } else if (drawRectangle(true, index, box)) {
        _page->rectangle(true, index, box);
    }
}

template <class Page>
void PageWriter<Page>::writeBackground(int colorId)
{
    const int index = colorIndex(colorId);
    if (!_page || index < 0)
        return;
    // The configured background is the paper's own white; only a colour the user chose is drawn.
    if (_entries[static_cast<std::size_t>(index)].colorName == _backgroundName)
        return;
    // The dots have to go out first: the background would otherwise lie beneath dots that were
    // drawn before it, and without a frame the PostScript page changes its transform in this call.
    flushDots();
    _page->writeBackground(index, _frame);
    _thinning.drawnOther();
}

template <class Page>
void PageWriter<Page>::setBackgroundName(const char* colorName)
{
    // A std::string must not be assigned from a null pointer.
    _backgroundName = colorName ? colorName : "";
}

// The member definitions stand in this file only and the header declares these two instances
// extern, so a further page type needs its own line here.
template class PageWriter<PostscriptPage>;
template class PageWriter<CairoPage>;

// ---------------------------------------------------------------- PageExport

PageExport::PageExport() = default;

// An export left open is still completed and closed, but its outcome is lost.
PageExport::~PageExport()
{
    if (_file)
        finish();
}

// A file still open from an earlier begin is finished first, and its outcome is dropped. The
// format depends on the name alone. When opening fails no page is started, so primitives that
// follow are ignored.
PageExport::Outcome PageExport::begin(const char* path, const PageSetup& setup,
                                     const Rect<double>& region, bool yDown,
                                     const std::vector<ContextEntry>& entries, int numContexts,
                                     int numColors)
{
    if (_file)
        finish();
    const std::optional<CairoFormat> format = cairoFormat(path);
    _file = openForWriting(path);
    if (!_file)
        return Outcome::cannotOpen;
    _cairoFile = format.has_value();
    if (_cairoFile)
        _cairo.start(_file, format, setup, region, yDown, entries, numContexts, numColors);
    else
        _postscript.start(_file, std::nullopt, setup, region, yDown, entries, numContexts,
                          numColors);
    return Outcome::ok;
}

void PageExport::writeFrame()
{
    if (_cairoFile)
        _cairo.writeFrame();
    else
        _postscript.writeFrame();
}

// The page must end before the stream is checked, as ending it still writes. Without an open file
// the answer is writeFailed.
PageExport::Outcome PageExport::finish()
{
    if (!_file)
        return Outcome::writeFailed;
    bool ok = _cairoFile ? _cairo.finish() : _postscript.finish();
    // A write that failed on the way (a full disk) shows in the stream's error flag.
    ok = std::ferror(_file) == 0 && ok;
    // fclose stands before ok so that the file is closed even after an earlier failure. It also
    // writes out what is still buffered, so its own result counts.
    ok = std::fclose(_file) == 0 && ok;
    _file = nullptr;
    return ok ? Outcome::ok : Outcome::writeFailed;
}

// Before the first begin this is the PostScript writer, which has no page yet and ignores
// primitives.
PrimitiveWriter& PageExport::target()
{
    if (_cairoFile)
        return _cairo;
    return _postscript;
}

bool PageExport::isPrinting() const
{
    return _cairo.isPrinting() || _postscript.isPrinting();
}

// Takes effect for the running page; the next begin replaces the name by that of its setup.
void PageExport::setBackgroundName(const char* colorName)
{
    _cairo.setBackgroundName(colorName);
    _postscript.setBackgroundName(colorName);
}

}  // namespace drel
