/*
 * Keeps a starting node number that a caller sets or the user types, and hands it to a callback.
 * The number lives in _startingNode until createContents builds the field; from then on the
 * field's text decides, since the user may edit it.
 */
#include "NodeSelection.h"

#include <Xm/Label.h>
#include <Xm/RowColumn.h>
#include <Xm/SelectioB.h>
#include <Xm/Separator.h>

#include <string>

#include "frontend/InputField.h"

namespace drel {

NodeSelection::NodeSelection(const char* name, Widget parent)
    : PopupManager(name, parent, XmDIALOG_MODELESS)
{
}

NodeSelection::~NodeSelection() = default;

void NodeSelection::setupButtons()
{
    hideButton(XmDIALOG_HELP_BUTTON);
}

void NodeSelection::createContents()
{
    _row = XtVaCreateManagedWidget("nodeSelectionRow", xmRowColumnWidgetClass, _w, nullptr);
    _title = XtVaCreateManagedWidget("Node - selection", xmLabelWidgetClass, _row, XmNalignment,
                                     XmALIGNMENT_CENTER, nullptr);
    XtVaCreateManagedWidget("sep", xmSeparatorWidgetClass, _row, nullptr);
    _field = std::make_unique<InputField>(_row, "nsRow", "Starting node:", "", XmHORIZONTAL, false);
    setStartingNode(_startingNode);
}

void NodeSelection::postWith(OkFunction ok, CancelFunction cancel)
{
    // The callbacks stay set until the next postWith replaces them; either may be null.
    _ok = ok;
    _cancel = cancel;
    post();
    setStartingNode(-1);
    XtVaSetValues(_title, XmNalignment, XmALIGNMENT_CENTER, nullptr);
}

void NodeSelection::setStartingNode(int number)
{
    // All negative numbers become -1 and an empty field; 0 is shown as a number.
    _startingNode = number < 0 ? -1 : number;
    if (_field)
        _field->setValue(_startingNode < 0 ? "" : std::to_string(_startingNode).c_str());
}

int NodeSelection::startingNode() const
{
    if (!_field)
        return _startingNode;
    const int number = _field->getInt(-1);
    return number;
}

void NodeSelection::okPressed()
{
    // A field without a number is passed on as -1, so the receiver must expect it.
    if (_ok)
        _ok(startingNode());
}

void NodeSelection::cancelPressed()
{
    if (_cancel)
        _cancel();
}

}  // namespace drel
