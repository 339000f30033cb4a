/*
 * Lists the node colours in use, with a swatch, a name and a count, and keeps the list current
 * while the window is up. The lines are built once for colours 1 to 20, the other colours and the
 * total; refresh shows those that have nodes and hides the rest, except the total. post fills the
 * lines, shows the window and starts a timer, whose check compares the tree and the looks with
 * those of the last refresh. Swatches are painted by exposeSwatch alone, so a changed look is
 * shown by asking for an expose.
 */
#include "LegendDiag.h"

#include <X11/StringDefs.h>
#include <Xm/DrawingA.h>
#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/RowColumn.h>
#include <Xm/SelectioB.h>

#include <algorithm>

#include "framework/Application.h"
#include "Corvane.h"
#include "frontend/DrawColor.h"
#include "frontend/DrawContext.h"
#include "graph/NodeEdge.h"

namespace drel {

namespace {

constexpr int SwatchSize = 16;

// Null when the category, the drawing area, the context or its colour is missing; the pointer
// stays owned by the context.
const DrawColor* colourOf(const NodeCategory* category)
{
    const DrawContext* context =
        category && theDrawArea ? theDrawArea->getContext(category->contextId()) : nullptr;
    return context ? context->color.get() : nullptr;
}

Widget label(const char* name, Widget parent, unsigned char alignment)
{
    return XtVaCreateManagedWidget(name, xmLabelWidgetClass, parent, XmNalignment, alignment,
                                   nullptr);
}

void setText(Widget w, const std::string& text)
{
    XmString s = XmStringCreateLocalized(const_cast<char*>(text.c_str()));
    XtVaSetValues(w, XmNlabelString, s, nullptr);
    XmStringFree(s);
}

}  // namespace

LegendDiag::LegendDiag(const char* name, Widget parent)
    : PopupManager(name, parent, 0)
{
}

LegendDiag::~LegendDiag()
{
    // A timeout still pending would call check with a pointer to the destroyed dialog.
    if (_timer)
        XtRemoveTimeOut(_timer);
}

void LegendDiag::setupButtons()
{
    hideButton(XmDIALOG_CANCEL_BUTTON);
    hideButton(XmDIALOG_HELP_BUTTON);
}

void LegendDiag::createContents()
{
    // One column of equally wide lines, so that the counts stand one under the other.
    _box = XtVaCreateManagedWidget("legendRows", xmRowColumnWidgetClass, _w, XmNorientation,
                                   XmVERTICAL, XmNpacking, XmPACK_COLUMN, XmNnumColumns, 1,
                                   nullptr);
    for (int c = 1; c <= 20; ++c)
        _lines[c] = makeLine(c);
    _lines[0] = makeLine(0);
    _totalLine = makeLine(-1);
    XtManageChild(_totalLine.form);
}

LegendDiag::Line LegendDiag::makeLine(int colour)
{
    Line line;
    line.form = XtVaCreateWidget("legendLine", xmFormWidgetClass, _box, nullptr);
    if (colour >= 1) {
        line.swatch = XtVaCreateManagedWidget(
            "legendSwatch", xmDrawingAreaWidgetClass, line.form, XmNwidth, SwatchSize, XmNheight,
            SwatchSize, XmNresizePolicy, XmRESIZE_NONE, XmNtraversalOn, False, XmNuserData,
            reinterpret_cast<XtPointer>(static_cast<long>(colour)), XmNleftAttachment,
            XmATTACH_FORM, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM,
            nullptr);
        XtAddCallback(line.swatch, XmNexposeCallback, &LegendDiag::exposeSwatch, this);
    }
    // The count is made before the name because the name's right edge is attached to it. The name
    // starts 24 pixels in even on a line without a swatch, so the names line up.
    line.count = label("legendCount", line.form, XmALIGNMENT_END);
    XtVaSetValues(line.count, XmNrightAttachment, XmATTACH_FORM, XmNtopAttachment, XmATTACH_FORM,
                  XmNbottomAttachment, XmATTACH_FORM, nullptr);
    line.name = label("legendName", line.form, XmALIGNMENT_BEGINNING);
    XtVaSetValues(line.name, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, SwatchSize + 8,
                  XmNrightAttachment, XmATTACH_WIDGET, XmNrightWidget, line.count,
                  XmNrightOffset, 16, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment,
                  XmATTACH_FORM, nullptr);
    if (colour == 0)
        setText(line.name, "Other colours");
    return line;
}

void LegendDiag::post()
{
    createDialog();
    refresh();
    PopupManager::post();
    schedule();
}

// Takes the place among the rows shown, not a colour: with nodes of colours 2 and 5 only, row 1 is
// colour 5. The row of other colours gives null, having no swatch.
Widget LegendDiag::swatch(int row) const
{
    if (row < 0 || row >= static_cast<int>(_rows.size()))
        return nullptr;
    return _lines[_rows[static_cast<std::size_t>(row)].colour].swatch;
}

std::vector<LegendDiag::Row> LegendDiag::currentRows(std::string& looks) const
{
    std::vector<Row> rows;
    if (!theTreeClient)
        return rows;
    const basic_tree::colour_table& counts = theTreeClient->getTree().colour_counts();
    for (int c = 1; c <= 20; ++c) {
        if (counts[c] == 0)
            continue;
        const NodeCategory* category = theTreeClient->nodeCategory(c);
        rows.push_back({c, category ? category->name() : "", counts[c]});
        const DrawColor* colour = colourOf(category);
        // Holds what a swatch and its name show, but no count: a filled square of colour 3 with
        // pixel 255 and the name open adds "3:255fsopen;".
        looks += std::to_string(c) + ":" + std::to_string(colour ? colour->pixel : 0) +
                 (category && category->filled() ? "f" : "-") +
                 (category && category->circles() ? "c" : "s") + rows.back().name + ";";
    }
    if (counts[0] > 0)
        rows.push_back({0, "Other colours", counts[0]});
    return rows;
}

void LegendDiag::refresh()
{
    if (!theTreeClient || !_box)
        return;
    std::string looks;
    std::vector<Row> rows = currentRows(looks);
    // Has to be compared before _looks is overwritten below; when only counts changed, the
    // swatches are not repainted.
    const bool sameLooks = looks == _looks;
    bool used[21] = {};
    for (const Row& row : rows) {
        const Line& line = _lines[row.colour];
        used[row.colour] = true;
        setText(line.name, row.name);
        setText(line.count, std::to_string(row.count));
        if (!XtIsManaged(line.form))
            XtManageChild(line.form);
    }
    for (int c = 0; c <= 20; ++c)
        if (!used[c] && XtIsManaged(_lines[c].form))
            XtUnmanageChild(_lines[c].form);
    _rows = std::move(rows);
    _looks = looks;
    _total = theTreeClient->getTree().get_count();
    _generation = theTreeClient->getTree().colour_generation();
    _known = true;
    setText(_totalLine.name, _rows.empty() ? "No nodes" : "All nodes");
    setText(_totalLine.count, std::to_string(_total));

    if (!sameLooks)
        for (const Row& row : _rows) {
            Widget w = _lines[row.colour].swatch;
            // Zero width and height mean the whole window, and True asks for an expose event,
            // which leads to exposeSwatch. An unrealized swatch has no window to clear yet.
            if (w && XtIsRealized(w))
                XClearArea(XtDisplay(w), XtWindow(w), 0, 0, 0, 0, True);
        }
}

void LegendDiag::exposeSwatch(Widget w, XtPointer clientData, XtPointer)
{
    auto* self = static_cast<LegendDiag*>(clientData);
    XtPointer data = nullptr;
    XtVaGetValues(w, XmNuserData, &data, nullptr);
    const int colour = static_cast<int>(reinterpret_cast<long>(data));
    if (!theTreeClient || !XtIsRealized(w))
        return;
    const NodeCategory* category = theTreeClient->nodeCategory(colour);
    const DrawColor* drawColour = colourOf(category);
    if (!category || !drawColour)
        return;
    // One GC for all swatches, made on first use.
    GCOwner& gc = self->_gc;
    Display* display = XtDisplay(w);
    if (!gc.get())
        gc.reset(display, XCreateGC(display, XtWindow(w), 0, nullptr));
    XSetForeground(display, gc.get(), drawColour->pixel);
    // Filled shapes cover 14 pixels from offset 1, which leaves a margin of one. Xlib outlines
    // reach one pixel further than the size given, so they get 13 to cover the same 14.
    const int d = SwatchSize - 2;
    if (category->circles() && category->filled())
        XFillArc(display, XtWindow(w), gc.get(), 1, 1, d, d, 0, 360 * 64);
    else if (category->circles())
        XDrawArc(display, XtWindow(w), gc.get(), 1, 1, d - 1, d - 1, 0, 360 * 64);
    else if (category->filled())
        XFillRectangle(display, XtWindow(w), gc.get(), 1, 1, d, d);
    else
        XDrawRectangle(display, XtWindow(w), gc.get(), 1, 1, d - 1, d - 1);
}

void LegendDiag::schedule()
{
    // One pending timer is enough: posting an open legend again must not start a second chain of
    // checks.
    if (_timer || !theApplication)
        return;
    _timer = XtAppAddTimeOut(theApplication->appContext(), CheckInterval, &LegendDiag::check, this);
}

void LegendDiag::check(XtPointer clientData, XtIntervalId*)
{
    auto* self = static_cast<LegendDiag*>(clientData);
    // An Xt timeout fires once, so this id is spent; left set, it would keep schedule from arming
    // the next one.
    self->_timer = 0;
    // Returning without schedule ends the checks once the window is closed; post starts them
    // again.
    if (!self->isPosted())
        return;
    if (theTreeClient) {
        std::string looks;
        const bool changed = !self->_known ||
                             theTreeClient->getTree().colour_generation() != self->_generation ||
                             theTreeClient->getTree().get_count() != self->_total;
        if (changed) {
            self->refresh();
        } else {
            // A category can change its colour, shape or name while the tree's numbers stay the
            // same, so the looks are built and compared when the cheaper tests find nothing.
            self->currentRows(looks);
            if (looks != self->_looks)
                self->refresh();
        }
    }
    self->schedule();
}

}  // namespace drel
