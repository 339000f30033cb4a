/*
 * Draws curves of a run's progress into a Motif drawing area and lets the user choose curves, save
 * the chart and move the replay clock from it. Toggle callbacks go through the public setters,
 * which copy style(), change one choice and hand the result to choose(), so a choice made by code
 * and one made by a click end in the same state. While the window is posted, a data listener
 * starts a one-shot timer; check() compares the data generation and the replay clock with those
 * last drawn, redraws on a difference and rearms itself while something moves. Callbacks receive
 * the object as client data, so the destructor detaches the timer, the listener and the chart's
 * callbacks before the dialog is taken down.
 */
#include "ProgressDiag.h"

#include <X11/StringDefs.h>
#include <Xm/DrawingA.h>
#include <Xm/FileSB.h>
#include <Xm/Form.h>
#include <Xm/RowColumn.h>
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

// Lets a unique_ptr release a cairo surface, so redraw() needs no cleanup calls of its own.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Looked up afresh at each use rather than kept, because the tree client may be absent; callers
// have to handle null.
EmulationCmd* emulation()
{
    return theTreeClient ? theTreeClient->emulationCmd() : nullptr;
}

// The curves' toggles, in the order of the legend.
const struct {
    // A bit of the hidden mask. The position of an entry in this table is also its index in
    // _curveToggles, so the table and that array must keep the same order and length.
    progress_curve curve;
    const char* name;
    const char* label;
} curveToggleSpecs[7] = {
    {curve_upper, "progressUpper", "Upper bound"},
    {curve_lower, "progressLower", "Lower bound"},
    {curve_best_open, "progressBestOpen", "Best open bound"},
    {curve_incumbents, "progressIncumbents", "Incumbents"},
    {curve_gap, "progressGap", "Gap"},
    {curve_nodes, "progressNodes", "Nodes"},
    {curve_open, "progressOpen", "Open nodes"},
};

// Motif copies the label string into the widget, which is why it can be freed as soon as the
// toggle exists.
Widget toggle(Widget parent, const char* name, const char* text, bool set)
{
    XmString label = XmStringCreateLocalized(const_cast<char*>(text));
    Widget w = XtVaCreateManagedWidget(name, xmToggleButtonWidgetClass, parent, XmNlabelString,
                                       label, XmNset, set ? True : False, nullptr);
    XmStringFree(label);
    return w;
}

}  // namespace

ProgressDiag::ProgressDiag(const char* name, Widget parent, ProgressData& data)
    : PopupManager(name, parent, 0), _data(data)
{
}

