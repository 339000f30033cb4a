/*
 * Builds the widgets of the find dialog and turns what is set in them into one call on the Finder:
 * by number, text or colour. Answers come back through the listener set in the constructor, which
 * runs update(); that reads the Finder's state afresh and rewrites the result line and the
 * sensitivity of the widgets. The widgets exist only after createDialog(), so functions that work
 * on them call it first or return when they find a null widget. The colour menu is refilled from
 * the tree's counts when the dialog is posted, when Colour is chosen and before a colour is set by
 * program.
 */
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

#include "Corvane.h"
#include "Finder.h"
#include "frontend/InputField.h"
#include "frontend/RadioBox.h"
#include "graph/NodeEdge.h"
#include "tree/core/node_search.h"

namespace drel {

namespace {

// In the order of the Choice values, which count from 1: "Node number" is NodeNumber (1), "Colour"
// is Colour (3).
const char* const choiceLabels[] = {"Node number", "Text", "Colour"};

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
    // The label widget keeps its own copy of the string, so this one is freed here.
    XmString s = XmStringCreateLocalized(const_cast<char*>(text.c_str()));
    XtVaSetValues(w, XmNlabelString, s, nullptr);
    XmStringFree(s);
}

}  // namespace

FindDiag::FindDiag(const char* name, Widget parent, Finder& finder)
    : PopupManager(name, parent, XmDIALOG_MODELESS), _finder(finder)
{
    // From here on a change in the Finder may call update() before any widget exists; update()
    // then returns at its first test.
    _finder.setListener([this] { update(); });
}

FindDiag::~FindDiag()
{
    // The listener holds this pointer, so it must go before the dialog does. The Finder is held by
    // reference and has to outlive the dialog.
    _finder.setListener(nullptr);
}

void FindDiag::setupButtons()
{
    // The OK button serves as Close and Apply as Find, so okPressed() and applyPressed() carry
    // those two actions.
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
    _choice = std::make_unique<RadioBox>(box, "findChoice", 3, choiceLabels, Text, XmHORIZONTAL,
                                         1, false);
    // The toggles are numbered from 1, like the Choice values.
    for (int i = 1; i <= 3; ++i)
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
    _colourPane = XmCreatePulldownMenu(box, const_cast<char*>("findColours"), nullptr, 0);
    // One button for each colour, its index being the colour, is made once and left unmanaged.
    // refreshColours() manages those on offer, and colourPicked() finds the colour by comparing
    // widgets.
    for (int c = 0; c <= 20; ++c) {
        _colourButtons[c] =
            XtVaCreateWidget("findColour", xmPushButtonWidgetClass, _colourPane, nullptr);
        XtAddCallback(_colourButtons[c], XmNactivateCallback, colourPicked, this);
    }
    _noColour = XtVaCreateWidget("No nodes", xmPushButtonWidgetClass, _colourPane, nullptr);
    Arg args[1];
    XtSetArg(args[0], XmNsubMenuId, _colourPane);
    _colourMenu = XmCreateOptionMenu(box, const_cast<char*>("findColourMenu"), args, 1);
    setLabel(XmOptionLabelGadget(_colourMenu), "Colour:");
    XtManageChild(_colourMenu);
    _resultLabel = XtVaCreateManagedWidget("findResult", xmLabelWidgetClass, box, XmNalignment,
                                           XmALIGNMENT_BEGINNING, nullptr);
    Widget steps = XtVaCreateManagedWidget("findSteps", xmRowColumnWidgetClass, box,
                                           XmNorientation, XmHORIZONTAL, nullptr);
    _previous = button("Previous", steps, previousPressed, this);
    _next = button("Next", steps, nextPressed, this);
    _clear = button("Clear", steps, clearPressed, this);
}

// The tree and the Finder's result may have changed since the dialog was last shown, so the menu
// and the result line are brought up to date before it appears. createDialog() comes first because
// both need the widgets.
void FindDiag::post()
{
    createDialog();
    refreshColours();
    update();
    PopupManager::post();
}

void FindDiag::okPressed()
{
    // Closed, nobody waits for the count: a long search would only hold the window up.
    _finder.stopSearch();
}

// Rebuilds the list of colours from the tree's counts, then makes the buttons and the choice agree
// with it. With nodes of colours 3 and 7 and some outside 1..20, the list is 3, 7, 0.
void FindDiag::refreshColours()
{
    if (!_colourPane)
        return;
    _colours.clear();
    if (theTreeClient) {
        const basic_tree::colour_table& counts = theTreeClient->getTree().colour_counts();
        for (int c = 1; c <= 20; ++c)
            if (counts[c] > 0) {
                const NodeCategory* category = theTreeClient->nodeCategory(c);
                const std::string name = category ? category->name() : "";
                _colours.emplace_back(c, name.empty() ? "Colour " + std::to_string(c) : name);
            }
        // Colour 0 goes last, so that it becomes the choice by default only when no node has a
        // colour of the legend.
        if (counts[0] > 0)
            _colours.emplace_back(0, "Other colours");
    }
    bool offered[21] = {};
    for (const auto& colour : _colours) {
        offered[colour.first] = true;
        setLabel(_colourButtons[colour.first], colour.second);
    }
    for (int c = 0; c <= 20; ++c) {
        if (offered[c] && !XtIsManaged(_colourButtons[c]))
            XtManageChild(_colourButtons[c]);
        else if (!offered[c] && XtIsManaged(_colourButtons[c]))
            XtUnmanageChild(_colourButtons[c]);
    }
    // The menu shows a choice at all times; with no nodes, a button that says so.
    if (_colours.empty())
        XtManageChild(_noColour);
    else
        XtUnmanageChild(_noColour);
    // The test for -1 comes first, as it would index before the array. A choice still offered is
    // kept: with 7 chosen and only 3 and 12 left, the choice becomes 3; with no colours left it
    // becomes -1.
    const bool kept = _chosenColour >= 0 && offered[_chosenColour];
    _chosenColour = kept ? _chosenColour : _colours.empty() ? -1 : _colours.front().first;
    // An option menu shows the label of its history button, so this has to follow the choice even
    // when nobody picked anything.
    XtVaSetValues(_colourMenu, XmNmenuHistory,
                  _chosenColour >= 0 ? _colourButtons[_chosenColour] : _noColour, nullptr);
}

