/*
 * Draws the shown tree as a density image and turns pointer input on it into pans and zooms of the
 * main view. rebuild() bins the visible nodes into a grid, paints the result into a pixmap and
 * ends in redraw(), which copies the pixmap to the window and draws the view rectangle over it; a
 * mere change of view needs redraw() alone. listen() connects both to the tree client and the
 * drawing area while the dialog is up. The map made by the last rebuild() also converts pointer
 * places to world coordinates.
 */
#include "OverviewDiag.h"

#include <X11/StringDefs.h>
#include <X11/Xutil.h>
#include <Xm/DrawingA.h>
#include <Xm/SelectioB.h>

#include <algorithm>
#include <array>
#include <memory>

#include "framework/Application.h"
#include "Corvane.h"
#include "frontend/DrawColor.h"
#include "frontend/DrawContext.h"
#include "frontend/ViewCmds.h"
#include "graph/GraphInformation.h"
#include "graph/NodeEdge.h"
#include "graph/NodeInformation.h"
#include "tree/core/paint_pacer.h"

namespace drel {

namespace {

// An XImage whose pixel memory belongs to a vector of ours: the image is destroyed without it.
struct ImageDeleter {
    void operator()(XImage* image) const
    {
        // XDestroyImage frees the data pointer too, which would be wrong for memory that a vector
        // owns and frees itself.
        image->data = nullptr;
        XDestroyImage(image);
    }
};
using ImagePtr = std::unique_ptr<XImage, ImageDeleter>;

rgb rgbOf(const XColor& c)
{
    // X gives 16 bits per channel and only the high byte is kept: a red of 0xabcd becomes 0xab.
    return static_cast<rgb>((c.red >> 8) << 16 | (c.green >> 8) << 8 | (c.blue >> 8));
}

// A true-colour visual's pixel for an 0xRRGGBB colour.
unsigned long pixelOf(const Visual* visual, rgb colour)
{
    // Scales 0..255 to the width of the mask, rounding to the nearest step. For mask 0xf800 the
    // shift is 11 and top is 31, so 128 gives (3968 + 127) / 255 = 16, stored as 16 << 11 =
    // 0x8000.
    auto channel = [](unsigned long mask, unsigned value) {
        // The loop below looks for the lowest set bit and would never find one in an empty mask.
        if (!mask)
            return 0UL;
        int shift = 0;
        while (!((mask >> shift) & 1))
            ++shift;
        const unsigned long top = mask >> shift;  // e.g. 0xff, or 0x1f for five bits
        return ((value * top + 127) / 255) << shift;
    };
    return channel(visual->red_mask, (colour >> 16) & 0xff)
           | channel(visual->green_mask, (colour >> 8) & 0xff)
           | channel(visual->blue_mask, colour & 0xff);
}

}  // namespace

OverviewDiag::OverviewDiag(const char* name, Widget parent) : PopupManager(name, parent, 0) {}

OverviewDiag::~OverviewDiag()
{
    // The listeners and a pending timer hold this pointer, so they have to go before the object
    // does.
    listen(false);
    if (_image)
        XtRemoveEventHandler(_image, ButtonPressMask | ButtonReleaseMask | Button1MotionMask, False,
                             pointerEvent, this);
}

void OverviewDiag::setupButtons()
{
    showButton(XmDIALOG_OK_BUTTON, "Close");
    hideButton(XmDIALOG_CANCEL_BUTTON);
    hideButton(XmDIALOG_HELP_BUTTON);
    XtVaSetValues(_w, XmNresizePolicy, XmRESIZE_ANY, nullptr);
}

void OverviewDiag::createContents()
{
    _image = XtVaCreateManagedWidget("overviewImage", xmDrawingAreaWidgetClass, _w, XmNwidth, 240,
                                     XmNheight, 180, XmNresizePolicy, XmRESIZE_NONE,
                                     XmNtraversalOn, False, nullptr);
    XtAddCallback(_image, XmNexposeCallback, exposeImage, this);
    // A resize shares the expose handler, which compares sizes to tell whether the pixmap still
    // fits.
    XtAddCallback(_image, XmNresizeCallback, exposeImage, this);
    // Button1MotionMask reports motion only while button 1 is held, so plain pointer movement
    // costs nothing.
    XtAddEventHandler(_image, ButtonPressMask | ButtonReleaseMask | Button1MotionMask, False,
                      pointerEvent, this);
}

void OverviewDiag::post()
{
    createDialog();
    PopupManager::post();
    // Posting a dialog that is already up registers nothing twice, since listen() ignores a state
    // it already has.
    listen(true);
    // If the image widget is not realized yet this returns early, and an expose event builds the
    // image as long as there is no pixmap.
    rebuild();
}

void OverviewDiag::okPressed()
{
    listen(false);
    unpost();
}

void OverviewDiag::cancelPressed()
{
    // Unlike okPressed(), this does not unpost the dialog itself.
    listen(false);
}

void OverviewDiag::listen(bool on)
{
    if (on == _listening)
        return;
    _listening = on;
    if (on) {
        // The this pointer is also the key by which the listener is removed below.
        if (theTreeClient)
            theTreeClient->addPictureListener(this, [this] { pictureChanged(); });
        if (theDrawArea)
            theDrawArea->addRepaintCallback(&OverviewDiag::repainted, this);
        return;
    }
    if (theTreeClient)
        theTreeClient->removePictureListener(this);
    if (theDrawArea)
        theDrawArea->removeRepaintCallback(&OverviewDiag::repainted, this);
    if (_timer)
        XtRemoveTimeOut(_timer);
    // Zero stands for no pending timer; pictureChanged() would start no new one after the next
    // post() if the old id stayed.
    _timer = 0;
    // A drag cut short by closing must not go on when the dialog comes back.
    _dragging = false;
}

void OverviewDiag::pictureChanged()
{
    // One pending timer answers for all changes that arrive before it fires, so a burst leads to a
    // single rebuild.
    if (!_listening || _timer || !theApplication || !theApplication->appContext())
        return;
    // A growing tree is painted many times a second; the image follows four times a second.
    const double since = paint_pacer::now_ms() - _lastRebuild;
    // A change 100 ms after the last rebuild waits 150 ms more. After 400 ms the difference is
    // negative and the wait becomes 0, yet the rebuild still runs from the event loop and not
    // inside the notification.
    const double wait = std::max(0.0, static_cast<double>(RebuildInterval) - since);
    _timer = XtAppAddTimeOut(theApplication->appContext(), static_cast<unsigned long>(wait),
                             rebuildLater, this);
}

void OverviewDiag::rebuildLater(XtPointer clientData, XtIntervalId*)
{
    auto* self = static_cast<OverviewDiag*>(clientData);
    // An Xt timeout fires once, so its id is spent. Clearing it before the rebuild lets later
    // changes set a new timer.
    self->_timer = 0;
    if (self->_listening)
        self->rebuild();
}

void OverviewDiag::rebuild()
{
    if (!_image || !XtIsRealized(_image) || !theTreeClient || !theDrawArea)
        return;
    // The places are half old, half new until the frame is shown, which calls again.
    if (theTreeClient->frameInProgress())
        return;
    const double began = paint_pacer::now_ms();
    Display* display = XtDisplay(_image);
    Dimension w = 0, h = 0;
    XtVaGetValues(_image, XmNwidth, &w, XmNheight, &h, nullptr);
    if (w < 2 || h < 2)
        return;
    // A window larger than the grid can be gets one grid pixel per block of k x k pixels.
    const int k = (std::max<int>(w, h) + density_grid::max_side - 1) / density_grid::max_side;
    // The nodes as the picture holds them.
    _map = overview_map::make(theDrawArea->worldRect(), w, h);
    // k rounds up, so a side one pixel longer than max_side already gives 2. Only the grid uses
    // the shrunken map; _map stays in window pixels for the pointer and the rectangle.
    _grid.reset(_map.shrunk(k));
    _grid.set_priority(theTreeClient->overviewColours());
    const GraphInformation* graph = theTreeClient->graphInformation();
    const NodeInformation* nodes = graph ? graph->nodeInformation() : nullptr;
    const tree& t = theTreeClient->getTree();
    // Nodes are numbered from 1. The picture and the tree may hold different numbers of nodes, so
    // the loop stops at the smaller count, and without node information the grid stays empty.
    const int count = nodes ? std::min(nodes->count(), t.get_count()) : 0;
    for (int k = 1; k <= count; ++k)
        if (const Node* node = nodes->node(k); node && node->visible)
            _grid.add(node->x, node->y, t.get_node(k)->colour);

    // The colours of the categories and of the main window's background, as the server has them.
    std::array<XColor, 22> colours{};
    // The main canvas's background: "DrawAreaBackgroundColor", else the widget's own.
    Pixel background = 0;
    XtVaGetValues(theDrawArea->drawingWidget(), XmNbackground, &background, nullptr);
    if (const ClearScreenCmd* clear = theDrawArea->clearScreenCmd())
        if (const DrawColor* colour = theDrawArea->getColor(clear->background()))
            background = colour->pixel;
    // Slots 0 to 20 are the node colours; the background takes slot 21 so that one query to the
    // server covers them all.
    colours[21].pixel = background;
    for (int c = 0; c <= 20; ++c) {
        // Colour 0 has no category, so it falls back to black, as does a category without a
        // drawing context or colour.
        const NodeCategory* category = c ? theTreeClient->nodeCategory(c) : nullptr;
        const DrawContext* context = category ? theDrawArea->getContext(category->contextId())
                                              : nullptr;
        colours[static_cast<std::size_t>(c)].pixel =
            context && context->color ? context->color->pixel
                                      : BlackPixelOfScreen(XtScreen(_image));
    }
    Colormap colormap = DefaultColormapOfScreen(XtScreen(_image));
    // Fills in red, green and blue for the pixel values set above, in the same array.
    XQueryColors(display, colormap, colours.data(), static_cast<int>(colours.size()));
    std::array<rgb, 21> palette{};
    for (int c = 0; c <= 20; ++c)
        palette[static_cast<std::size_t>(c)] = rgbOf(colours[static_cast<std::size_t>(c)]);
    const rgb backgroundRgb = rgbOf(colours[21]);
    _grid.render(palette, backgroundRgb, _pixels);

    // XCopyArea needs equal depths on both sides, so this relies on the dialog's window having the
    // screen's default depth.
    Visual* visual = DefaultVisualOfScreen(XtScreen(_image));
    const int depth = DefaultDepthOfScreen(XtScreen(_image));
    // The pixmap is kept between rebuilds and replaced only when the window's size has changed.
    if (!_pixmap || _pixmapWidth != w || _pixmapHeight != h) {
        _pixmap.reset(display,
                      XCreatePixmap(display, XtWindow(_image), w, h, static_cast<unsigned>(depth)));
        _pixmapWidth = w;
        _pixmapHeight = h;
    }
    if (!_gc.get())
        _gc.reset(display, XCreateGC(display, XtWindow(_image), 0, nullptr));
    // The whole pixmap is cleared first, so it shows plain background when the grid rendered no
    // pixels.
    XSetForeground(display, _gc.get(), background);
    XFillRectangle(display, _pixmap.get(), _gc.get(), 0, 0, w, h);

    if (!_pixels.empty()) {
        // The image is created without data because Xlib works out bytes_per_line, which the
        // buffer's size depends on.
        ImagePtr image(XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                                    nullptr, w, h, 32, 0));
        if (image) {
            // This vector is destroyed before the image, which is fine because the deleter only
            // overwrites the data pointer and never reads through it.
            std::vector<char> memory(static_cast<std::size_t>(image->bytes_per_line)
                                     * static_cast<std::size_t>(h));
            image->data = memory.data();
            const bool trueColour = visual->c_class == TrueColor || visual->c_class == DirectColor;
            const int gw = _grid.map().width, gh = _grid.map().height;
            // Pixel values are worked out once per grid cell and then repeated over its block. The
            // background as initial value remains where a cell has no dominant colour on a visual
            // without true colour.
            std::vector<unsigned long> cellPixels(_pixels.size(), background);
            for (int gy = 0; gy < gh; ++gy)
                for (int gx = 0; gx < gw; ++gx) {
                    const std::size_t i = static_cast<std::size_t>(gy) * static_cast<std::size_t>(gw)
                                          + static_cast<std::size_t>(gx);
                    if (trueColour)
                        cellPixels[i] = pixelOf(visual, _pixels[i]);
                    else if (const int c = _grid.dominant(gx, gy); c >= 0)
                        // No shades without a true-colour visual: the dominant colour itself.
                        cellPixels[i] = colours[static_cast<std::size_t>(c)].pixel;
                }
            for (int y = 0; y < h; ++y) {
                // With k = 3 the window rows 6, 7 and 8 all read grid row 2. The min() keeps the
                // last rows inside the grid if the division reaches past its end.
                const std::size_t row = static_cast<std::size_t>(std::min(y / k, gh - 1))
                                        * static_cast<std::size_t>(gw);
                for (int x = 0; x < w; ++x)
                    XPutPixel(image.get(), x, y,
                              cellPixels[row + static_cast<std::size_t>(std::min(x / k, gw - 1))]);
            }
            // Xlib copies the pixels into its request, so the buffer may go as soon as this
            // returns.
            XPutImage(display, _pixmap.get(), _gc.get(), image.get(), 0, 0, 0, 0, w, h);
        }
    }
    // Taken at the end, so the pause before the next rebuild counts from here and a slow rebuild
    // still leaves the event loop time.
    _lastRebuild = paint_pacer::now_ms();
    _lastRebuildMs = _lastRebuild - began;
    ++_rebuilds;
    _drawnVisible = Rect<double>();
    redraw();
}

