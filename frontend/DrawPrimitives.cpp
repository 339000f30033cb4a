// Colour and context registration and the drawing primitives of the drawing area.

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "ColorTable.h"
#include "DrawArea.h"
#include "DrawColor.h"
#include "DrawContext.h"
#include "PrimitiveBatch.h"
#include "frontend/core/PrimitiveWriter.h"
#include "ViewCmds.h"

namespace drel {

namespace {

// A null `b` matches nothing, not even an unnamed entry, so the find functions return 0 for a null
// name instead of comparing against it.
bool sameName(const std::string& a, const char* b)
{
    return b && a == b;
}

}  // namespace

// ---------------------------------------------------------------- registration

int DrawArea::addColor(const char* colorName, const char* idName)
{
    // The colour name is checked before the lookup, so a name the table refuses gives 0 even when
    // idName is already registered.
    if (!_colorTable->checkColorName(colorName))
        return 0;
    // A second registration under the same idName returns the old ID and leaves that colour as it
    // was; the new colorName is not applied.
    if (const int id = findColor(idName))
        return id;
    auto color = std::make_unique<DrawColor>(idName, _display, _colorTable.get());
    color->allocate(colorName);
    _colors.push_back(std::move(color));
    // IDs are positions in _colors counted from 1, so the entry just appended has the current
    // count as its ID, and 0 stays free to mean failure.
    return numColors();
}

// Linear search from ID 1; the first entry with the name wins, and 0 means none.
int DrawArea::findColor(const char* idName) const
{
    for (int i = 1; i <= numColors(); ++i)
        if (sameName(_colors[i]->idName, idName))
            return i;
    return 0;
}

// The pointer is borrowed: _colors keeps ownership. An ID outside 1..numColors(), 0 included,
// gives null, so callers can pass an unchecked result of addColor.
DrawColor* DrawArea::getColor(int id) const
{
    return id >= 1 && id <= numColors() ? _colors[id].get() : nullptr;
}

// Works like addColor, but in the separate ID space of contexts: 0 for a refused colour name, the
// old ID for a known context name, otherwise the position of the new entry.
int DrawArea::addContext(const char* colorName, const char* contextName)
{
    if (!_colorTable->checkColorName(colorName))
        return 0;
    if (const int id = findContext(contextName))
        return id;
    // The line width limit starts as the shorter side of the world: a 4 by 3 world gives 3.
    // setMaxLineWidth can replace it later.
    const double maxLineWidth = std::min(_world.width(), _world.height());
    auto context =
        std::make_unique<DrawContext>(_display, contextName, _defaultContext.get(), maxLineWidth);
    // The context gets a DrawColor of its own rather than an entry in _colors, so its name and
    // pixel never show up in findColor or getColor.
    context->color = std::make_unique<DrawColor>(contextName, _display, _colorTable.get());
    context->color->allocate(colorName);
    context->dirty = true;
    _contexts.push_back(std::move(context));
    return numContexts();
}

int DrawArea::addContext(const char* colorName, const char* contextName, const char* fontName)
{
    // The font is set on whatever ID comes back, so calling this for a context that already exists
    // keeps its colour but changes its font.
    const int id = addContext(colorName, contextName);
    if (id)
        _contexts[id]->setFont(fontName);
    return id;
}

int DrawArea::findContext(const char* contextName) const
{
    for (int i = 1; i <= numContexts(); ++i)
        if (sameName(_contexts[i]->name, contextName))
            return i;
    return 0;
}

DrawContext* DrawArea::getContext(int id) const
{
    return id >= 1 && id <= numContexts() ? _contexts[id].get() : nullptr;
}

void DrawArea::hideContext(int id)
{
    if (DrawContext* context = getContext(id))
        context->hidden = true;
}

// Stores the limit alone and returns the context so that the caller can go on with it; null for an
// unknown ID.
DrawContext* DrawArea::setMaxLineWidth(int id, double maxLineWidth)
{
    DrawContext* context = getContext(id);
    if (context)
        context->maxLineWidth = maxLineWidth;
    return context;
}

// ---------------------------------------------------------------- selecting IDs

DrawArea::Reserved DrawArea::selectReserved(int& id)
{
    if (id == XORID) {
        if (_inRepaint) {
            std::fprintf(stderr, "WARNING: don't use XORID in Repainting\n");
            return Reserved::refused;
        }
        _currentGC = _xorGC.get();
        return Reserved::selected;
    }
    if (id == CLEARID) {
        if (_inRepaint) {
            std::fprintf(stderr, "WARNING: don't use CLEARID in Repainting\n");
            return Reserved::refused;
        }
        // With a background configured, clearing is painting in that colour, so CLEARID is
        // replaced by the colour's ID and goes through the normal drawing GC. Background 0, or no
        // clear command, uses the clear GC.
        const int background = _clearScreenCmd ? _clearScreenCmd->background() : 0;
        if (background == 0) {
            _currentGC = _clearGC.get();
            return Reserved::selected;
        }
        id = background;
    }
    return Reserved::none;
}

// Shared end of loadColor and loadContext-style selection: puts one complete set of attributes
// where the next primitive will read it, either in the batch or in _drawGC.
void DrawArea::loadDrawState(unsigned long pixel, int width, int lineStyle, int capStyle,
                             int joinStyle)
{
    // Recorded in both branches, because while a batch is active the GC may still hold an older
    // width; currentLineWidth answers from this field.
    _drawLineWidth = width;
    // A batch keeps the state itself and loads it into the GC only when it sends requests.
    if (_batch->active()) {
        _batch->setState(pixel, width, lineStyle, capStyle, joinStyle);
        return;
    }
    XSetLineAttributes(_display, _drawGC.get(), static_cast<unsigned int>(width), lineStyle,
                       capStyle, joinStyle);
    XSetForeground(_display, _drawGC.get(), pixel);
}

bool DrawArea::loadColor(int id)
{
    // Set before the shortcut below: an XOR or clear selection may have left _currentGC elsewhere
    // while _currentColor still names this colour.
    _currentGC = _drawGC.get();
    // The colour is already loaded, so no request is needed. _currentColor is 0 while a context is
    // loaded, and the range test keeps a request for ID 0 from matching that.
    if (id == _currentColor && id >= 1 && id <= numColors() && !_colors[id]->dirty)
        return true;
    if (id < 1 || id > numColors())
        return false;
    DrawColor& color = *_colors[id];
    color.dirty = false;
    loadDrawState(color.pixel, 0, LineSolid, CapButt, JoinMiter);
    _currentColor = id;
    // Colours and contexts share _drawGC, so loading one must forget the other. If _currentContext
    // kept its value, selecting that context next would take the shortcut and draw with this
    // colour's attributes.
    _currentContext = 0;
    return true;
}

bool DrawArea::selectColor(int id)
{
    switch (selectReserved(id)) {
    case Reserved::selected:
        return true;
    case Reserved::refused:
        return false;
    case Reserved::none:
        break;
    }
    return loadColor(id);
}

bool DrawArea::selectContext(int id)
{
    // Remembered now because selectReserved may overwrite id with the background's colour ID,
    // after which it no longer equals CLEARID and could be mistaken for a context ID.
    const bool clear = id == CLEARID;
    switch (selectReserved(id)) {
    case Reserved::selected:
        return true;
    case Reserved::refused:
        return false;
    case Reserved::none:
        break;
    }
    if (clear)  // the configured background, as a colour
        return loadColor(id);

    _currentGC = _drawGC.get();
    // Same shortcut as in loadColor. A change to a context that is already loaded reaches the GC
    // only if its dirty flag is set.
    if (id == _currentContext && id >= 1 && id <= numContexts() && !_contexts[id]->dirty)
        return true;
    if (id < 1 || id > numContexts())
        return false;
    DrawContext& context = *_contexts[id];
    context.dirty = false;
    // The width is kept in world units and converted to pixels at this moment, so a loaded context
    // keeps its old pixel width after a change of _transform until it is dirty or another entry
    // has been selected. A negative length becomes 0.
    const int width = std::max(_transform.length(context.lineWidth), 0);
    loadDrawState(context.color ? context.color->pixel : 0, width, context.lineStyle,
                  context.capStyle, context.joinStyle);
    _currentContext = id;
    _currentColor = 0;
    return true;
}

// ---------------------------------------------------------------- output

PrimitiveBatch* DrawArea::batchFor()
{
    if (!_batch->active())
        return nullptr;
    if (_currentGC == _drawGC.get())
        return _batch.get();
    // The batch holds primitives for _drawGC only. One that uses the XOR or clear GC goes out
    // directly, so what was collected earlier has to be sent first or the drawing order would
    // change.
    _batch->flush();
    return nullptr;
}

void DrawArea::lineOut(int x1, int y1, int x2, int y2)
{
    if (PrimitiveBatch* batch = batchFor()) {
        batch->line(x1, y1, x2, y2);
        return;
    }
    // Without a batch, each output function draws up to twice: to the window unless only the
    // pixmap is wanted, and to the pixmap unless the server is grabbed or there is none.
    const Window win = window();
    if (!_pixmapOnly && win)
        XDrawLine(_display, win, _currentGC, x1, y1, x2, y2);
    if (!_serverGrabbed && _pixmap)
        XDrawLine(_display, _pixmap.get(), _currentGC, x1, y1, x2, y2);
}

void DrawArea::arcOut(bool fill, int x, int y, int diameter)
{
    const Window win = window();
    const auto d = static_cast<unsigned int>(diameter);
    if (PrimitiveBatch* batch = batchFor()) {
        if (fill && d == 1)
            batch->rectangle(true, x, y, 1, 1);
        else
            batch->arc(fill, x, y, diameter);
        return;
    }
    // X fills no pixel for an arc of one pixel's size; a dot is what is meant.
    if (fill && d == 1) {
        if (!_pixmapOnly && win)
            XFillRectangle(_display, win, _currentGC, x, y, 1, 1);
        if (!_serverGrabbed && _pixmap)
            XFillRectangle(_display, _pixmap.get(), _currentGC, x, y, 1, 1);
        return;
    }
    // Both functions take the same arguments, so one pointer serves both targets. X measures
    // angles in 64ths of a degree, so 360 * 64 = 23040 is the full circle.
    auto out = fill ? XFillArc : XDrawArc;
    if (!_pixmapOnly && win)
        out(_display, win, _currentGC, x, y, d, d, 0, 360 * 64);
    if (!_serverGrabbed && _pixmap)
        out(_display, _pixmap.get(), _currentGC, x, y, d, d, 0, 360 * 64);
}

void DrawArea::rectangleOut(bool fill, int x, int y, int width, int height)
{
    const Window win = window();
    const auto w = static_cast<unsigned int>(width);
    const auto h = static_cast<unsigned int>(height);
    if (PrimitiveBatch* batch = batchFor()) {
        batch->rectangle(fill, x, y, width, height);
        return;
    }
    auto out = fill ? XFillRectangle : XDrawRectangle;
    if (!_pixmapOnly && win)
        out(_display, win, _currentGC, x, y, w, h);
    if (!_serverGrabbed && _pixmap)
        out(_display, _pixmap.get(), _currentGC, x, y, w, h);
}

void DrawArea::polygonOut(XPoint* points, int count)
{
    // Polygons are few (one per glyph): they go out at once, after what the batch holds.
    if (_batch->active())
        _batch->flush();
    const Window win = window();
    // Complex makes no promise about the outline's shape, so concave and self-crossing polygons
    // are allowed; CoordModeOrigin means each point is absolute, not relative to the one before.
    if (!_pixmapOnly && win)
        XFillPolygon(_display, win, _currentGC, points, count, Complex, CoordModeOrigin);
    if (!_serverGrabbed && _pixmap)
        XFillPolygon(_display, _pixmap.get(), _currentGC, points, count, Complex, CoordModeOrigin);
}

int DrawArea::currentLineWidth() const
{
    // The XOR and clear GCs are not tracked by _drawLineWidth, so their width is read from the GC
    // itself; 0 if that fails.
    if (_currentGC == _drawGC.get())
        return _drawLineWidth;
    XGCValues values;
    if (!XGetGCValues(_display, _currentGC, GCLineWidth, &values))
        return 0;
    return values.line_width;
}

// Expects x1 <= x2 and y1 <= y2 in window pixels. The window is widened by margin on each side,
// and touching the widened edge still counts as a hit: with a left edge at 0 and margin 3, x2 = -4
// misses but x2 = -3 does not.
bool DrawArea::missesWindow(int x1, int y1, int x2, int y2, int margin) const
{
    return x2 < _device.p1().x() - margin || x1 > _device.p2().x() + margin
           || y2 < _device.p1().y() - margin || y1 > _device.p2().y() + margin;
}

// ---------------------------------------------------------------- primitives

void DrawArea::line(bool color, int id, double x1, double y1, double x2, double y2)
{
    // The page gets the unclipped world coordinates. XORID and CLEARID only make sense on the
    // screen, so they are dropped in print.
    if (printing()) {
        if (id != XORID && id != CLEARID) {
            if (color)
                _postscript->writeColorLine(id, x1, y1, x2, y2);
            else
                _postscript->writeLine(id, x1, y1, x2, y2);
        }
        return;
    }
    const double vx1 = _visible.p1().x(), vy1 = _visible.p1().y();
    const double vx2 = _visible.p2().x(), vy2 = _visible.p2().y();
    if (vx1 <= x1 && x1 <= vx2 && vy1 <= y1 && y1 <= vy2 && vx1 <= x2 && x2 <= vx2 && vy1 <= y2
        && y2 <= vy2) {
        // Wholly visible: what clipping leaves, ends ordered by x as a Line orders them, without
        // building Lines for the many edges of a repaint.
        if (x2 < x1) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
    } else {
        // Clipping happens in world units before the conversion to pixels, which keeps far-off
        // ends out of the requests, and before selection, so a line that is out of view changes no
        // GC state.
        const Line<double> clipped = Line<double>(x1, y1, x2, y2).clip(_visible);
        if (clipped.isEmpty())
            return;
        x1 = clipped.p1().x(), y1 = clipped.p1().y();
        x2 = clipped.p2().x(), y2 = clipped.p2().y();
    }
    if (!(color ? selectColor(id) : selectContext(id)))
        return;
    lineOut(_transform.x(x1), _transform.y(y1), _transform.x(x2), _transform.y(y2));
}

void DrawArea::circle(bool fill, bool color, int id, double x, double y, double radius)
{
    if (printing()) {
        if (id != XORID && id != CLEARID) {
            if (fill && color)
                _postscript->writeColorFillCircle(id, x, y, radius);
            else if (fill)
                _postscript->writeFillCircle(id, x, y, radius);
            else if (color)
                _postscript->writeColorCircle(id, x, y, radius);
            else
                _postscript->writeCircle(id, x, y, radius);
        }
        return;
    }
    // Selection comes before the visibility test because currentLineWidth reads the GC that was
    // just chosen.
    if (!(color ? selectColor(id) : selectContext(id)))
        return;
    const int r = _transform.length(radius);
    // An outline uses 2 * r so that it reaches exactly r pixels to both sides of the centre. A
    // filled circle converts the full diameter, which follows the true size more closely: if
    // length rounds to nearest, a radius of 2.6 pixels gives r = 3, an outline of 6 and a disc of
    // 5.
    int diameter = fill ? _transform.length(2 * radius) : 2 * r;
    // A circle smaller than a pixel still leaves a mark; when filled, arcOut turns this size into
    // a one-pixel dot.
    if (diameter < 1)
        diameter = 1;
    const int left = _transform.x(x) - r;
    const int top = _transform.y(y) - r;
    // Far-off circles would wrap around in the protocol's 16-bit coordinates.
    if (missesWindow(left, top, left + diameter, top + diameter, currentLineWidth() + 1))
        return;
    arcOut(fill, left, top, diameter);
}

void DrawArea::rectangle(bool fill, bool color, int id, const Rect<double>& r)
{
    if (printing()) {
        if (id != XORID && id != CLEARID) {
            // The page writer has one call for outlines, whatever `color` says; only filled
            // rectangles distinguish colours from contexts.
            if (!fill)
                _postscript->writeRectangle(id, r);
            else if (color)
                _postscript->writeColorFillRectangle(id, r);
            else
                _postscript->writeFillRectangle(id, r);
        }
        return;
    }
    if (!(color ? selectColor(id) : selectContext(id)))
        return;
    int x1 = _transform.x(r.p1().x());
    int x2 = _transform.x(r.p2().x());
    const int y1 = _transform.y(r.p1().y());
    const int y2 = _transform.y(r.p2().y());
    // Pixel rows grow downwards. With _yUp the larger world y lies higher on the screen, so p2
    // gives the top edge; otherwise p1 does.
    int top = _yUp ? y2 : y1;
    int bottom = _yUp ? y1 : y2;

    // Sides beyond the window are pulled in to just outside it: the pixels in
    // the window stay the same, and nothing wraps around in the protocol's
    // 16-bit coordinates.
    const int margin = currentLineWidth() + 2;
    // Must come before the sides are pulled in. A rectangle from -100 to -50 would otherwise get
    // x1 = -5 with x2 = -50, and the negative width would turn into a huge unsigned one.
    if (missesWindow(x1, top, x2, bottom, margin))
        return;
    x1 = std::max(x1, _device.p1().x() - margin);
    x2 = std::min(x2, _device.p2().x() + margin);
    top = std::max(top, _device.p1().y() - margin);
    bottom = std::min(bottom, _device.p2().y() + margin);

    // X fills exactly width by height pixels but draws an outline one pixel larger each way. For
    // x1 = 10 and x2 = 14, a filled width of 5 and an outline width of 4 both cover columns 10 to
    // 14.
    if (fill)
        rectangleOut(true, x1, top, x2 - x1 + 1, bottom - top + 1);
    else
        rectangleOut(false, x1, top, x2 - x1, bottom - top);
}

// The ID is a context ID here and a colour ID in drawColorLine; the same number means different
// entries in the two. The other public primitives split the same way by the word Color in their
// names.
void DrawArea::drawLine(int id, double x1, double y1, double x2, double y2)
{
    line(false, id, x1, y1, x2, y2);
}

void DrawArea::drawColorLine(int id, double x1, double y1, double x2, double y2)
{
    line(true, id, x1, y1, x2, y2);
}

void DrawArea::fillCircle(int id, double x, double y, double radius)
{
    circle(true, false, id, x, y, radius);
}

void DrawArea::fillColorCircle(int id, double x, double y, double radius)
{
    circle(true, true, id, x, y, radius);
}

void DrawArea::drawCircle(int id, double x, double y, double radius)
{
    circle(false, false, id, x, y, radius);
}

void DrawArea::drawColorCircle(int id, double x, double y, double radius)
{
    circle(false, true, id, x, y, radius);
}

void DrawArea::fillRectangle(int id, double x, double y, double width, double height)
{
    rectangle(true, false, id, Rect<double>(x, y, x + width, y + height));
}

void DrawArea::fillRectangle(int id, const Rect<double>& r)
{
    rectangle(true, false, id, r);
}

void DrawArea::fillColorRectangle(int id, double x, double y, double width, double height)
{
    rectangle(true, true, id, Rect<double>(x, y, x + width, y + height));
}

void DrawArea::fillColorRectangle(int id, const Rect<double>& r)
{
    rectangle(true, true, id, r);
}

void DrawArea::drawRectangle(int id, double x, double y, double width, double height)
{
    rectangle(false, false, id, Rect<double>(x, y, x + width, y + height));
}

void DrawArea::drawRectangle(int id, const Rect<double>& r)
{
    rectangle(false, false, id, r);
}

// `xy` holds x and y alternating, 2 * corners values in all. Fewer than three corners enclose
// nothing and are ignored.
void DrawArea::fillPolygon(int id, const double* xy, int corners)
{
    if (!xy || corners < 3)
        return;
    if (printing()) {
        if (id != XORID && id != CLEARID)
            _postscript->writeFillPolygon(id, xy, corners);
        return;
    }
    if (!selectContext(id))
        return;
    std::vector<XPoint> points(static_cast<std::size_t>(corners));
    int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;
    // Corners far off the window are pulled in to a band round it, so that nothing wraps
    // around in the protocol's 16-bit coordinates.
    const int band = 8192;
    for (int i = 0; i < corners; ++i) {
        const int x = _transform.x(xy[2 * i]);
        const int y = _transform.y(xy[2 * i + 1]);
        // The bounding box uses the positions before they are pulled in, so the visibility test
        // below judges where the polygon really lies.
        x1 = std::min(x1, x), x2 = std::max(x2, x);
        y1 = std::min(y1, y), y2 = std::max(y2, y);
        // For a window spanning 0 to 799 the x values are held to -8192..8991, which fits the
        // short fields of XPoint.
        points[static_cast<std::size_t>(i)].x = static_cast<short>(
            std::clamp(x, _device.p1().x() - band, _device.p2().x() + band));
        points[static_cast<std::size_t>(i)].y = static_cast<short>(
            std::clamp(y, _device.p1().y() - band, _device.p2().y() + band));
    }
    if (missesWindow(x1, y1, x2, y2, 1))
        return;
    polygonOut(points.data(), corners);
}

void DrawArea::drawString(int id, const char* text, int count, const Rect<double>& box,
                          int alignment, float tolerance)
{
    if (!text)
        return;
    // A count beyond the text is kept: it sizes the font as if the text were that long, so
    // numbers of different lengths in one picture get one font. Measuring stops at the text's end.
    count = std::max(count, 0);

    // The box in window pixels, its origin at the bottom-left corner.
    int x = _transform.x(box.p1().x());
    const int y1 = _transform.y(box.p1().y());
    const int y2 = _transform.y(box.p2().y());
    // Text is placed from the bottom of its box, so y is the larger of the two pixel rows: p1 with
    // _yUp, p2 without. The height is taken as a positive distance either way.
    int y = _yUp ? y1 : y2;
    const int width = _transform.x(box.p2().x()) - x;
    const int height = y1 > y2 ? y1 - y2 : y2 - y1;

    if (printing()) {
        if (id == XORID || id == CLEARID)
            return;
        DrawContext* context = getContext(id);
        // Read before writeString, whose own fitting overwrites lastCount. A value of -1 means the
        // font was never fitted to the window, so there is nothing to restore afterwards.
        const int cached = context ? context->lastCount : -1;
        _postscript->writeString(id, text, box, alignment, count, tolerance);
        // The writer fitted the font to the page; fit it back to the window.
        if (context && cached >= 0)
            context->fitFont(text, x, y, width, height, alignment, 1, cached, 0);
        return;
    }
    if (!selectContext(id))
        return;
    // Only contexts have fonts.
    DrawContext* context = id == CLEARID || id == XORID ? nullptr : getContext(id);
    if (!context)
        return;
    // Tested before fitting, so text outside the window does not cause a font to be loaded.
    if (missesWindow(x, std::min(y1, y2), x + width, std::max(y1, y2), 0))
        return;
    // Puts the fitted font into the GC and moves x, y from the box corner to the start of the
    // baseline. If no font fits, the text is left out.
    if (!context->fitAndAlign(_currentGC, text, x, y, width, height, alignment, 1, count,
                              tolerance))
        return;
    // The whole text is drawn, whatever count was: "42" with count 6 gets the font size for six
    // characters but draws two, and a count below the length sizes the font by the first
    // characters alone.
    const int length = static_cast<int>(std::strlen(text));
    if (_batch->active())
        _batch->flush();  // text is drawn at once, over what came before it
    const Window win = window();
    if (!_pixmapOnly && win)
        XDrawString(_display, win, _currentGC, x, y, text, length);
    if (!_serverGrabbed && _pixmap)
        XDrawString(_display, _pixmap.get(), _currentGC, x, y, text, length);
}

void DrawArea::drawString(int id, const char* text, const Rect<double>& box, int alignment)
{
    // strlen must not see a null pointer; the call still goes through with count 0 and returns at
    // its own null check. Tolerance 0 means the box is not widened.
    drawString(id, text, text ? static_cast<int>(std::strlen(text)) : 0, box, alignment, 0);
}

void DrawArea::drawString(int id, const char* text, double x, double y, double width,
                          double height, int alignment)
{
    drawString(id, text, Rect<double>(x, y, x + width, y + height), alignment);
}

}  // namespace drel
