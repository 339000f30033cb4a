/*
 * Counts the tree, or the subtree under the picked node, and shows the result as a text summary
 * and a chart. Posting the dialog refreshes it and starts a repeating timer; each tick compares
 * the node count, colour generation and top node with those of the last count and recounts when
 * one differs. The chart is drawn into a pixmap through a small canvas adapter and then copied to
 * the window, so an expose needs no new count. Closing the dialog stops the timer.
 */
#include "StatisticsDiag.h"

#include <X11/StringDefs.h>
#include <Xm/DrawingA.h>
#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/RowColumn.h>
#include <Xm/SelectioB.h>
#include <Xm/ToggleB.h>

#include <algorithm>
#include <vector>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/Application.h"
#include "Corvane.h"
#include "frontend/DrawColor.h"
#include "graph/NodeEdge.h"
#include "tree/core/paint_pacer.h"

namespace drel {

namespace {

void setText(Widget w, const std::string& text)
{
    // The label widget keeps its own copy of the compound string, so this one is freed here.
    // Newlines in the text become line breaks, which the summary relies on.
    XmString s = XmStringCreateLocalized(const_cast<char*>(text.c_str()));
    XtVaSetValues(w, XmNlabelString, s, nullptr);
    XmStringFree(s);
}

// The chart's canvas: world coordinates are the pixels of the chart's pixmap, and a context ID
// draws in that context's colour of the drawing area.
class ChartCanvas : public Canvas {
public:
    ChartCanvas(Display* display, Drawable drawable, GC gc, XFontStruct* font)
        : _display(display), _drawable(drawable), _gc(gc), _font(font)
    {
    }

    void drawLine(int id, double x1, double y1, double x2, double y2) override
    {
        if (use(id))
            XDrawLine(_display, _drawable, _gc, px(x1), px(y1), px(x2), px(y2));
    }
    void fillCircle(int id, double x, double y, double r) override
    {
        // X measures arc angles in 64ths of a degree, so 360 * 64 is the full circle. The box
        // starts at the centre minus the radius.
        if (use(id))
            XFillArc(_display, _drawable, _gc, px(x - r), px(y - r), extent(2 * r), extent(2 * r), 0,
                     360 * 64);
    }
    void drawCircle(int id, double x, double y, double r) override
    {
        if (use(id))
            XDrawArc(_display, _drawable, _gc, px(x - r), px(y - r), extent(2 * r), extent(2 * r), 0,
                     360 * 64);
    }
    void fillRectangle(int id, const Rect<double>& r) override
    {
        // Neighbouring segments share their edges: both ends rounded, so none overlap or part.
        const int x0 = px(r.p1().x()), y0 = px(r.p1().y());
        // The width is the difference of the rounded edges, not a rounded width: 10.4 to 10.6
        // gives 10 to 11, one pixel, while 10.6 to 11.4 gives 11 to 11 and is skipped.
        const int w = px(r.p2().x()) - x0, h = px(r.p2().y()) - y0;
        if (w > 0 && h > 0 && use(id))
            XFillRectangle(_display, _drawable, _gc, x0, y0, static_cast<unsigned>(w),
                           static_cast<unsigned>(h));
    }
    void fillPolygon(int id, const double* xy, int corners) override
    {
        // Fewer than three corners enclose no area; the test also keeps a negative count from
        // becoming a huge vector size.
        if (corners < 3 || !use(id))
            return;
        std::vector<XPoint> points(static_cast<std::size_t>(corners));
        for (int i = 0; i < corners; ++i)
            points[static_cast<std::size_t>(i)] = {static_cast<short>(px(xy[2 * i])),
                                                   static_cast<short>(px(xy[2 * i + 1]))};
        XFillPolygon(_display, _drawable, _gc, points.data(), corners, Complex, CoordModeOrigin);
    }
    void drawRectangle(int id, const Rect<double>& r) override
    {
        const int x0 = px(r.p1().x()), y0 = px(r.p1().y());
        // A reversed rectangle is clamped to zero size, since a negative difference cast to
        // unsigned would be enormous.
        if (use(id))
            XDrawRectangle(_display, _drawable, _gc, x0, y0,
                           static_cast<unsigned>(std::max(0, px(r.p2().x()) - x0)),
                           static_cast<unsigned>(std::max(0, px(r.p2().y()) - y0)));
    }
    void drawString(int id, const char* text, int, const Rect<double>& box, int alignment,
                    float) override
    {
        if (!_font || !text || !use(id))
            return;
        const int length = static_cast<int>(std::strlen(text));
        const int width = XTextWidth(_font, text, length);
        // Alignments 1 to 9 run in rows of three, left, centre, right: 5 gives (5 - 1) % 3 = 1,
        // centred, and 6 gives 2, right. Other values fall back to left. The row is ignored; text
        // is always centred vertically.
        const int column = alignment >= 1 && alignment <= 9 ? (alignment - 1) % 3 : 0;
        int x = px(box.p1().x());
        if (column == 1)
            x = px((box.p1().x() + box.p2().x()) / 2) - width / 2;
        else if (column == 2)
            x = px(box.p2().x()) - width;
        // XDrawString takes the baseline, not the top. With ascent 11 and descent 2 the baseline
        // lies 4 pixels below the middle of the box.
        const int y = px((box.p1().y() + box.p2().y()) / 2) + (_font->ascent - _font->descent) / 2;
        XSetFont(_display, _gc, _font->fid);
        XDrawString(_display, _drawable, _gc, x, y, text, length);
    }

private:
    static int px(double v) { return static_cast<int>(std::lround(v)); }
    // At least one pixel, so a tiny circle still leaves a mark: a diameter of 0.3 rounds to 0 and
    // becomes 1.
    static unsigned extent(double v) { return static_cast<unsigned>(std::max(1L, std::lround(v))); }
    bool use(int id)
    {
        // Every drawing call passes through here first, because all of them share one GC and its
        // foreground must be set again each time. An unknown context, or one without a colour,
        // draws nothing.
        const DrawContext* context = theDrawArea ? theDrawArea->getContext(id) : nullptr;
        if (!context || !context->color)
            return false;
        XSetForeground(_display, _gc, context->color->pixel);
        return true;
    }