void OverviewDiag::redraw()
{
    if (!_image || !XtIsRealized(_image) || !_pixmap || !theDrawArea)
        return;
    Display* display = XtDisplay(_image);
    Window window = XtWindow(_image);
    // Copying the whole pixmap also wipes the old rectangle, which is never drawn into the pixmap
    // itself.
    XCopyArea(display, _pixmap.get(), window, _gc.get(), 0, 0,
              static_cast<unsigned>(_pixmapWidth), static_cast<unsigned>(_pixmapHeight), 0, 0);
    // Remembered even if the box turns out empty, so that viewChanged() does not draw the same
    // view again.
    _drawnVisible = theDrawArea->visibleRect();
    _drawnBox = _map.pixels_of(_drawnVisible);
    const overview_map::box& b = _drawnBox;
    if (b.empty())
        return;
    // Black with a white line inside, so that it shows on light and on dense parts alike.
    XSetForeground(display, _gc.get(), BlackPixelOfScreen(XtScreen(_image)));
    // XDrawRectangle covers one pixel more than the width it is given: a box from 10 to 20 passes
    // 10 and marks columns 10 and 20. press() counts both edges as inside to match.
    XDrawRectangle(display, window, _gc.get(), b.x0, b.y0, static_cast<unsigned>(b.x1 - b.x0),
                   static_cast<unsigned>(b.y1 - b.y0));
    // The inner outline needs a side of at least 1: a box from 10 to 13 gets its white line at 11
    // and 12.
    if (b.x1 - b.x0 >= 3 && b.y1 - b.y0 >= 3) {
        XSetForeground(display, _gc.get(), WhitePixelOfScreen(XtScreen(_image)));
        XDrawRectangle(display, window, _gc.get(), b.x0 + 1, b.y0 + 1,
                       static_cast<unsigned>(b.x1 - b.x0 - 2), static_cast<unsigned>(b.y1 - b.y0 - 2));
    }
}

