/*
 * Shows a world-coordinate picture in a Motif scrolled window and keeps a copy of it in a pixmap.
 * View changes go through rescale(), which recomputes transforms and scroll bars, clears or shifts
 * the picture and has the registered callbacks draw what is missing; exposures are answered from
 * the pixmap. _pixmapOnly and _serverGrabbed decide whether drawing reaches the window, the pixmap
 * or both, and finishBuffering() then copies one side to the other. A slow picture can be built in
 * a second pixmap between beginFrame() and showFrame(). Input events drive commands or go to the
 * client.
 */
#include "DrawArea.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <Xm/DrawingA.h>
#include <Xm/ScrollBar.h>
#include <Xm/ScrolledW.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <cassert>

#include "ClientInterface.h"
#include "framework/CmdList.h"
#include "ColorContext.h"
#include "ColorTable.h"
#include "DrawColor.h"
#include "DrawContext.h"
#include "DrelWindow.h"
#include "PrimitiveBatch.h"
#include "frontend/core/PrimitiveWriter.h"
#include "PrintDialog.h"
#include "ViewCmds.h"

namespace drel {

// Set by the constructor; the destructor clears it only if it still points to the object being
// destroyed.
DrawArea* theDrawArea = nullptr;

namespace {

// Both factories are read once, in the DrawArea constructor, so they have to be set before the
// object is created. Left null, there is no PostScript writer or no print dialog, and printing()
// is then false.
std::unique_ptr<PrimitiveWriter> (*postscriptFactory)() = nullptr;
std::unique_ptr<PrintDialog> (*printDialogFactory)(Widget parent) = nullptr;

}  // namespace

// Takes ownership of the pixmap and frees the one held so far. The free comes first, so the
// argument must not be the pixmap already held.
void PixmapOwner::reset(Display* display, Pixmap pixmap)
{
    if (_pixmap != None && _display)
        XFreePixmap(_display, _pixmap);
    _display = display;
    _pixmap = pixmap;
}

// Same ownership rule as for pixmaps: the held GC is freed before the new one is stored, so raw
// copies of the old handle become invalid.
void GCOwner::reset(Display* display, GC gc)
{
    if (_gc && _display)
        XFreeGC(_display, _gc);
    _display = display;
    _gc = gc;
}

void DrawArea::setPostscriptFactory(std::unique_ptr<PrimitiveWriter> (*factory)())
{
    postscriptFactory = factory;
}

void DrawArea::setPrintDialogFactory(std::unique_ptr<PrintDialog> (*factory)(Widget parent))
{
    printDialogFactory = factory;
}

// Builds the widgets, GCs and commands but paints nothing: the first rescale() only learns the
// geometry, and pictures come from later ones.
DrawArea::DrawArea(Widget parent, const char* name, const Rect<double>& world, bool yUp,
                   DisplayArea*)
    : UIComponent(name), _yUp(yUp)
{
    _world = world;
    _view = world;
    theDrawArea = this;
    // Entry 0 of each list is a default-constructed filler, so that real entries start at 1.
    // fillWindow() treats colour 0 as the background.
    _colors.emplace_back();
    _contexts.emplace_back();

    _display = XtDisplay(parent);
    if (postscriptFactory)
        _postscript = postscriptFactory();
    // Climbs to the topmost widget, whose window the colour table gets and which is the parent of
    // the popups.
    Widget top = parent;
    while (XtParent(top))
        top = XtParent(top);
    _colorTable = std::make_unique<ColorTable>(_display, XtWindow(top));

    _w = XtVaCreateWidget(name, xmScrolledWindowWidgetClass, parent, XmNscrollingPolicy,
                          XmAPPLICATION_DEFINED, XmNvisualPolicy, XmVARIABLE, XmNpaneMinimum, 100,
                          nullptr);
    // The scrolled window is only created here, not realized, so it has no X window yet. A GC made
    // on the root window works for each drawable of the same screen and depth.
    const Window root = RootWindowOfScreen(XtScreen(_w));
    _clearGC.reset(_display, XCreateGC(_display, root, 0, nullptr));
    _copyGC.reset(_display, XCreateGC(_display, root, 0, nullptr));
    _drawGC.reset(_display, XCreateGC(_display, root, 0, nullptr));
    _xorGC.reset(_display, XCreateGC(_display, root, 0, nullptr));
    // _fillGC and _currentGC are borrowed handles of GCs owned elsewhere; they must not be freed
    // themselves.
    _fillGC = _clearGC.get();
    _currentGC = _drawGC.get();
    _batch = std::make_unique<PrimitiveBatch>(_display);
    XSetForeground(_display, _xorGC.get(), WhitePixelOfScreen(XtScreen(_w)));
    // With GXxor, drawing the same figure a second time restores the pixels below it, so a rubber
    // band can be erased without a repaint.
    XSetFunction(_display, _xorGC.get(), GXxor);

    _drawingArea = XtVaCreateManagedWidget("dArea", xmDrawingAreaWidgetClass, _w, nullptr);
    Dimension width = 0, height = 0;
    XtVaGetValues(_drawingArea, XmNwidth, &width, XmNheight, &height, nullptr);
    // A drawing area that has no useful size yet gets 100 by 100 pixels; a size set from outside,
    // by resources for instance, stays.
    if (width < 2 && height < 2)
        XtVaSetValues(_drawingArea, XmNwidth, 100, XmNheight, 100, nullptr);
    XtAddCallback(_drawingArea, XmNexposeCallback, &DrawArea::exposeCallback, this);
    XtAddCallback(_drawingArea, XmNresizeCallback, &DrawArea::resizeCallback, this);
    XtAddEventHandler(_drawingArea, Button1MotionMask, False, &DrawArea::button1MotionHandler,
                      this);
    XtAddEventHandler(_drawingArea, Button2MotionMask, False, &DrawArea::button2MotionHandler,
                      this);
    XtAddEventHandler(_drawingArea, ButtonReleaseMask, False, &DrawArea::buttonReleaseHandler,
                      this);
    XtAddEventHandler(_drawingArea, ButtonPressMask, False, &DrawArea::buttonPressHandler, this);
    // This handler sees button presses in addition to buttonPressHandler, as Xt calls each
    // registered handler whose mask matches. The wheel arrives as presses of buttons 4 and 5,
    // which buttonPress() passes over.
    XtAddEventHandler(_drawingArea, ButtonPressMask | KeyPressMask | EnterWindowMask, False,
                      &DrawArea::wheelAndKeyHandler, this);

    _hScrollBar = XtVaCreateManagedWidget("sbh", xmScrollBarWidgetClass, _w, XmNorientation,
                                          XmHORIZONTAL, XmNmaximum, 100, XmNminimum, 0,
                                          XmNsliderSize, 100, nullptr);
    _vScrollBar = XtVaCreateManagedWidget("sbv", xmScrollBarWidgetClass, _w, XmNorientation,
                                          XmVERTICAL, XmNmaximum, 100, XmNminimum, 0,
                                          XmNsliderSize, 100, nullptr);
    XtAddCallback(_hScrollBar, XmNvalueChangedCallback, &DrawArea::scrollCallback, this);
    XtAddCallback(_vScrollBar, XmNvalueChangedCallback, &DrawArea::scrollCallback, this);
    // With XmAPPLICATION_DEFINED scrolling the scrolled window neither makes scroll bars nor moves
    // the work area, so both bars and the canvas are handed to it here, and scrolled() does the
    // moving.
    XmScrolledWindowSetAreas(_w, _hScrollBar, _vScrollBar, _drawingArea);

    const double smallerSide = std::min(_world.width(), _world.height());
    _defaultContext = std::make_unique<DrawContext>(_display, nullptr, nullptr, smallerSide);

    installDestroyHandler();

    _printCmd = std::make_unique<PrinterCmd>("Print", 0);
    _draggingCmd = std::make_unique<DraggingCmd>("unvisible DraggingCmd", 0);
    _clearScreenCmd = std::make_unique<ClearScreenCmd>("unvisible ClearScreenCmd", 1);
    _areaZoomCmd = std::make_unique<SwitchToZoomingCmd>("Area Zoom", 0);
    _openZoomRectCmd = std::make_unique<OpenZoomRectCmd>("unvisible OpenZoomRectCmd", 0);
    _zoomCmd = std::make_unique<ZoomCmd>("unvisible ZoomCmd", 0);
    _fitImageCmd = std::make_unique<FitImageCmd>("Fit To Window", 0);
    _repaintCmd = std::make_unique<RepaintCmd>("Repaint", 0);
    _colorContextPopup = std::make_unique<ColorContext>("Color/Context", top);
    _colorContextCmd = std::make_unique<ColorContextCmd>("Color/Context-Chooser", 1,
                                                         _colorContextPopup.get());
    if (printDialogFactory)
        _printPopup = printDialogFactory(theWindow && theWindow->mainWidget() ? theWindow->mainWidget()
                                                                            : top);
    _wheelZoomCmd = std::make_unique<WheelZoomCmd>("unvisible WheelZoomCmd", 0);
}

DrawArea::~DrawArea()
{
    // Has to come first: it deactivates commands that are destroyed further down.
    removeAllRepaintCallbacks();
    _printPopup.reset();
    _colorContextCmd.reset();
    _colorContextPopup.reset();
    if (!_w) {
        // The toolkit destroyed the widgets already; nothing may touch them.
        _drawingArea = _hScrollBar = _vScrollBar = nullptr;
    } else {
        // The callbacks carry this object as client data. While the widgets live on, they would
        // otherwise call into a destroyed object.
        XtRemoveCallback(_drawingArea, XmNexposeCallback, &DrawArea::exposeCallback, this);
        XtRemoveCallback(_drawingArea, XmNresizeCallback, &DrawArea::resizeCallback, this);
        XtRemoveEventHandler(_drawingArea, Button1MotionMask, False,
                             &DrawArea::button1MotionHandler, this);
        XtRemoveEventHandler(_drawingArea, Button2MotionMask, False,
                             &DrawArea::button2MotionHandler, this);
        XtRemoveEventHandler(_drawingArea, ButtonReleaseMask, False,
                             &DrawArea::buttonReleaseHandler, this);
        XtRemoveEventHandler(_drawingArea, ButtonPressMask, False, &DrawArea::buttonPressHandler,
                             this);
        XtRemoveEventHandler(_drawingArea, ButtonPressMask | KeyPressMask | EnterWindowMask, False,
                             &DrawArea::wheelAndKeyHandler, this);
        XtRemoveCallback(_hScrollBar, XmNvalueChangedCallback, &DrawArea::scrollCallback, this);
        XtRemoveCallback(_vScrollBar, XmNvalueChangedCallback, &DrawArea::scrollCallback, this);
    }
    _colors.clear();
    _contexts.clear();
    _defaultContext.reset();
    _framePixmap.reset();
    _pixmap.reset();
    // These only alias GCs that the owners free in the next lines.
    _currentGC = _fillGC = nullptr;
    _copyGC.reset();
    _clearGC.reset();
    _drawGC.reset();
    _xorGC.reset();
    // An object destroyed in the middle of a grab must release it, or the other clients of the X
    // server would stay blocked while this connection is open.
    if (_serverGrabbed) {
        XUngrabServer(_display);
        _serverGrabbed = false;
    }
    _postscript.reset();
    _colorTable.reset();
    // The commands undefine their cursors on the drawing widget, which still exists here.
    _printCmd.reset();
    _draggingCmd.reset();
    _clearScreenCmd.reset();
    _areaZoomCmd.reset();
    _openZoomRectCmd.reset();
    _zoomCmd.reset();
    _fitImageCmd.reset();
    _repaintCmd.reset();
    _wheelZoomCmd.reset();
    if (theDrawArea == this)
        theDrawArea = nullptr;
}

// The menus get plain pointers; the commands stay owned by this object.
void DrawArea::addCommands(CmdList* fileList, CmdList*, CmdList* viewList)
{
    fileList->add(_printCmd.get());
    viewList->add(_areaZoomCmd.get());
    viewList->add(_fitImageCmd.get());
    viewList->add(_repaintCmd.get());
    viewList->add(_colorContextCmd.get());

    // The lists form a cycle. _areaZoomCmd names the rubber band for activation and itself for
    // deactivation, the rubber band names _zoomCmd, and _zoomCmd names the rubber band for
    // deactivation and _areaZoomCmd for activation, which leads back to the start. _fitImageCmd is
    // named for activation by both ways of zooming and for deactivation by itself.
    _areaZoomCmd->addToActivationList(_openZoomRectCmd.get());
    _zoomCmd->addToDeactivationList(_openZoomRectCmd.get());
    _areaZoomCmd->addToDeactivationList(_areaZoomCmd.get());
    _openZoomRectCmd->addToActivationList(_zoomCmd.get());
    _zoomCmd->addToActivationList(_areaZoomCmd.get());
    _zoomCmd->addToActivationList(_fitImageCmd.get());
    _fitImageCmd->addToDeactivationList(_fitImageCmd.get());
    _wheelZoomCmd->addToActivationList(_fitImageCmd.get());
}

// ---------------------------------------------------------------- view

void DrawArea::setWorld(const Rect<double>& world, bool yUp)
{
    _world = world;
    _content = world;
    _view = world;
    _yUp = yUp;
    rescale(RESCALE_NEW_WORLD);
}

void DrawArea::setWorld(const Rect<double>& world, bool yUp, const Rect<double>& view)
{
    setWorld(world, yUp, view, world);
}

// The content is stored separately from the world and does not enter the transforms computed in
// rescale().
void DrawArea::setWorld(const Rect<double>& world, bool yUp, const Rect<double>& view,
                        const Rect<double>& content)
{
    _world = world;
    _content = content;
    _view = world;
    _view = view;  // an empty view leaves the whole world
    _yUp = yUp;
    rescale(RESCALE_NEW_WORLD);
}

// Changes world and view but keeps the content and the direction of y, unlike setWorld().
void DrawArea::showWorld(const Rect<double>& world, const Rect<double>& view)
{
    _world = world;
    _view = view;
    rescale(RESCALE_REPAINT);
}

void DrawArea::repaint()
{
    rescale(RESCALE_REPAINT);
}

// None before the canvas is realized and after the toolkit destroyed it; callers test for that
// before drawing.
Window DrawArea::window() const
{
    return _drawingArea ? XtWindow(_drawingArea) : None;
}

// Single place where the geometry changes. It works in a fixed order: device and pixmap, visible
// part and transform, canvas and scroll bars, then painting. A scroll keeps the device and moves
// existing pixels; the other modes repaint the whole visible part.
void DrawArea::rescale(RescaleMode mode)
{
    // The old values are needed below to tell whether the window changed size and which part of
    // the picture can be kept after a scroll.
    const Rect<int> oldDevice(_device);
    const Rect<double> oldVisible(_visible);
    // Forgets which colour and context the GC was set up for, so that the next drawing does not
    // rely on settings from before.
    _currentColor = 0;
    _currentContext = 0;

    if (mode != RESCALE_SCROLL) {
        // Cuts the view to the world: a world of 0 to 10 and a view of 8 to 14 leave 8 to 10. A
        // view wholly outside stays as it is. A scroll skips this, because a smaller view would
        // change the scale and the kept pixels could not be moved unscaled.
        if (_world.overlaps(_view))
            _view = _world.intersect(_view);
        Dimension width = 0, height = 0;
        XtVaGetValues(_drawingArea, XmNwidth, &width, XmNheight, &height, nullptr);
        // Set even when degenerate: a window of one pixel makes the transform invalid.
        _device.setCorners(Point<int>(0, 0), Point<int>(width - 1, height - 1));
        // The pixmap is replaced only when the size changed. The new one is filled at once, since
        // X leaves the contents of a fresh pixmap undefined.
        if (_device != oldDevice) {
            _pixmap.reset();
            // A window of no size still gets a pixmap, as X has none of size 0.
            const unsigned int pw = std::max<unsigned int>(width, 1);
            const unsigned int ph = std::max<unsigned int>(height, 1);
            Screen* screen = XtScreen(_drawingArea);
            _pixmap.reset(_display, XCreatePixmap(_display, RootWindowOfScreen(screen), pw, ph,
                                                  DefaultDepthOfScreen(XtScreen(_w))));
            // Read anew with each new pixmap, so that clearing follows the widget's current
            // background.
            Pixel background = 0;
            XtVaGetValues(_drawingArea, XmNbackground, &background, nullptr);
            XSetForeground(_display, _clearGC.get(), background);
            XFillRectangle(_display, _pixmap.get(), _clearGC.get(), 0, 0, pw, ph);
        }
    }

    // fitAspect() works on a copy: _view keeps what was asked for, while _visible is what the
    // window shows in its own proportions. One scale, sx, can therefore serve both axes.
    if (!_view.isEmpty() && !_device.isEmpty()) {
        _visible = Rect<double>(_view);
        fitAspect(_visible, _device);
        _transform = WorldTransform::make(_visible, _device, _yUp);
    } else {
        // Without a usable view or window the transform stays at its default, but the direction of
        // y is kept because setScrollBars() and later calls still depend on it.
        _transform = WorldTransform();
        _transform.yUp = _yUp;
    }

    _fittedWorld.setCorners(_world.p1(), _world.p2());
    fitAspect(_fittedWorld, _device);
    // The canvas is the whole fitted world in pixels at the current zoom. With a fitted world 200
    // units wide and 3 pixels per unit it is 600 pixels wide, of which the window shows a part.
    _canvas.setCorners(Point<int>(0, 0),
                       Point<int>(roundAway(_fittedWorld.width() * _transform.sx),
                                  roundAway(_fittedWorld.height() * _transform.sx)));
    setScrollBars();

    if (!_haveTransform || _framing) {
        // The first rescale only learns the geometry; during a frame the frame draws.
        _haveTransform = true;
        // Recorded even though nothing is painted, so that a later scroll starts from the current
        // geometry. The counter lets a running frame be compared with the view it was started for.
        _previousTransform = _transform;
        ++_viewChanges;
        return;
    }

    // The callbacks get this bare array without a count. At most four entries are filled, so the
    // last one stays default-constructed and can mark the end.
    std::array<Rect<double>, 5> areas;
    if (mode != RESCALE_SCROLL) {
        // A zoom or a resize draws into the pixmap alone and shows it with one copy. Drawing
        // into the window and copying that into the pixmap would leave the old picture in the
        // pixmap wherever another window covers this one: X copies nothing out of covered parts.
        const bool pixmapOnly = mode == RESCALE_ZOOM || mode == RESCALE_RESIZE;
        if (pixmapOnly)
            beginPixmapOnly();
        clearScreen();
        areas[0] = _visible;
        callRepaintCallbacks(areas);
        // Set only after the painting, as it has to describe the picture that is now in the
        // pixmap.
        _previousTransform = _transform;
        if (pixmapOnly)
            finishBuffering();
        return;
    }

    beginPixmapOnly();
    // The part of the world visible both before and after the scroll. Its pixels are found with
    // the previous transform and placed with the new one: after scrolling right by 30 pixels, it
    // is read from x = 30 and written to x = 0.
    const Rect<double> kept = oldVisible.intersect(_visible);
    if (!kept.isEmpty() && _pixmap) {
        const WorldTransform& t0 = _previousTransform;
        // The copy starts at the upper edge on the screen, which is the larger world coordinate
        // when y points up and the smaller one otherwise.
        const double keptTop = _yUp ? kept.p2().y() : kept.p1().y();
        const int sourceX = t0.x(kept.p1().x());
        const int sourceY = t0.y(keptTop);
        // One more than the distance, because both edge pixels belong to the area.
        const int width = t0.length(kept.width()) + 1;
        const int height = t0.length(kept.height()) + 1;
        const int destX = _transform.x(kept.p1().x());
        const int destY = _transform.y(keptTop);
        // X reports an error for a pixmap of zero width or height, so such a remainder is just
        // cleared.
        if (width > 0 && height > 0) {
            // The detour over a temporary pixmap is needed because the real one is cleared between
            // reading and writing the kept part.
            PixmapOwner temp;
            temp.reset(_display, XCreatePixmap(_display, _pixmap.get(), width, height,
                                               DefaultDepthOfScreen(XtScreen(_w))));
            // Whatever of the source lies outside the pixmap must not come back as garbage.
            XFillRectangle(_display, temp.get(), _clearGC.get(), 0, 0, width, height);
            XCopyArea(_display, _pixmap.get(), temp.get(), _copyGC.get(), sourceX, sourceY, width,
                      height, 0, 0);
            clearScreen();
            XCopyArea(_display, temp.get(), _pixmap.get(), _copyGC.get(), 0, 0, width, height,
                      destX, destY);
        } else {
            clearScreen();
        }
    } else {
        clearScreen();
    }

    int n = 0;
    const Rect<double>& v = _visible;
    // No strip is needed when the new view lies within the old one. The callbacks are still
    // called, with no area filled in.
    if (oldVisible.contains(v)) {
        // everything is still there
    } else if (kept.isEmpty()) {
        areas[n++] = v;
    } else {
        // The newly exposed border, as left, high-y, low-y and right strips that do not overlap:
        // the outer two span the full height, the middle two only the width of the kept part.
        // Moving from x 0..100 to 30..130 keeps 30..100, so only the right strip, 100..130, is not
        // empty.
        const Rect<double> strips[4] = {
            Rect<double>(v.p1().x(), v.p1().y(), kept.p1().x(), v.p2().y()),
            Rect<double>(kept.p1().x(), kept.p2().y(), kept.p2().x(), v.p2().y()),
            Rect<double>(kept.p1().x(), v.p1().y(), kept.p2().x(), kept.p1().y()),
            Rect<double>(kept.p2().x(), v.p1().y(), v.p2().x(), v.p2().y()),
        };
        for (const Rect<double>& strip : strips)
            if (!strip.isEmpty())
                areas[n++] = strip;
    }
    callRepaintCallbacks(areas);
    _previousTransform = _transform;
    // Shows the shifted and completed picture with a single copy; until then the window still
    // holds the old one.
    finishBuffering();
}

// Expresses the visible part in canvas pixels and sets both bars from it. For a world of 0 to 200
// on 600 canvas pixels, a visible part of 50 to 150 gives about value 150, slider 300 and maximum
// 600.
void DrawArea::setScrollBars()
{
    _hMaximum = _canvas.p2().x();
    _vMaximum = _canvas.p2().y();
    // The canvas has whole pixels, so its proportions can differ slightly from the world's; the
    // world is fitted again before the transform is made.
    Rect<double> fitted(_fittedWorld);
    fitAspect(fitted, _canvas);
    _scrollTransform = WorldTransform::make(fitted, _canvas, _yUp);
    const WorldTransform& t = _scrollTransform;
    const Rect<double>& v = _visible;
    int hValue = t.x(v.p1().x());
    int vValue = t.y(_yUp ? v.p2().y() : v.p1().y());
    _hSlider = t.length(v.width());
    _vSlider = t.length(v.height());
    // The upper limit is applied first and 0 last, so a slider larger than its range gives 0
    // rather than a negative value.
    hValue = std::max(std::min(hValue, _hMaximum - _hSlider), 0);
    vValue = std::max(std::min(vValue, _vMaximum - _vSlider), 0);
    // Kept as the reference from which scrolled() measures how far the user moved the bar.
    _hValue = hValue;
    _vValue = vValue;

    // Motif refuses a slider of no size or one larger than its range; such
    // bars (no picture yet, a window of one pixel) show everything.
    auto set = [](Widget bar, int maximum, int slider, int value, bool vertical) {
        if (!bar)
            return;
        maximum = std::max(maximum, 1);
        slider = std::min(std::max(slider, 1), maximum);
        value = std::max(std::min(value, maximum - slider), 0);
        // A page is about half the visible part and a step about a twentieth. Motif requires both
        // to be positive, hence the lower limit of 1.
        const int page = std::max((slider - _incrementBase) / 2, 1);
        const int increment = std::max((slider - _incrementBase) / 20, 1);
        if (vertical)
            XtVaSetValues(bar, XmNmaximum, maximum, XmNminimum, 0, XmNsliderSize, slider,
                          XmNpageIncrement, page, XmNincrement, increment, XmNvalue, value,
                          XmNprocessingDirection, XmMAX_ON_BOTTOM, nullptr);
        else
            XtVaSetValues(bar, XmNmaximum, maximum, XmNminimum, 0, XmNsliderSize, slider,
                          XmNpageIncrement, page, XmNincrement, increment, XmNvalue, value,
                          nullptr);
    };
    set(_hScrollBar, _hMaximum, _hSlider, _hValue, false);
    set(_vScrollBar, _vMaximum, _vSlider, _vValue, true);
}

// Serves both bars. It reads both values and moves the view by the difference to those stored by
// setScrollBars(), divided by pixels per unit: a bar going from 150 to 180 at 3 pixels per unit
// moves the view by 10 units.
void DrawArea::scrolled()
{
    // Without a valid scale the pixel distance cannot be turned into world units.
    if (_scrollTransform.invalid)
        return;
    int h = 0, v = 0;
    XtVaGetValues(_hScrollBar, XmNvalue, &h, nullptr);
    XtVaGetValues(_vScrollBar, XmNvalue, &v, nullptr);
    const double dx = (h - _hValue) / _scrollTransform.sx;
    double dy = (v - _vValue) / _scrollTransform.sx;
    // A vertical bar grows downwards, which means towards smaller y when the world's y points up.
    if (_yUp)
        dy = -dy;
    _view.translate(dx, dy);
    rescale(RESCALE_SCROLL);
}

void DrawArea::callRepaintCallbacks(std::array<Rect<double>, 5>& areas)
{
    // Tells the drawing code that a repaint is running; beginFramePiece() sets the same flag for
    // its pieces.
    _inRepaint = true;
    // A callback may remove callbacks, itself included: walk a copy of the list and pass over
    // what was removed meanwhile, so that every other callback is called exactly once.
    const std::vector<RepaintCallback> callbacks(_repaintCallbacks);
    const std::vector<void*> clientData(_repaintCallbackClientData);
    // Slot 0 is a filler and is not called. It also keeps the list from being empty, where size()
    // - 1 would wrap around to a huge index.
    for (std::size_t i = callbacks.size() - 1; i >= 1; --i)
        if (hasRepaintCallback(callbacks[i], clientData[i]))
            callbacks[i](areas.data(), clientData[i]);
    _inRepaint = false;
}

// Handles pending exposures of the scrolled window, canvas and bars at once, for use during long
// work that does not return to the event loop. The tests cover widgets already destroyed.
void DrawArea::updateDisplay()
{
    if (_w)
        XmUpdateDisplay(_w);
    if (_drawingArea)
        XmUpdateDisplay(_drawingArea);
    if (_hScrollBar)
        XmUpdateDisplay(_hScrollBar);
    if (_vScrollBar)
        XmUpdateDisplay(_vScrollBar);
}

// ---------------------------------------------------------------- repaint callbacks

void DrawArea::addRepaintCallback(RepaintCallback callback, void* clientData)
{
    // A picture exists from now on, so the commands that work on one become available. This
    // happens even if the callback is already registered.
    _areaZoomCmd->activate();
    _printCmd->activate();
    _draggingCmd->activate();
    _repaintCmd->activate();
    _wheelZoomCmd->activate();
    if (hasRepaintCallback(callback, clientData))
        return;
    // The two lists run in parallel: entry i of one belongs to entry i of the other, so they must
    // be changed together.
    _repaintCallbacks.push_back(callback);
    _repaintCallbackClientData.push_back(clientData);
}

// Registers a callback that draws on top of the picture. With A and B registered and then overlay
// O, the list is filler, O, A, B and the calls run B, A, O. Unlike addRepaintCallback(), it
// activates no commands.
void DrawArea::addOverlayCallback(RepaintCallback callback, void* clientData)
{
    if (hasRepaintCallback(callback, clientData))
        return;
    // The callbacks are called from the last registered to the first.
    _repaintCallbacks.insert(_repaintCallbacks.begin() + 1, callback);
    _repaintCallbackClientData.insert(_repaintCallbackClientData.begin() + 1, clientData);
}

// Function and client data together identify a registration, so one function can be registered for
// several objects.
bool DrawArea::hasRepaintCallback(RepaintCallback callback, void* clientData) const
{
    for (int i = 1; i <= numRepaintCallbacks(); ++i)
        if (_repaintCallbacks[i] == callback && _repaintCallbackClientData[i] == clientData)
            return true;
    return false;
}

void DrawArea::removeRepaintCallback(RepaintCallback callback, void* clientData)
{
    for (int i = 1; i <= numRepaintCallbacks(); ++i) {
        if (_repaintCallbacks[i] != callback || _repaintCallbackClientData[i] != clientData)
            continue;
        // Removing the last registration also has to deactivate the commands, which
        // removeAllRepaintCallbacks() does. Overlays count here as well.
        if (numRepaintCallbacks() == 1) {
            removeAllRepaintCallbacks();
            return;
        }
        _repaintCallbacks.erase(_repaintCallbacks.begin() + i);
        _repaintCallbackClientData.erase(_repaintCallbackClientData.begin() + i);
        return;
    }
}

void DrawArea::removeAllRepaintCallbacks()
{
    if (_areaZoomCmd)
        _areaZoomCmd->deactivate();
    if (_printCmd)
        _printCmd->deactivate();
    if (_draggingCmd)
        _draggingCmd->deactivate();
    if (_repaintCmd)
        _repaintCmd->deactivate();
    if (_wheelZoomCmd)
        _wheelZoomCmd->deactivate();
    // Keeps the filler in slot 0, as the loops over the callbacks start at 1.
    _repaintCallbacks.assign(1, nullptr);
    _repaintCallbackClientData.assign(1, nullptr);
}

// ---------------------------------------------------------------- buffering

void DrawArea::beginServerGrab()
{
    if (_serverGrabbed)
        return;
    XGrabServer(_display);
    _serverGrabbed = true;
}

// Sends fills and batches to the pixmap alone until finishBuffering() copies it to the window.
void DrawArea::beginPixmapOnly()
{
    _pixmapOnly = true;
}

// Ends either kind of buffering: after a grab the window is copied into the pixmap, after
// pixmap-only drawing the pixmap into the window. With neither flag set it does nothing.
void DrawArea::finishBuffering()
{
    const Window win = window();
    // The device corners are inclusive, so a window 100 pixels wide has p2.x = 99.
    const unsigned int width = _device.p2().x() + 1;
    const unsigned int height = _device.p2().y() + 1;
    if (_serverGrabbed) {
        if (win && _pixmap)
            XCopyArea(_display, win, _pixmap.get(), _copyGC.get(), 0, 0, width, height, 0, 0);
        XUngrabServer(_display);
        // Sends the release at once; left in the output buffer, it would keep other clients
        // waiting.
        XFlush(_display);
        _serverGrabbed = false;
    }
    if (_pixmapOnly) {
        _pixmapOnly = false;
        if (win && _pixmap)
            XCopyArea(_display, _pixmap.get(), win, _copyGC.get(), 0, 0, width, height, 0, 0);
    }
}

// ---------------------------------------------------------------- frames drawn in pieces

void DrawArea::beginFrame(const Rect<double>& world, bool yUp)
{
    _framing = true;
    setWorld(world, yUp);
    restartFrame();
}

// Drops what was drawn so far and starts again with an empty pixmap of the current window size.
// Outside a frame it does nothing.
void DrawArea::restartFrame()
{
    if (!_framing)
        return;
    const unsigned int width = std::max(_device.p2().x() + 1, 1);
    const unsigned int height = std::max(_device.p2().y() + 1, 1);
    if (_drawingArea && _display)
        _framePixmap.reset(_display,
                           XCreatePixmap(_display, RootWindowOfScreen(XtScreen(_drawingArea)),
                                         width, height, DefaultDepthOfScreen(XtScreen(_w))));
    // Remembers which state of the view this pixmap was made for; rescale() raises the counter
    // when the view changes during the frame.
    _frameView = _viewChanges;
    // The clearing is bracketed like a piece so that it goes to the frame pixmap and leaves the
    // displayed picture alone.
    beginFramePiece();
    clearScreen();
    endFramePiece();
}

void DrawArea::beginFramePiece()
{
    // Drawing code knows only _pixmap, so the frame's pixmap takes its place for the length of a
    // piece. Between pieces _pixmap is the displayed one again and exposures can be served from
    // it. Each call therefore needs its endFramePiece(), or the two stay exchanged.
    _pixmap.swap(_framePixmap);
    _pixmapOnly = true;
    _inRepaint = true;
    // The GC's colour and context may have changed since the last piece.
    _currentColor = 0;
    _currentContext = 0;
}

void DrawArea::endFramePiece()
{
    // Pending primitives belong to this piece and have to be drawn before the pixmaps change
    // places.
    if (_batch->active())
        _batch->flush();
    _inRepaint = false;
    _pixmapOnly = false;
    _pixmap.swap(_framePixmap);
}

void DrawArea::showFrame()
{
    if (!_framing)
        return;
    _framing = false;
    // The finished picture becomes the displayed one, and the reset that follows frees the old
    // picture, which the swap moved into _framePixmap.
    if (_framePixmap)
        _pixmap.swap(_framePixmap);
    _framePixmap.reset();
    _previousTransform = _transform;
    const Window win = window();
    if (win && _pixmap)
        XCopyArea(_display, _pixmap.get(), win, _copyGC.get(), 0, 0, _device.p2().x() + 1,
                  _device.p2().y() + 1, 0, 0);
}

// Discards the unfinished picture. The world and view set by beginFrame() stay in force.
void DrawArea::cancelFrame()
{
    _framing = false;
    _framePixmap.reset();
}

// ---------------------------------------------------------------- canvas operations

void DrawArea::beginBatch()
{
    // Only the outermost of nested calls starts a batch. The depth is counted even while printing,
    // so that each endBatch() finds its partner.
    if (_batchDepth++ > 0 || printing())
        return;
    const Window win = window();
    // The targets follow the buffering flags: no window while only the pixmap is drawn, no pixmap
    // during a server grab, otherwise both.
    _batch->begin(_drawGC.get(), !_pixmapOnly && win ? win : None,
                  !_serverGrabbed && _pixmap ? _pixmap.get() : None, _device.p2().x() + 1,
                  _device.p2().y() + 1);
}

void DrawArea::endBatch()
{
    // The depth does not fall below 0, and a batch that was not started because of printing is not
    // ended.
    if (_batchDepth > 0 && --_batchDepth == 0 && _batch->active())
        _batch->end();
}

// Draws into the window only, so the figure does not get into the pixmap. The same call again
// erases it.
void DrawArea::drawXorRectangle(const Rect<int>& r)
{
    const Window win = window();
    if (!win)
        return;
    XDrawRectangle(_display, win, _xorGC.get(), r.p1().x(), r.p1().y(), r.width(), r.height());
}

void DrawArea::fillWindow(int colorId)
{
    if (printing()) {
        _postscript->writeBackground(colorId);
        return;
    }
    // Colour 0, or one that cannot be selected, fills with the window background instead.
    if (colorId != 0 && selectColor(colorId))
        _fillGC = _drawGC.get();
    else
        _fillGC = _clearGC.get();
    if (_batch->active())
        _batch->flush();  // it draws over what is pending, and loads the colour into the GC
    const unsigned int width = _device.p2().x() + 1;
    const unsigned int height = _device.p2().y() + 1;
    const Window win = window();
    // The same choice of targets as in beginBatch(), so fills and batched primitives end up in the
    // same places.
    if (!_pixmapOnly && win)
        XFillRectangle(_display, win, _fillGC, 0, 0, width, height);
    if (!_serverGrabbed && _pixmap)
        XFillRectangle(_display, _pixmap.get(), _fillGC, 0, 0, width, height);
}

void DrawArea::clearScreen()
{
    _clearScreenCmd->execute();
}

bool DrawArea::printing() const
{
    return _postscript && _postscript->isPrinting();
}

// ---------------------------------------------------------------- pointer events

Point<double> DrawArea::worldPoint(int x, int y) const
{
    return Point<double>(_transform.worldX(x), _transform.worldY(y));
}

void DrawArea::buttonPress(unsigned int button, int x, int y)
{
    // While a rubber band can be opened, button 1 belongs to it and the client does not see the
    // press.
    if (button == Button1 && _openZoomRectCmd->isActive()) {
        _openZoomRectCmd->setPress(clampedToDevice(x, y));
        return;
    }
    if (button == Button2) {
        // Anchored here, not at the first motion: a busy program sees a quick drag as one
        // motion, and the way from the press to it would be lost.
        _draggingCmd->start(Point<int>(x, y));
        return;
    }
    if (!theClient)
        return;
    if (button == Button3)
        theClient->button3Press(worldPoint(x, y));
    else if (button == Button1)
        theClient->button1Press(worldPoint(x, y));
}

// During a drag X also reports positions outside the window. With a device of 0..99, x = -5
// becomes 0 and x = 130 becomes 99, so a zoom rectangle stays within the picture.
Point<int> DrawArea::clampedToDevice(int x, int y) const
{
    return Point<int>(std::min(std::max(x, _device.p1().x()), _device.p2().x()),
                      std::min(std::max(y, _device.p1().y()), _device.p2().y()));
}

void DrawArea::button1Motion(int x, int y)
{
    // The command gets each motion; the client gets it only when no rubber band is active.
    _openZoomRectCmd->setCurrent(clampedToDevice(x, y));
    _openZoomRectCmd->execute();
    if (!_openZoomRectCmd->isActive() && theClient)
        theClient->button1Motion(worldPoint(x, y));
}

void DrawArea::button2Motion(int x, int y)
{
    // Covers a motion that arrives while no drag is under way, for instance when the press was not
    // seen: the drag then starts here.
    if (_draggingCmd->idle())
        _draggingCmd->start(Point<int>(x, y));
    else
        _draggingCmd->moveTo(Point<int>(x, y));
}

void DrawArea::buttonRelease(unsigned int button)
{
    if (button == Button1) {
        // The zoom needs its source rectangle before it is executed. These steps run on each
        // release of button 1, also when no rubber band was drawn.
        _zoomCmd->setSource(_openZoomRectCmd.get());
        _zoomCmd->execute();
        _areaZoomCmd->undoAction();
    } else if (button == Button2) {
        // Returns the drag to rest, so that the next press sets a new anchor.
        _draggingCmd->stop();
    }
}

void DrawArea::buttonPressHandler(Widget, XtPointer clientData, XEvent* event, Boolean*)
{
    if (event->type == ButtonPress)
        static_cast<DrawArea*>(clientData)->buttonPress(event->xbutton.button, event->xbutton.x,
                                                        event->xbutton.y);
}

void DrawArea::buttonReleaseHandler(Widget, XtPointer clientData, XEvent* event, Boolean*)
{
    if (event->type == ButtonRelease)
        static_cast<DrawArea*>(clientData)->buttonRelease(event->xbutton.button);
}

// The toolkit hands every motion event to all motion handlers; each looks at
// the buttons held itself.
void DrawArea::button1MotionHandler(Widget, XtPointer clientData, XEvent* event, Boolean*)
{
    if (event->type == MotionNotify && (event->xmotion.state & Button1Mask))
        static_cast<DrawArea*>(clientData)->button1Motion(event->xmotion.x, event->xmotion.y);
}

void DrawArea::button2MotionHandler(Widget, XtPointer clientData, XEvent* event, Boolean*)
{
    if (event->type == MotionNotify && (event->xmotion.state & Button2Mask))
        static_cast<DrawArea*>(clientData)->button2Motion(event->xmotion.x, event->xmotion.y);
}

// ---------------------------------------------------------------- wheel and keys

bool DrawArea::wheel(unsigned int button, int x, int y, unsigned long time)
{
    if (button != Button4 && button != Button5)
        return false;
    // A rubber band on the screen belongs to the picture it was drawn over.
    if (!_openZoomRectCmd->shown())
        _wheelZoomCmd->step(button == Button4, Point<int>(x, y), time);
    // A wheel event counts as handled even when a rubber band kept it from zooming.
    return true;
}

// Returns whether the key was used. Keys are left alone while a rubber band is shown, since the
// picture below it must not move. Zooming by key is centred on the window, as there is no pointer
// position to go by.
bool DrawArea::viewKey(KeySym key, unsigned long time)
{
    if (_openZoomRectCmd->shown())
        return false;
    // An eighth of the window per arrow key.
    const int stepX = std::max((_device.width() + 1) / 8, 1);
    const int stepY = std::max((_device.height() + 1) / 8, 1);
    const Point<int> centre((_device.p1().x() + _device.p2().x()) / 2,
                            (_device.p1().y() + _device.p2().y()) / 2);
    switch (key) {
    case XK_Home: case XK_KP_Home: case XK_f:
        _fitImageCmd->execute();
        return true;
    case XK_plus: case XK_KP_Add: case XK_equal:
        _wheelZoomCmd->step(true, centre, time);
        return true;
    case XK_minus: case XK_KP_Subtract:
        _wheelZoomCmd->step(false, centre, time);
        return true;
    case XK_Left: case XK_KP_Left:
        _draggingCmd->scrollBy(-stepX, 0);
        return true;
    case XK_Right: case XK_KP_Right:
        _draggingCmd->scrollBy(stepX, 0);
        return true;
    case XK_Up: case XK_KP_Up:
        _draggingCmd->scrollBy(0, -stepY);
        return true;
    case XK_Down: case XK_KP_Down:
        _draggingCmd->scrollBy(0, stepY);
        return true;
    default:
        return false;
    }
}

void DrawArea::wheelAndKeyHandler(Widget, XtPointer clientData, XEvent* event, Boolean*)
{
    auto* self = static_cast<DrawArea*>(clientData);
    if (event->type == EnterNotify || event->type == ButtonPress)
        // The view keys act while the pointer is on the canvas; nothing else in the main
        // window takes typing.
        XmProcessTraversal(self->_drawingArea, XmTRAVERSE_CURRENT);
    if (event->type == ButtonPress) {
        self->wheel(event->xbutton.button, event->xbutton.x, event->xbutton.y, event->xbutton.time);
    } else if (event->type == KeyPress) {
        // XLookupString applies Shift and the other modifiers to the key symbol; the text itself
        // is not used.
        char text[8];
        KeySym key = NoSymbol;
        XLookupString(&event->xkey, text, sizeof text, &key, nullptr);
        self->viewKey(key, event->xkey.time);
    }
}

// Restores the exposed rectangle from the pixmap at the same coordinates, without calling any
// repaint callback. Before the first rescale() there is no pixmap and nothing to restore.
void DrawArea::exposeCallback(Widget, XtPointer clientData, XtPointer callData)
{
    DrawArea* self = static_cast<DrawArea*>(clientData);
    auto* cbs = static_cast<XmDrawingAreaCallbackStruct*>(callData);
    if (!self->_pixmap || !cbs || !cbs->event || cbs->event->type != Expose)
        return;
    const XExposeEvent& e = cbs->event->xexpose;
    XCopyArea(self->_display, self->_pixmap.get(), e.window, self->_copyGC.get(), e.x, e.y,
              e.width, e.height, e.x, e.y);
}

// The new size is read from the widget in rescale(), so the callback data is not needed.
void DrawArea::resizeCallback(Widget, XtPointer clientData, XtPointer)
{
    static_cast<DrawArea*>(clientData)->rescale(RESCALE_RESIZE);
}

void DrawArea::scrollCallback(Widget, XtPointer clientData, XtPointer)
{
    static_cast<DrawArea*>(clientData)->scrolled();
}

}  // namespace drel
