/*
 * Carries out the view commands on theDrawArea, mostly by setting a view rectangle and then
 * calling rescale(). A zoom drag runs through two commands: OpenZoomRectCmd draws the band in XOR
 * during the motions, and ZoomCmd reads that band, erases it and turns it into a world rectangle.
 * The undoable view changes save the former view before they replace it. Commands that work on the
 * view use theDrawArea unchecked, so it must exist before they run.
 */
#include "ViewCmds.h"

#include <cstdint>
#include <string>

#include "DrawArea.h"
#include "frontend/core/PrimitiveWriter.h"
#include "PrintDialog.h"
#include "frontend/core/ResourceFile.h"

namespace drel {

Cursor setBusyCursor(Widget w, unsigned int shape)
{
    Display* display = XtDisplay(w);
    Cursor cursor = XCreateFontCursor(display, shape);
    // An unrealized widget has no window yet; the cursor is created all the same, and the caller
    // passes it to clearBusyCursor() to free it.
    if (XtWindow(w))
        XDefineCursor(display, XtWindow(w), cursor);
    return cursor;
}

void clearBusyCursor(Widget w, Cursor cursor)
{
    Display* display = XtDisplay(w);
    if (XtWindow(w))
        XUndefineCursor(display, XtWindow(w));
    if (cursor != None)
        XFreeCursor(display, cursor);
}

// Without a drawing widget at construction the cursor stays None for good, and define() and the
// destructor then do nothing.
CursorOwner::CursorOwner(unsigned int shape)
{
    Widget w = theDrawArea ? theDrawArea->drawingWidget() : nullptr;
    if (!w)
        return;
    _display = XtDisplay(w);
    _cursor = XCreateFontCursor(_display, shape);
}

CursorOwner::~CursorOwner()
{
    if (_cursor == None)
        return;
    undefine();
    XFreeCursor(_display, _cursor);
}

void CursorOwner::define() const
{
    Widget w = theDrawArea ? theDrawArea->drawingWidget() : nullptr;
    if (w && XtWindow(w) && _cursor != None)
        XDefineCursor(XtDisplay(w), XtWindow(w), _cursor);
}

void CursorOwner::undefine()
{
    Widget w = theDrawArea ? theDrawArea->drawingWidget() : nullptr;
    if (w && XtWindow(w))
        XUndefineCursor(XtDisplay(w), XtWindow(w));
}

SwitchToZoomingCmd::SwitchToZoomingCmd(const char* name, int active)
    : Cmd(name, active), _cursor(120)  // XC_sizing
{
}

void SwitchToZoomingCmd::doAction()
{
    _cursor.define();
}

void SwitchToZoomingCmd::undoAction()
{
    CursorOwner::undefine();
}

OpenZoomRectCmd::OpenZoomRectCmd(const char* name, int active) : NoUndoCmd(name, active) {}

void OpenZoomRectCmd::doAction()
{
    if (!_shown) {
        // A busy program gets a quick drag's motions at once, and the toolkit keeps only the
        // last: anchored at the first motion seen, the band would have no size and the zoom be
        // lost. So the band starts at the press.
        _shown = true;
        _anchor = _pressed ? _press : _current;
    } else {
        // Drawing the same rectangle in XOR a second time restores the pixels, so the old band
        // must be erased before its corners change.
        theDrawArea->drawXorRectangle(_band);
    }
    // Not an assignment: that would keep the previous band for a band of no width or height.
    _band.setCorners(_anchor, _current);
    _band.setEmpty(false);
    theDrawArea->drawXorRectangle(_band);
}

ZoomCmd::ZoomCmd(const char* name, int active) : Cmd(name, active) {}

void ZoomCmd::doAction()
{
    if (!_source || !_source->shown())
        return;
    // Ends the drag in the source, which also forgets its press, so that the next drag anchors a
    // new band.
    _source->setShown(false);
    const Rect<int> band(_source->band());
    // A band without width or height gives no area to zoom to: it is erased and the view stays.
    if (band.width() == 0 || band.height() == 0) {
        theDrawArea->drawXorRectangle(band);
        return;
    }
    _zoomRect = band;
    theDrawArea->drawXorRectangle(_zoomRect);
    _savedView = theDrawArea->viewRect();

    const WorldTransform& t = theDrawArea->transform();
    // Both corners are converted before the view changes, because t refers to the area's own
    // transform and the band was drawn under the present one.
    const Point<double> a(t.worldX(_zoomRect.p1().x()), t.worldY(_zoomRect.p1().y()));
    const Point<double> b(t.worldX(_zoomRect.p2().x()), t.worldY(_zoomRect.p2().y()));
    theDrawArea->setViewRect(Rect<double>(a, b));
    theDrawArea->rescale(RESCALE_ZOOM);
}

void ZoomCmd::undoAction()
{
    theDrawArea->setViewRect(_savedView);
    theDrawArea->rescale(RESCALE_REPAINT);
    // Undo also leaves zoom mode: the area zoom command becomes active again, while the band
    // command and this one are deactivated.
    if (theDrawArea->areaZoomCmd())
        theDrawArea->areaZoomCmd()->activate();
    if (theDrawArea->openZoomRectCmd())
        theDrawArea->openZoomRectCmd()->deactivate();
    deactivate();
}

FitImageCmd::FitImageCmd(const char* name, int active) : Cmd(name, active) {}

void FitImageCmd::doAction()
{
    // The visible rectangle, so that Undo brings back exactly what was shown, and the world,
    // which may have been widened for a view kept beyond the picture.
    _savedView = theDrawArea->visibleRect();
    _savedWorld = theDrawArea->worldRect();
    // Passing the content as both world and view drops any widening of the world and shows the
    // whole picture.
    theDrawArea->showWorld(theDrawArea->contentRect(), theDrawArea->contentRect());
}

void FitImageCmd::undoAction()
{
    theDrawArea->showWorld(_savedWorld, _savedView);
}

WheelZoomCmd::WheelZoomCmd(const char* name, int active) : Cmd(name, active) {}

void WheelZoomCmd::step(bool in, const Point<int>& at, unsigned long time)
{
    DrawArea* area = theDrawArea;
    const WorldTransform& t = area->transform();
    if (!_active || t.invalid)
        return;
    const Rect<double> v = area->visibleRect();
    const Rect<double> world = area->worldRect();
    const Rect<double> fitted = area->fittedWorldRect();
    // With a world 1000 wide the view may not get narrower than 0.1: from 0.12 a step would give
    // 0.096 and is refused.
    if (in && v.width() / Factor < world.width() / MaxZoom)
        return;
    // Zooming out ends once the view covers the fitted world on all four sides.
    if (!in && v.p1().x() <= fitted.p1().x() && v.p1().y() <= fitted.p1().y()
        && v.p2().x() >= fitted.p2().x() && v.p2().y() >= fitted.p2().y())
        return;

    // X times are 32-bit milliseconds that wrap around; their 32-bit difference still counts.
    const bool burst = theLastUndoableCmd == this
                       && static_cast<std::uint32_t>(time - _lastTime) <= BurstGap;
    // Only the first step of a burst saves the view. The gap counts from the previous step, so
    // steps at 0, 300 and 700 ms form one burst.
    if (!burst)
        _savedView = v;  // what is shown, as Fit To Window keeps it
    const double k = in ? 1.0 / Factor : Factor;
    const double px = t.worldX(at.x()), py = t.worldY(at.y());
    // Scales each edge's distance from the fixed point. For a view from 0 to 100, px = 20 and k =
    // 0.8, the edges become 4 and 84, and 20 still lies a fifth of the way across.
    _newView = Rect<double>(px + (v.p1().x() - px) * k, py + (v.p1().y() - py) * k,
                            px + (v.p2().x() - px) * k, py + (v.p2().y() - py) * k);
    execute();
    _lastTime = time;
}

void WheelZoomCmd::doAction()
{
    theDrawArea->setViewRect(_newView);
    theDrawArea->rescale(RESCALE_ZOOM);
}

void WheelZoomCmd::undoAction()
{
    theDrawArea->setViewRect(_savedView);
    theDrawArea->rescale(RESCALE_REPAINT);
}

RepaintCmd::RepaintCmd(const char* name, int active) : NoUndoCmd(name, active) {}

void RepaintCmd::doAction()
{
    theDrawArea->repaint();
}

ClearScreenCmd::ClearScreenCmd(const char* name, int active) : NoUndoCmd(name, active)
{
    std::string colorName;
    {
        ResourceFile file("StandardResource.rsc");
        const char* value = file.lookup("DrawAreaBackgroundColor");
        if (!value)
            return;
        // Copied because the name is used after the resource file has gone out of scope. Without
        // an entry the constructor returns early and _background stays 0.
        colorName = value;
    }
    _background = theDrawArea->addColor(colorName.c_str(), "Background");
    if (theDrawArea->postscript())
        theDrawArea->postscript()->setBackgroundName(colorName.c_str());
}

void ClearScreenCmd::doAction()
{
    theDrawArea->fillWindow(_background);
}

DraggingCmd::DraggingCmd(const char* name, int active)
    : NoUndoCmd(name, active), _cursor(52)  // XC_fleur
{
}

void DraggingCmd::start(const Point<int>& p)
{
    _idle = false;
    _anchor = p;
    _cursor.define();
}

void DraggingCmd::moveTo(const Point<int>& p)
{
    _current = p;
    execute();
    // Moving the anchor along makes each motion count only its own way: from 10 to 15 to 18 the
    // view shifts by 5, then 3 pixels.
    _anchor = p;
}

void DraggingCmd::stop()
{
    _idle = true;
    CursorOwner::undefine();
}

void DraggingCmd::scrollBy(int dx, int dy)
{
    // A drag of the middle button may be under way: its points stay as they are.
    const Point<int> anchor = _anchor, current = _current;
    _anchor = Point<int>(0, 0);
    // doAction() takes anchor minus current, so these points yield exactly dx and dy.
    _current = Point<int>(-dx, -dy);
    execute();
    _anchor = anchor;
    _current = current;
}

void DraggingCmd::doAction()
{
    DrawArea* area = theDrawArea;
    // Sliders that fill their range in both directions leave nothing to scroll.
    if (area->horizontalSliderSize() == area->horizontalMaximum()
        && area->verticalSliderSize() == area->verticalMaximum())
        return;
    const WorldTransform& t = area->transform();
    if (t.invalid)
        return;
    // The view moves against the pointer so that the picture follows it: from 100 to 90 at 2
    // pixels per unit, the view shifts by +5. Window y grows downwards, hence the sign change for
    // yUp().
    double dx = (_anchor.x() - _current.x()) / t.sx;
    double dy = (_anchor.y() - _current.y()) / t.sx;
    if (area->yUp())
        dy = -dy;

    const Rect<double> v = area->visibleRect();
    const Rect<double> f = area->fittedWorldRect();
    // Limits the shift to the fitted world. A view from 10 to 30 in a world starting at 0 turns dx
    // = -15 into -10. If the view is larger than the world, the later p2 tests decide.
    if (!(v.p1().x() + dx > f.p1().x()))
        dx = f.p1().x() - v.p1().x();
    if (!(v.p1().y() + dy > f.p1().y()))
        dy = f.p1().y() - v.p1().y();
    if (!(v.p2().x() + dx < f.p2().x()))
        dx = f.p2().x() - v.p2().x();
    if (!(v.p2().y() + dy < f.p2().y()))
        dy = f.p2().y() - v.p2().y();

    area->translateView(dx, dy);
    area->rescale(RESCALE_SCROLL);
}

PrinterCmd::PrinterCmd(const char* name, int active) : NoUndoCmd(name, active) {}

void PrinterCmd::doAction()
{
    if (PrintDialog* dialog = theDrawArea->printPopup())
        dialog->postWithLastMargins();
}

}  // namespace drel