void OverviewDiag::viewChanged()
{
    // The drawing area also repaints without having moved; the comparison saves the copy in that
    // case.
    if (_listening && theDrawArea && theDrawArea->visibleRect() != _drawnVisible)
        redraw();
}

void OverviewDiag::repainted(RectItem<double>*, void* clientData)
{
    static_cast<OverviewDiag*>(clientData)->viewChanged();
}

void OverviewDiag::exposeImage(Widget, XtPointer clientData, XtPointer)
{
    auto* self = static_cast<OverviewDiag*>(clientData);
    Dimension w = 0, h = 0;
    XtVaGetValues(self->_image, XmNwidth, &w, XmNheight, &h, nullptr);
    // Contents that were merely uncovered are copied from the pixmap; a missing pixmap or a new
    // size needs the full rebuild.
    if (!self->_pixmap || w != self->_pixmapWidth || h != self->_pixmapHeight)
        self->rebuild();
    else
        self->redraw();
}

void OverviewDiag::panBy(double dx, double dy)
{
    // A pan of nothing, as at the edge of the picture, must not cost a repaint of the main view.
    if (!theDrawArea || (dx == 0 && dy == 0))
        return;
    theDrawArea->translateView(dx, dy);
    theDrawArea->rescale(RESCALE_SCROLL);
    // If the repaint callback has already moved the rectangle, the views are equal and this does
    // nothing.
    viewChanged();
}

