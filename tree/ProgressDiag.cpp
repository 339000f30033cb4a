#include "ProgressDiag.h"

#include <X11/StringDefs.h>
#include <Xm/DrawingA.h>
#include <Xm/FileSB.h>
#include <Xm/Form.h>
#include <Xm/ToggleB.h>
#include <cairo-xlib.h>
#include <cairo.h>

#include <cstring>
#include <memory>

#include "framework/Application.h"
#include "Corvane.h"
#include "EmulationCmd.h"
#include "ProgressData.h"
#include "frontend/core/TextOutput.h"
#include "tree/core/paint_pacer.h"

namespace drel {

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

EmulationCmd* emulation()
{
    return theTreeClient ? theTreeClient->emulationCmd() : nullptr;
}

}  // namespace

ProgressDiag::ProgressDiag(const char* name, Widget parent, ProgressData& data)
    : PopupManager(name, parent, 0), _data(data)
{
}

ProgressDiag::~ProgressDiag()
{
    if (_timer)
        XtRemoveTimeOut(_timer);
    _timer = 0;
    if (_chart) {
        // Taking the dialog down exposes what it covered, this chart too when another window
        // closes over it: none of this window's callbacks may run once it is half gone.
        XtRemoveEventHandler(_chart, ButtonPressMask | Button1MotionMask, False, pointerEvent, this);
        XtRemoveCallback(_chart, XmNexposeCallback, exposeChart, this);
        XtRemoveCallback(_chart, XmNresizeCallback, resizeChart, this);
    }
    unpost();
}

void ProgressDiag::setupButtons()
{
    showButton(XmDIALOG_OK_BUTTON, "Close");
    showButton(XmDIALOG_APPLY_BUTTON, "Save...");
    hideButton(XmDIALOG_CANCEL_BUTTON);
    hideButton(XmDIALOG_HELP_BUTTON);
    // The chart takes whatever size the window is given.
    XtVaSetValues(_w, XmNresizePolicy, XmRESIZE_ANY, XmNautoUnmanage, False, nullptr);
}

void ProgressDiag::createContents()
{
    Widget form = XtVaCreateManagedWidget("progressForm", xmFormWidgetClass, _w, nullptr);
    XmString label = XmStringCreateLocalized(const_cast<char*>("Logarithmic gap"));
    _logToggle = XtVaCreateManagedWidget(
        "progressLogGap", xmToggleButtonWidgetClass, form, XmNlabelString, label, XmNset,
        _logGap ? True : False, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM,
        nullptr);
    XmStringFree(label);
    XtAddCallback(_logToggle, XmNvalueChangedCallback, toggleLog, this);
    _chart = XtVaCreateManagedWidget(
        "progressChart", xmDrawingAreaWidgetClass, form, XmNwidth, 760, XmNheight, 480,
        XmNresizePolicy, XmRESIZE_NONE, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget,
        _logToggle, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM,
        XmNbottomAttachment, XmATTACH_FORM, XmNtraversalOn, False, nullptr);
    XtAddCallback(_chart, XmNexposeCallback, exposeChart, this);
    XtAddCallback(_chart, XmNresizeCallback, resizeChart, this);
    XtAddEventHandler(_chart, ButtonPressMask | Button1MotionMask, False, pointerEvent, this);
}

void ProgressDiag::post()
{
    createDialog();
    PopupManager::post();
    _drawnGeneration = static_cast<unsigned long>(-1);
    redraw();
    schedule();
}

void ProgressDiag::okPressed()
{
    if (_timer)
        XtRemoveTimeOut(_timer);
    _timer = 0;
    unpost();
}

void ProgressDiag::schedule()
{
    if (!_timer && theApplication && theApplication->appContext())
        _timer = XtAppAddTimeOut(theApplication->appContext(), FrameInterval, check, this);
}

void ProgressDiag::check(XtPointer clientData, XtIntervalId*)
{
    auto* self = static_cast<ProgressDiag*>(clientData);
    self->_timer = 0;
    if (!self->isPosted())
        return;
    if (self->_data.generation() != self->_drawnGeneration || self->clockCs() != self->_drawnClock)
        self->redraw();
    self->schedule();
}

long long ProgressDiag::clockCs() const
{
    if (_data.source() != ProgressData::Source::timed)
        return -1;
    EmulationCmd* e = emulation();
    return e ? e->clockMs() / 10 : 0;
}

progress_view ProgressDiag::currentView() const
{
    progress_view view;
    view.clock_cs = clockCs();
    view.note = _data.note();
    if (_data.passRunning()) {
        char text[64];
        std::snprintf(text, sizeof text, "Reading the run: %d%%",
                      static_cast<int>(_data.passFraction() * 100));
        view.note = text;
    }
    return view;
}