    Display* _display;
    Drawable _drawable;
    GC _gc;
    XFontStruct* _font;
};

std::string summaryText(const tree_statistics& s)
{
    // An empty tree has no depths or average worth printing.
    if (s.nodes == 0)
        return "No nodes";
    char text[512];
    std::snprintf(text, sizeof text,
                  "Nodes: %d\nLeaves: %d\nInner nodes: %d\nDepths: %d to %d (leaves %d to %d)\n"
                  "Average branching: %.2f",
                  s.nodes, s.leaves, s.inner, s.min_depth, s.max_depth, s.min_leaf_depth,
                  s.max_leaf_depth, s.average_branching);
    return text;
}

}  // namespace

StatisticsDiag::StatisticsDiag(const char* name, Widget parent) : PopupManager(name, parent, 0) {}

StatisticsDiag::~StatisticsDiag()
{
    // The pending timer holds a pointer to this object and must not fire after it is gone.
    stop();
    if (_chart) {
        // Taking the dialog down exposes what it covered, this chart too when another window
        // closes over it: none of this window's callbacks may run once it is half gone.
        XtRemoveCallback(_chart, XmNexposeCallback, exposeChart, this);
        XtRemoveCallback(_chart, XmNresizeCallback, exposeChart, this);
    }
    unpost();
}

void StatisticsDiag::setupButtons()
{
    showButton(XmDIALOG_OK_BUTTON, "Close");
    hideButton(XmDIALOG_CANCEL_BUTTON);
    hideButton(XmDIALOG_HELP_BUTTON);
    // Lets the dialog follow its contents, such as the extra heading line of a subtree's summary.
    XtVaSetValues(_w, XmNresizePolicy, XmRESIZE_ANY, nullptr);
}

void StatisticsDiag::createContents()
{
    Widget form = XtVaCreateManagedWidget("statisticsForm", xmFormWidgetClass, _w, nullptr);
    Widget choice = XmCreateRadioBox(form, const_cast<char*>("statisticsScope"), nullptr, 0);
    XtVaSetValues(choice, XmNorientation, XmHORIZONTAL, XmNtopAttachment, XmATTACH_FORM,
                  XmNleftAttachment, XmATTACH_FORM, nullptr);
    _wholeToggle = XtVaCreateManagedWidget("statisticsWhole", xmToggleButtonWidgetClass, choice,
                                           XmNset, True, nullptr);
    setText(_wholeToggle, "Whole tree");
    _subtreeToggle =
        XtVaCreateManagedWidget("statisticsSubtree", xmToggleButtonWidgetClass, choice, nullptr);
    XtAddCallback(_wholeToggle, XmNvalueChangedCallback, toggled, this);
    XtAddCallback(_subtreeToggle, XmNvalueChangedCallback, toggled, this);
    XtManageChild(choice);
    _summaryLabel = XtVaCreateManagedWidget(
        "statisticsSummary", xmLabelWidgetClass, form, XmNalignment, XmALIGNMENT_BEGINNING,
        XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, choice, XmNleftAttachment,
        XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);
    _chart = XtVaCreateManagedWidget(
        "statisticsChart", xmDrawingAreaWidgetClass, form, XmNwidth, 360, XmNheight, 280,
        XmNresizePolicy, XmRESIZE_NONE, XmNtraversalOn, False, XmNtopAttachment, XmATTACH_WIDGET,
        XmNtopWidget, _summaryLabel, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment,
        XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, nullptr);
    XtAddCallback(_chart, XmNexposeCallback, exposeChart, this);
    XtAddCallback(_chart, XmNresizeCallback, exposeChart, this);
    // Gives the subtree toggle its first label and sensitivity; it was created without either.
    updateToggles();
}

void StatisticsDiag::post()
{
    createDialog();
    PopupManager::post();
    // No real count is negative, so until refresh has counted a tree the recorded count matches
    // none.
    _countedNodes = -1;
    refresh();
    schedule();
}

void StatisticsDiag::okPressed()
{
    stop();
    unpost();
}

void StatisticsDiag::cancelPressed()
{
    stop();
}

void StatisticsDiag::stop()
{
    if (_timer)
        XtRemoveTimeOut(_timer);
    _timer = 0;
}

void StatisticsDiag::setSubtree(bool on)
{
    _subtree = on;
    if (_wholeToggle) {
        // The last argument suppresses the value-changed callback, so setting the toggles from
        // here does not lead back into setSubtree. Before the contents exist just the choice is
        // stored.
        XmToggleButtonSetState(_wholeToggle, on ? False : True, False);
        XmToggleButtonSetState(_subtreeToggle, on ? True : False, False);
    }
    refresh();
}

void StatisticsDiag::toggled(Widget w, XtPointer clientData, XtPointer callData)
{
    auto* self = static_cast<StatisticsDiag*>(clientData);
    auto* cbs = static_cast<XmToggleButtonCallbackStruct*>(callData);
    // In a radio box a switch reports both toggles, the one going off and the one going on. Acting
    // on the latter alone gives one recount per switch.
    if (cbs && cbs->set)
        self->setSubtree(w == self->_subtreeToggle);
}

void StatisticsDiag::updateToggles()
{
    if (!_subtreeToggle)
        return;
    const int picked = theTreeClient ? theTreeClient->pickedNode() : 0;
    const std::string text = picked ? "Subtree of node " + std::to_string(picked)
                                    : std::string("Subtree (pick a node with button 3)");
    // This runs on every timer tick, so the label is set only when its text changed, sparing the
    // dialog a needless layout.
    if (text != _toggleText) {
        setText(_subtreeToggle, text);
        _toggleText = text;
    }
    // Zero means no picked node, and then the choice cannot be made.
    XtSetSensitive(_subtreeToggle, picked ? True : False);
}

void StatisticsDiag::refresh()
{
    if (!theTreeClient)
        return;
    const double began = paint_pacer::now_ms();
    tree& t = theTreeClient->getTree();
    const int picked = theTreeClient->pickedNode();
    // Without a picked node the subtree choice counts the whole tree.
    const int top = _subtree && picked ? picked : 1;
    _stats = count_tree_statistics(t, top, _scratch);
    // These three values are what check compares to decide on a recount, so they must describe the
    // tree just counted.
    _countedNodes = t.get_count();
    _countedTop = top;
    _countedGeneration = t.colour_generation();
    _summary = summaryText(_stats);
    // Only a count that starts below the root gets a heading.
    if (_stats.top > 1)
        _summary = "Subtree of node " + std::to_string(_stats.top) + "\n" + _summary;
    if (_summaryLabel)
        setText(_summaryLabel, _summary);
    updateToggles();
    drawChart();
    // Covers the count, the labels and the chart together.
    _lastRefreshMs = paint_pacer::now_ms() - began;
}

void StatisticsDiag::drawChart()
{
    // Drawing needs the chart's window, which exists only once the widget is realized. An earlier
    // refresh still updates the numbers, and the first expose draws the chart from them.
    if (!_chart || !XtIsRealized(_chart) || !theTreeClient || !theDrawArea)
        return;
    Display* display = XtDisplay(_chart);
    Dimension w = 0, h = 0;
    Pixel background = 0;
    XtVaGetValues(_chart, XmNwidth, &w, XmNheight, &h, XmNbackground, &background, nullptr);
    if (w < 2 || h < 2)
        return;
    // The pixmap is kept between refreshes and replaced only on a change of size. Its depth must
    // equal the window's for XCopyArea to work.
    if (!_pixmap || _pixmapWidth != w || _pixmapHeight != h) {
        const int depth = DefaultDepthOfScreen(XtScreen(_chart));
        _pixmap.reset(display, XCreatePixmap(display, XtWindow(_chart), w, h,
                                             static_cast<unsigned>(depth)));
        _pixmapWidth = w;
        _pixmapHeight = h;
    }
    if (!_gc.get())
        _gc.reset(display, XCreateGC(display, XtWindow(_chart), 0, nullptr));
    // If the font cannot be loaded the pointer stays null, the canvas skips all text, and the next
    // drawing tries again.
    if (!_font)
        _font = FontPtr(XLoadQueryFont(display, "fixed"), FontDeleter{display});
    if (!_textContext) {
        _textContext = theDrawArea->addContext("black", "Statistics Text");
        // Not a look of the tree: the chooser of contexts leaves it out.
        theDrawArea->hideContext(_textContext);
    }
    // Wipes the previous chart, since the pixmap keeps its old contents. The canvas sets its own
    // foreground afterwards.
    XSetForeground(display, _gc.get(), background);
    XFillRectangle(display, _pixmap.get(), _gc.get(), 0, 0, w, h);

    statistics_chart_ids ids;
    ids.text = _textContext;
    // Colours are numbered from 1 and index the table directly; slot 0 is filled separately below.
    for (int c = 1; c <= 20; ++c)
        if (const NodeCategory* category = theTreeClient->nodeCategory(c))
            ids.colours[static_cast<std::size_t>(c)] = category->contextId();
    ids.colours[0] = _textContext;  // colours without a category: the frame's colour
    ChartCanvas canvas(display, _pixmap.get(), _gc.get(), _font.get());
    draw_statistics_chart(canvas, _stats, ids, w, h);
    XCopyArea(display, _pixmap.get(), XtWindow(_chart), _gc.get(), 0, 0, w, h, 0, 0);
}

void StatisticsDiag::exposeChart(Widget, XtPointer clientData, XtPointer)
{
    auto* self = static_cast<StatisticsDiag*>(clientData);
    // Serves both expose and resize. While the size still matches, the finished pixmap is copied;
    // after a resize, say from 360 to 400 wide, the chart is drawn anew from the last statistics
    // without recounting.
    if (self->_pixmap && self->_chart && XtIsRealized(self->_chart)) {
        Dimension w = 0, h = 0;
        XtVaGetValues(self->_chart, XmNwidth, &w, XmNheight, &h, nullptr);
        if (w == self->_pixmapWidth && h == self->_pixmapHeight) {
            XCopyArea(XtDisplay(self->_chart), self->_pixmap.get(), XtWindow(self->_chart),
                      self->_gc.get(), 0, 0, w, h, 0, 0);
            return;
        }
    }
    self->drawChart();
}

void StatisticsDiag::schedule()
{
    // At most one timer is pending, so posting an already posted dialog does not start a second
    // chain of checks.
    if (!_timer && theApplication && theApplication->appContext())
        _timer = XtAppAddTimeOut(theApplication->appContext(), CheckInterval, check, this);
}

void StatisticsDiag::check(XtPointer clientData, XtIntervalId*)
{
    auto* self = static_cast<StatisticsDiag*>(clientData);
    // An Xt timeout fires once, so its ID is spent; left in place, it would keep schedule from
    // setting the next one. A dialog no longer posted ends the chain here, and post starts it
    // again.
    self->_timer = 0;
    if (!self->isPosted() || !theTreeClient)
        return;
    tree& t = theTreeClient->getTree();
    const int picked = theTreeClient->pickedNode();
    const int top = self->_subtree && picked ? picked : 1;
    // With the whole tree chosen, a new pick leaves the top at 1 and needs no recount, yet the
    // subtree toggle must still name the new node.
    if (t.get_count() != self->_countedNodes || t.colour_generation() != self->_countedGeneration
        || top != self->_countedTop)
        self->refresh();
    else
        self->updateToggles();
    self->schedule();
}

}  // namespace drel