void OverviewDiag::press(int x, int y)
{
    const overview_map& map = _map;
    if (!map.valid() || !theDrawArea || theDrawArea->transform().invalid)
        return;
    const overview_map::box& b = _drawnBox;
    if (b.empty() || x < b.x0 || x > b.x1 || y < b.y0 || y > b.y1) {
        // Adding 0.5 aims at the middle of the pixel and not at its corner.
        const pan p = pan_to_centre(theDrawArea->visibleRect(), theDrawArea->fittedWorldRect(),
                                    map.world_x(x + 0.5), map.world_y(y + 0.5));
        panBy(p.dx, p.dy);
    }
    // Set after a centring press as well, so the same press can go on as a drag.
    _dragging = true;
    _lastX = x;
    _lastY = y;
}

void OverviewDiag::drag(int x, int y)
{
    const overview_map& map = _map;
    if (!_dragging || !map.valid() || !theDrawArea || theDrawArea->transform().invalid)
        return;
    // The map's scale is in pixels per world unit, so dividing gives world distances: 10 pixels at
    // a scale of 0.5 are 20 units.
    const pan p = clamped_pan(theDrawArea->visibleRect(), theDrawArea->fittedWorldRect(),
                              (x - _lastX) / map.sx, (y - _lastY) / map.sy);
    // The next step is measured from here and not from the press, whatever pan was granted.
    _lastX = x;
    _lastY = y;
    panBy(p.dx, p.dy);
}