void ProgressDiag::redraw()
{
    if (!_chart || !XtIsRealized(_chart))
        return;
    const double began = paint_pacer::now_ms();
    Display* display = XtDisplay(_chart);
    Dimension w = 0, h = 0;
    XtVaGetValues(_chart, XmNwidth, &w, XmNheight, &h, nullptr);
    if (w < 2 || h < 2)
        return;
    if (!_pixmap || _pixmapWidth != w || _pixmapHeight != h) {
        int depth = DefaultDepthOfScreen(XtScreen(_chart));
        _pixmap.reset(display, XCreatePixmap(display, XtWindow(_chart), w, h, depth));
        _pixmapWidth = w;
        _pixmapHeight = h;
    }
    if (!_gc.get())
        _gc.reset(display, XCreateGC(display, XtWindow(_chart), 0, nullptr));
    progress_style style = _data.style();
    style.log_gap = _logGap;
    const progress_view view = currentView();
    {
        std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(cairo_xlib_surface_create(
            display, _pixmap.get(), DefaultVisualOfScreen(XtScreen(_chart)), w, h));
        std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
        draw_progress_chart(cr.get(), w, h, _data.model(), style, view);
        cairo_surface_flush(surface.get());
    }
    XCopyArea(display, _pixmap.get(), XtWindow(_chart), _gc.get(), 0, 0, w, h, 0, 0);
    _drawnGeneration = _data.generation();
    _drawnClock = view.clock_cs;
    _lastRedrawMs = paint_pacer::now_ms() - began;
}

void ProgressDiag::exposeChart(Widget, XtPointer clientData, XtPointer)
{
    static_cast<ProgressDiag*>(clientData)->redraw();
}

void ProgressDiag::resizeChart(Widget, XtPointer clientData, XtPointer)
{
    static_cast<ProgressDiag*>(clientData)->redraw();
}

void ProgressDiag::setLogGap(bool on)
{
    _logGap = on;
    if (_logToggle)
        XmToggleButtonSetState(_logToggle, on ? True : False, False);
    redraw();
}

void ProgressDiag::toggleLog(Widget, XtPointer clientData, XtPointer callData)
{
    auto* self = static_cast<ProgressDiag*>(clientData);
    auto* cbs = static_cast<XmToggleButtonCallbackStruct*>(callData);
    self->setLogGap(cbs && cbs->set);
}

void ProgressDiag::pointerAt(int x, int y)
{
    EmulationCmd* e = emulation();
    if (!e || _data.source() != ProgressData::Source::timed || _data.passRunning())
        return;
    // A replay that runs has the clock; the chart moves it only while it stands.
    if (!e->isStopped() && !e->isInterrupted())
        return;
    Dimension w = 0, h = 0;
    XtVaGetValues(_chart, XmNwidth, &w, XmNheight, &h, nullptr);
    const progress_layout layout = layout_progress_chart(w, h, _data.model(), currentView());
    if (!layout.inside(x, y))
        return;
    e->jumpTo(layout.time_at(x) * 10);
    redraw();
}

void ProgressDiag::pointerEvent(Widget, XtPointer clientData, XEvent* event, Boolean*)
{
    auto* self = static_cast<ProgressDiag*>(clientData);
    if (event->type == ButtonPress && event->xbutton.button == Button1)
        self->pointerAt(event->xbutton.x, event->xbutton.y);
    else if (event->type == MotionNotify) {
        // Only the last of a burst of motions counts.
        XEvent next;
        while (XCheckTypedWindowEvent(event->xmotion.display, event->xmotion.window, MotionNotify, &next))
            event = &next;
        self->pointerAt(event->xmotion.x, event->xmotion.y);
    }
}

bool ProgressDiag::save(const char* path)
{
    if (!path || !*path)
        return false;
    std::string error;
    bool ok;
    if (is_chart_file_name(path)) {
        progress_style style = _data.style();
        style.log_gap = _logGap;
        Dimension w = 760, h = 480;
        if (_chart)
            XtVaGetValues(_chart, XmNwidth, &w, XmNheight, &h, nullptr);
        ok = save_progress_chart(path, _data.model(), style, currentView(), w, h, error);
    } else {
        std::FILE* out = std::fopen(path, "w");
        ok = out && write_progress_csv(out, _data.model());
        if (out && std::fclose(out) != 0)
            ok = false;
        if (!ok)
            error = std::string("cannot write ") + path;
    }
    if (!ok)
        printf("Search Progress: %s\n", error.c_str());
    return ok;
}

void ProgressDiag::applyPressed()
{
    if (!_saveDialog) {
        _saveDialog = XmCreateFileSelectionDialog(_w, const_cast<char*>("progressSave"), nullptr, 0);
        XtVaSetValues(XtParent(_saveDialog), XtNtitle, "Save Search Progress", nullptr);
        XtAddCallback(_saveDialog, XmNokCallback, saveChosen, this);
        XtAddCallback(_saveDialog, XmNcancelCallback, saveCancelled, this);
        XtUnmanageChild(XmFileSelectionBoxGetChild(_saveDialog, XmDIALOG_HELP_BUTTON));
    }
    XtManageChild(_saveDialog);
}

void ProgressDiag::saveChosen(Widget w, XtPointer clientData, XtPointer callData)
{
    auto* self = static_cast<ProgressDiag*>(clientData);
    auto* cbs = static_cast<XmFileSelectionBoxCallbackStruct*>(callData);
    char* path = nullptr;
    if (cbs && cbs->value)
        path = static_cast<char*>(XmStringUnparse(cbs->value, nullptr, XmCHARSET_TEXT,
                                                  XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
    if (path) {
        self->save(path);
        XtFree(path);
    }
    XtUnmanageChild(w);
}

void ProgressDiag::saveCancelled(Widget w, XtPointer, XtPointer)
{
    XtUnmanageChild(w);
}

}  // namespace drel