ProgressDiag::~ProgressDiag()
{
    // The listener holds this object's address and the data is owned elsewhere, so a change
    // reported later would otherwise call into a destroyed window.
    _data.setListener(nullptr);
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

// Builds the toggles first and the chart after them, since the chart's top edge is attached to the
// toggle row and needs that widget to exist.
void ProgressDiag::createContents()
{
    Widget form = XtVaCreateManagedWidget("progressForm", xmFormWidgetClass, _w, nullptr);
    // The resource file's choices are where the toggles begin.
    const progress_style& initial = _data.style();
    _logGap = initial.log_gap;
    _logTime = initial.log_time;
    // Has to be set before the loop below: curveShown() reads this mask to give each toggle its
    // initial state.
    _hidden = initial.hidden;
    _togglesFromResources = true;
    Widget toggles = XtVaCreateManagedWidget(
        "progressToggles", xmRowColumnWidgetClass, form, XmNorientation, XmHORIZONTAL,
        XmNpacking, XmPACK_COLUMN, XmNnumColumns, 2, XmNtopAttachment, XmATTACH_FORM,
        XmNleftAttachment, XmATTACH_FORM, nullptr);
    for (int i = 0; i < 7; ++i) {
        _curveToggles[i] = toggle(toggles, curveToggleSpecs[i].name, curveToggleSpecs[i].label,
                                  curveShown(curveToggleSpecs[i].curve));
        XtAddCallback(_curveToggles[i], XmNvalueChangedCallback, toggleCurve, this);
    }
    _logToggle = toggle(toggles, "progressLogGap", "Logarithmic gap", _logGap);
    XtAddCallback(_logToggle, XmNvalueChangedCallback, toggleLog, this);
    _logTimeToggle = toggle(toggles, "progressLogTime", "Logarithmic time", _logTime);
    XtAddCallback(_logTimeToggle, XmNvalueChangedCallback, toggleLogTime, this);
    // The size here is a starting size only. With the resize policy at none the drawing area does
    // not resize itself, and the attachments on all four sides make it follow the form.
    _chart = XtVaCreateManagedWidget(
        "progressChart", xmDrawingAreaWidgetClass, form, XmNwidth, 760, XmNheight, 480,
        XmNresizePolicy, XmRESIZE_NONE, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget,
        toggles, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM,
        XmNbottomAttachment, XmATTACH_FORM, XmNtraversalOn, False, nullptr);
    XtAddCallback(_chart, XmNexposeCallback, exposeChart, this);
    XtAddCallback(_chart, XmNresizeCallback, resizeChart, this);
    // Motion is reported only while button 1 is held, but presses arrive for every button, so
    // pointerEvent() still has to test which one it was.
    XtAddEventHandler(_chart, ButtonPressMask | Button1MotionMask, False, pointerEvent, this);
}

void ProgressDiag::post()
{
    createDialog();
    PopupManager::post();
    // A generation that matches no drawn state. If the redraw below returns early because the
    // chart has no window or size yet, the next check() still sees a difference and tries again.
    _drawnGeneration = static_cast<unsigned long>(-1);
    _data.setListener([this] { schedule(); });
    redraw();
    schedule();
}

void ProgressDiag::okPressed()
{
    // Removing both the timer and the listener is what makes a closed window idle; post() sets
    // them up again.
    if (_timer)
        XtRemoveTimeOut(_timer);
    _timer = 0;
    _data.setListener(nullptr);
    unpost();
}

// Keeps at most one timer pending, so a burst of change reports within one interval leads to a
// single look at the data.
void ProgressDiag::schedule()
{
    if (!_timer && theApplication && theApplication->appContext())
        _timer = XtAppAddTimeOut(theApplication->appContext(), FrameInterval, check, this);
}

void ProgressDiag::check(XtPointer clientData, XtIntervalId*)
{
    auto* self = static_cast<ProgressDiag*>(clientData);
    // Xt drops a timeout once it has fired. Clearing the id first lets schedule() arm a new one
    // and keeps a dead id from being removed later.
    self->_timer = 0;
    if (!self->isPosted())
        return;
    const bool moved =
        self->_data.generation() != self->_drawnGeneration || self->clockCs() != self->_drawnClock;
    if (moved)
        self->redraw();
    // One more look after the last change, then quiet until told of the next one.
    if (moved || self->moving())
        self->schedule();
}

// An online stream is not counted as moving, even while it runs: its redraws depend on the
// listener being told of new data.
bool ProgressDiag::moving() const
{
    if (_data.passRunning())
        return true;
    EmulationCmd* e = emulation();
    return _data.source() == ProgressData::Source::timed && e && !e->isStopped() &&
           !e->isInterrupted();
}

// The replay clock in hundredths of a second, cut down from milliseconds: 12345 ms gives 1234.
// Steps below 10 ms therefore cause no redraw. Without a time-stamped file the result is -1, which
// stays constant and so never looks like movement.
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
    // While the pass runs, its progress takes the place of the data's own note. The percentage is
    // truncated, so a fraction of 0.257 reads 25%.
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
    // The pixmap, the GC and the copy below all need the chart's X window, which exists only once
    // the widget is realized.
    if (!_chart || !XtIsRealized(_chart))
        return;
    const double began = paint_pacer::now_ms();
    Display* display = XtDisplay(_chart);
    Dimension w = 0, h = 0;
    XtVaGetValues(_chart, XmNwidth, &w, XmNheight, &h, nullptr);
    if (w < 2 || h < 2)
        return;
    // The pixmap is kept between redraws and replaced only when the chart's size changes.
    if (!_pixmap || _pixmapWidth != w || _pixmapHeight != h) {
        int depth = DefaultDepthOfScreen(XtScreen(_chart));
        _pixmap.reset(display, XCreatePixmap(display, XtWindow(_chart), w, h, depth));
        _pixmapWidth = w;
        _pixmapHeight = h;
    }
    if (!_gc.get())
        _gc.reset(display, XCreateGC(display, XtWindow(_chart), 0, nullptr));
    const progress_style style = this->style();
    const progress_view view = currentView();
    {
        // The inner block ends the cairo objects before the copy; the flush makes sure that
        // drawing cairo still holds back has reached the pixmap by then. The context is declared
        // last and so goes before its surface.
        std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(cairo_xlib_surface_create(
            display, _pixmap.get(), DefaultVisualOfScreen(XtScreen(_chart)), w, h));
        std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
        draw_progress_chart(cr.get(), w, h, _data.model(), style, view);
        cairo_surface_flush(surface.get());
    }
    XCopyArea(display, _pixmap.get(), XtWindow(_chart), _gc.get(), 0, 0, w, h, 0, 0);
    _drawnGeneration = _data.generation();
    // Taken from the view that was drawn, not read again, so a clock that moved on during the
    // drawing still counts as a change at the next check().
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

// Until the toggles have been given values, their fields hold mere defaults, so the data's style
// passes through unchanged. Colours and other settings come from the data in both cases.
progress_style ProgressDiag::style() const
{
    progress_style style = _data.style();
    if (_togglesFromResources) {
        style.log_gap = _logGap;
        style.log_time = _logTime;
        style.hidden = _hidden;
    }
    return style;
}

// Also works before the dialog is built: missing toggles are skipped and redraw() returns without
// a chart. The last argument of XmToggleButtonSetState is False so that no value-changed callback
// fires, which would lead straight back here.
void ProgressDiag::choose(const progress_style& chosen)
{
    _logGap = chosen.log_gap;
    _logTime = chosen.log_time;
    _hidden = chosen.hidden;
    _togglesFromResources = true;
    if (_logToggle)
        XmToggleButtonSetState(_logToggle, _logGap ? True : False, False);
    if (_logTimeToggle)
        XmToggleButtonSetState(_logTimeToggle, _logTime ? True : False, False);
    for (int i = 0; i < 7; ++i)
        if (_curveToggles[i])
            XmToggleButtonSetState(_curveToggles[i],
                                   curveShown(curveToggleSpecs[i].curve) ? True : False, False);
    redraw();
}

void ProgressDiag::setLogGap(bool on)
{
    progress_style chosen = style();
    chosen.log_gap = on;
    choose(chosen);
}

void ProgressDiag::setLogTime(bool on)
{
    progress_style chosen = style();
    chosen.log_time = on;
    choose(chosen);
}

void ProgressDiag::setCurveShown(progress_curve curve, bool on)
{
    progress_style chosen = style();
    // Showing clears the curve's bit and hiding sets it. With a mask of 5, showing the curve of
    // bit 4 leaves 1, while hiding the curve of bit 2 gives 7.
    chosen.hidden = on ? chosen.hidden & ~curve : chosen.hidden | curve;
    choose(chosen);
}

// Null for a curve that is not in the table, and for every curve until createContents() has run.
Widget ProgressDiag::curveToggle(progress_curve curve) const
{
    for (int i = 0; i < 7; ++i)
        if (curveToggleSpecs[i].curve == curve)
            return _curveToggles[i];
    return nullptr;
}

void ProgressDiag::toggleLogTime(Widget, XtPointer clientData, XtPointer callData)
{
    auto* self = static_cast<ProgressDiag*>(clientData);
    auto* cbs = static_cast<XmToggleButtonCallbackStruct*>(callData);
    self->setLogTime(cbs && cbs->set);
}

// One callback serves all seven curve toggles, so the widget that fired is searched for to find
// its curve.
void ProgressDiag::toggleCurve(Widget w, XtPointer clientData, XtPointer callData)
{
    auto* self = static_cast<ProgressDiag*>(clientData);
    auto* cbs = static_cast<XmToggleButtonCallbackStruct*>(callData);
    for (int i = 0; i < 7; ++i)
        if (self->_curveToggles[i] == w)
            self->setCurveShown(curveToggleSpecs[i].curve, cbs && cbs->set);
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
    // Computed from the same model, view and style that redraw() uses, so that a pixel stands for
    // the time the picture shows there.
    const progress_layout layout =
        layout_progress_chart(w, h, _data.model(), currentView(), style());
    if (!layout.inside(x, y))
        return;
    // The chart counts in hundredths of a second and the replay in milliseconds, the reverse of
    // clockCs(): 1234 on the axis becomes 12340. The redraw that follows shows the new clock
    // without waiting for the timer.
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
        // Takes only motion events of this window out of the queue; a release or an expose stays
        // there for normal dispatch.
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
        const progress_style style = this->style();
        // The size used when the window was never built; otherwise the saved chart has the size of
        // the one on screen.
        Dimension w = 760, h = 480;
        if (_chart)
            XtVaGetValues(_chart, XmNwidth, &w, XmNheight, &h, nullptr);
        ok = save_progress_chart(path, _data.model(), style, currentView(), w, h, error);
    } else {
        std::FILE* out = std::fopen(path, "w");
        ok = out && write_progress_csv(out, _data.model());
        // Buffered output may fail only when it is written out at closing, for instance on a full
        // disk, so a failed close makes the save fail. The file is closed even if writing the rows
        // had already failed.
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
    // Created on first use and then reused, since both of its callbacks merely unmanage it.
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
    // Motif hands over a compound string, which is turned into plain text that this function owns
    // and must free. The dialog closes afterwards whether or not the save succeeded.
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