void OverviewDiag::release()
{
    _dragging = false;
}

void OverviewDiag::wheel(bool in, int x, int y, unsigned long time)
{
    const overview_map& map = _map;
    if (!map.valid() || !theDrawArea || !theDrawArea->wheelZoomCmd())
        return;
    // The place is converted twice, from image pixel to world by the map and from world to main
    // view pixel by this transform.
    const WorldTransform& t = theDrawArea->transform();
    if (t.invalid)
        return;
    // The main view zooms around the world point under the pointer here.
    const Point<int> at(t.x(map.world_x(x + 0.5)), t.y(map.world_y(y + 0.5)));
    theDrawArea->wheelZoomCmd()->step(in, at, time);
    viewChanged();
}

void OverviewDiag::pointerEvent(Widget w, XtPointer clientData, XEvent* event, Boolean*)
{
    auto* self = static_cast<OverviewDiag*>(clientData);
    // The handler stays installed while the dialog is down, so input is ignored here.
    if (!self->_listening)
        return;
    switch (event->type) {
    case ButtonPress:
        // X reports wheel steps as presses of buttons 4 and 5; button 4 zooms in.
        if (event->xbutton.button == Button1)
            self->press(event->xbutton.x, event->xbutton.y);
        else if (event->xbutton.button == Button4 || event->xbutton.button == Button5)
            self->wheel(event->xbutton.button == Button4, event->xbutton.x, event->xbutton.y,
                        event->xbutton.time);
        break;
    case ButtonRelease:
        if (event->xbutton.button == Button1)
            self->release();
        break;
    case MotionNotify: {
        // Only the latest place counts: the main view is moved once for all that queued up.
        XEvent later;
        while (XCheckTypedWindowEvent(XtDisplay(w), XtWindow(w), MotionNotify, &later))
            *event = later;
        // drag() measures from the last place it handled, so the skipped events lose no distance.
        self->drag(event->xmotion.x, event->xmotion.y);
        break;
    }
    default:
        break;
    }
}

}  // namespace drel
