#include "FindDiag.h"

#include <X11/StringDefs.h>

#include <algorithm>
#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/SelectioB.h>
#include <Xm/Text.h>
#include <Xm/ToggleB.h>
#include <Xm/ToggleBG.h>

#include "Finder.h"
#include "frontend/InputField.h"
#include "frontend/RadioBox.h"
#include "tree/core/node_search.h"

namespace drel {

namespace {

const char* const choiceLabels[] = {"Node number", "Text"};

Widget toggle(const char* name, Widget parent)
{
    return XtVaCreateManagedWidget(name, xmToggleButtonWidgetClass, parent, nullptr);
}

Widget button(const char* name, Widget parent, XtCallbackProc callback, XtPointer data)
{
    Widget w = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, parent, nullptr);
    XtAddCallback(w, XmNactivateCallback, callback, data);
    return w;
}

void setLabel(Widget w, const std::string& text)
{
    XmString s = XmStringCreateLocalized(const_cast<char*>(text.c_str()));
    XtVaSetValues(w, XmNlabelString, s, nullptr);
    XmStringFree(s);
}

}  // namespace

FindDiag::FindDiag(const char* name, Widget parent, Finder& finder)
    : PopupManager(name, parent, XmDIALOG_MODELESS), _finder(finder)
{
    _finder.setListener([this] { update(); });
}

FindDiag::~FindDiag()
{
    _finder.setListener(nullptr);
}

void FindDiag::setupButtons()
{
    showButton(XmDIALOG_OK_BUTTON, "Close");
    showButton(XmDIALOG_APPLY_BUTTON, "Find");
    hideButton(XmDIALOG_CANCEL_BUTTON);
    hideButton(XmDIALOG_HELP_BUTTON);
    // Return in the field finds (see fieldActivated); it must not close the dialog as well.
    XtVaSetValues(_w, XmNdefaultButton, nullptr, nullptr);
}

void FindDiag::createContents()
{
    Widget box = XtVaCreateManagedWidget("findBox", xmRowColumnWidgetClass, _w, XmNorientation,
                                         XmVERTICAL, nullptr);
    _choice = std::make_unique<RadioBox>(box, "findChoice", 2, choiceLabels, Text, XmHORIZONTAL,
                                         1, false);
    for (int i = 1; i <= 2; ++i)
        XtAddCallback(_choice->toggle(i), XmNvalueChangedCallback, choiceChanged, this);
    _field = std::make_unique<InputField>(box, "findRow", "Find:", "", XmHORIZONTAL, false);
    XtVaSetValues(_field->text(), XmNcolumns, 40, nullptr);
    XtAddCallback(_field->text(), XmNactivateCallback, fieldActivated, this);
    // The dialog comes up ready for typing.
    XtVaSetValues(_w, XmNinitialFocus, _field->text(), nullptr);
    Widget options = XtVaCreateManagedWidget("findOptions", xmRowColumnWidgetClass, box,
                                             XmNorientation, XmHORIZONTAL, nullptr);
    _regex = toggle("Regular expression", options);
    _case = toggle("Ignore case", options);
    _resultLabel = XtVaCreateManagedWidget("findResult", xmLabelWidgetClass, box, XmNalignment,
                                           XmALIGNMENT_BEGINNING, nullptr);
    Widget steps = XtVaCreateManagedWidget("findSteps", xmRowColumnWidgetClass, box,
                                           XmNorientation, XmHORIZONTAL, nullptr);
    _previous = button("Previous", steps, previousPressed, this);
    _next = button("Next", steps, nextPressed, this);
    _clear = button("Clear", steps, clearPressed, this);
}

void FindDiag::post()
{
    createDialog();
    update();
    PopupManager::post();
}

Widget FindDiag::field() const
{
    return _field ? _field->text() : nullptr;
}

void FindDiag::choose(Choice choice)
{
    createDialog();
    _choice->select(choice);
}

void FindDiag::setText(const char* text)
{
    createDialog();
    _field->setValue(text);
}

void FindDiag::setRegex(bool on)
{
    createDialog();
    XmToggleButtonSetState(_regex, on ? True : False, False);
}

void FindDiag::setIgnoreCase(bool on)
{
    createDialog();
    XmToggleButtonSetState(_case, on ? True : False, False);
}

void FindDiag::find()
{
    createDialog();
    char* typed = _field->getValue();
    const std::string text = typed ? typed : "";
    XtFree(typed);
    _byNumber = _choice->selected() == NodeNumber;
    _searched = !_byNumber;
    if (_byNumber) {
        _finder.findNumber(parse_node_number(text));
        return;
    }
    search_query query;
    query.text = text;
    query.regex = XmToggleButtonGetState(_regex) == True;
    query.ignore_case = XmToggleButtonGetState(_case) == True;
    _finder.findText(query);
}

void FindDiag::update()
{
    if (!_resultLabel)
        return;
    const std::vector<int>& matches = _finder.matches();
    const std::size_t n = matches.size();
    if (!_finder.error().empty()) {
        _result = _finder.error();
    } else if (n == 0 && !_finder.searching()) {
        _result = _searched ? "No node matches." : "";
    } else if (_byNumber) {
        _result = "Node " + std::to_string(matches.front()) + " marked.";
    } else {
        _result = std::to_string(n) + (n == 1 ? " match" : " matches");
        if (_finder.searching())
            _result += " so far";
        if (const int current = _finder.current()) {
            const auto at = std::lower_bound(matches.begin(), matches.end(), current);
            _result += ", showing node " + std::to_string(current) + " ("
                       + std::to_string(at - matches.begin() + 1) + " of " + std::to_string(n)
                       + ")";
        }
        _result += ".";
    }
    // The line is never empty, so that the dialog keeps its size.
    setLabel(_resultLabel, _result.empty() ? " " : _result);
    const bool text = _choice->selected() != NodeNumber;
    XtSetSensitive(_regex, text);
    XtSetSensitive(_case, text);
    XtSetSensitive(_next, !_byNumber && n > 0);
    XtSetSensitive(_previous, !_byNumber && n > 0);
    XtSetSensitive(_clear, n > 0 || !_finder.error().empty());
}

void FindDiag::nextPressed(Widget, XtPointer clientData, XtPointer)
{
    static_cast<FindDiag*>(clientData)->_finder.step(true);
}

void FindDiag::previousPressed(Widget, XtPointer clientData, XtPointer)
{
    static_cast<FindDiag*>(clientData)->_finder.step(false);
}

void FindDiag::clearPressed(Widget, XtPointer clientData, XtPointer)
{
    auto* self = static_cast<FindDiag*>(clientData);
    self->_searched = false;
    self->_finder.clearMarks();
}

void FindDiag::fieldActivated(Widget, XtPointer clientData, XtPointer)
{
    static_cast<FindDiag*>(clientData)->find();
}

void FindDiag::choiceChanged(Widget, XtPointer clientData, XtPointer)
{
    static_cast<FindDiag*>(clientData)->update();
}

}  // namespace drel