// The menu is refilled first, so the answer is about the nodes there are now. When the colour is
// not offered, the choice stays as refreshColours() settled it.
bool FindDiag::chooseColour(int colour)
{
    createDialog();
    refreshColours();
    for (const auto& offered : _colours)
        if (offered.first == colour) {
            _chosenColour = colour;
            XtVaSetValues(_colourMenu, XmNmenuHistory, _colourButtons[colour], nullptr);
            return true;
        }
    return false;
}

// Only records the choice; the search waits for Find.
void FindDiag::colourPicked(Widget w, XtPointer clientData, XtPointer)
{
    auto* self = static_cast<FindDiag*>(clientData);
    for (int c = 0; c <= 20; ++c)
        if (self->_colourButtons[c] == w)
            self->_chosenColour = c;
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
    // The last argument keeps the toggle's callbacks from being called; find() reads the state
    // when it needs it.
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
    // The field's value is allocated for the caller: it is copied into a string and then released
    // with XtFree.
    char* typed = _field->getValue();
    const std::string text = typed ? typed : "";
    XtFree(typed);
    // Both flags are set before the Finder is called, because it calls the listener before it
    // returns and update() words the result by them.
    _byNumber = _choice->selected() == NodeNumber;
    _searched = !_byNumber;
    if (_byNumber) {
        // The Finder answers a number below 1 with an error text of its own, which update() shows.
        _finder.findNumber(parse_node_number(text));
        return;
    }
    if (_choice->selected() == Colour) {
        // A colour no node has any more finds nothing rather than some other colour.
        _finder.findColour(_chosenColour < 0 ? 0 : _chosenColour);
        return;
    }
    search_query query;
    query.text = text;
    query.regex = XmToggleButtonGetState(_regex) == True;
    query.ignore_case = XmToggleButtonGetState(_case) == True;
    _finder.findText(query);
}

// Words the result line and sets which widgets can be used. An error is shown before anything
// else, then the wait for the file; only after these does an empty list mean that nothing was
// found.
void FindDiag::update()
{
    if (!_resultLabel)
        return;
    const std::vector<int>& matches = _finder.matches();
    const std::size_t n = matches.size();
    if (!_finder.error().empty()) {
        _result = _finder.error();
    } else if (_finder.waitingForFile()) {
        _result = "The search begins once the file is read.";
    } else if (n == 0 && !_finder.searching()) {
        // After Clear, or before the first search, an empty list is no failure, so the line stays
        // blank instead of saying that no node matches.
        _result = _searched ? "No node matches." : "";
    } else if (_byNumber) {
        _result = "Node " + std::to_string(matches.front()) + " marked.";
    } else {
        _result = std::to_string(n) + (n == 1 ? " match" : " matches");
        if (_finder.searching())
            _result += " so far";
        // The current node is 0 until a match has been shown.
        if (const int current = _finder.current()) {
            // The matches are in ascending order, as the binary search needs. With matches 4, 9
            // and 17 and node 9 current, the index is 1 and the line reads "3 matches, showing
            // node 9 (2 of 3)."
            const auto at = std::lower_bound(matches.begin(), matches.end(), current);
            _result += ", showing node " + std::to_string(current) + " ("
                       + std::to_string(at - matches.begin() + 1) + " of " + std::to_string(n)
                       + ")";
        }
        _result += ".";
    }
    // The line is never empty, so that the dialog keeps its size.
    setLabel(_resultLabel, _result.empty() ? " " : _result);
    const bool text = _choice->selected() == Text;
    // The two toggles apply to a text only, and the field to a text or a number; a colour comes
    // from the menu alone.
    XtSetSensitive(_regex, text);
    XtSetSensitive(_case, text);
    XtSetSensitive(_field->text(), _choice->selected() != Colour);
    XtSetSensitive(_colourMenu, _choice->selected() == Colour);
    // A search by number marks a single node, so there is nothing to step through.
    XtSetSensitive(_next, !_byNumber && n > 0);
    XtSetSensitive(_previous, !_byNumber && n > 0);
    // Clear also takes away an error message and ends a running search, so it can be used without
    // a match.
    XtSetSensitive(_clear, n > 0 || !_finder.error().empty() || _finder.searching());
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
    // Reset before clearMarks(), which runs update() through the listener; otherwise the line
    // would say that no node matches.
    self->_searched = false;
    self->_finder.clearMarks();
}

void FindDiag::fieldActivated(Widget, XtPointer clientData, XtPointer)
{
    static_cast<FindDiag*>(clientData)->find();
}

void FindDiag::choiceChanged(Widget, XtPointer clientData, XtPointer)
{
    auto* self = static_cast<FindDiag*>(clientData);
    // The colours of a run change as it goes.
    if (self->_choice->selected() == Colour)
        self->refreshColours();
    // Needed even when no search has changed: which widgets can be used depends on the choice.
    self->update();
}

}  // namespace drel
