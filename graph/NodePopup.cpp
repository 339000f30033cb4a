/*
 * Edits the look of one node category in a modeless dialog: numbers, filling, shape, radius, and
 * the colour and font contexts. editCategory loads the category into the controls, and
 * applyPressed writes them back and repaints. The radius passes through a whole-number scale, so
 * both must use the same _range. The colour and font buttons open separate changer dialogs on the
 * category's contexts.
 */
#include "NodePopup.h"

#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/SelectioB.h>

#include <algorithm>

#include "frontend/CCChanger.h"
#include "frontend/DrawArea.h"
#include "frontend/DrawContext.h"
#include "NodeEdge.h"
#include "frontend/RadioBox.h"
#include "frontend/core/ResourceFile.h"

namespace drel {

namespace {

// The order matters: entry 1 stands for true and entry 2 for false in editCategory and
// applyPressed, for the shapes as well.
const char* const yesNo[] = {"yes", "no"};
const char* const shapes[] = {"Circles", "Squares"};

// A row with a label and a two-way radio box after it.
std::unique_ptr<RadioBox> choiceRow(Widget parent, const char* rowName, const char* text,
                                    const char* boxName, const char* const* labels, int first)
{
    Widget row = XtVaCreateManagedWidget(rowName, xmRowColumnWidgetClass, parent, XmNorientation,
                                         XmHORIZONTAL, nullptr);
    // No label string is given, so Motif shows the widget's name as its text; the buttons below
    // get their captions the same way.
    XtVaCreateManagedWidget(text, xmLabelWidgetClass, row, nullptr);
    return std::make_unique<RadioBox>(row, boxName, 2, labels, first, XmHORIZONTAL, 1, false);
}

}  // namespace

// Shared by all popups of this class; each constructor reads it again from the resource file.
int NodePopup::_radiusSteps = 1000;

NodePopup::NodePopup(const char* name, Widget parent)
    : PopupManager(name, parent, XmDIALOG_MODELESS)
{
    ResourceFile resources("StandardResource.rsc");
    _radiusSteps = scaleStepsFrom(resources.lookup("RadiusScaleNumberOfValues"));
}

NodePopup::~NodePopup()
{
    // The changers' dialogs live in this dialog's widget tree.
    _colorChanger.reset();
    _fontChanger.reset();
}

void NodePopup::setupButtons()
{
    showButton(XmDIALOG_APPLY_BUTTON);
    XtSetSensitive(dialogChild(XmDIALOG_HELP_BUTTON), False);
}

void NodePopup::createContents()
{
    _mainRow = XtVaCreateManagedWidget("nodePopupMainRow", xmRowColumnWidgetClass, _w, nullptr);
    _label = XtVaCreateManagedWidget("label", xmLabelWidgetClass, _mainRow, XmNalignment,
                                     XmALIGNMENT_CENTER, nullptr);
    // The selections given here are only placeholders, since editCategory sets all three boxes
    // before posting the dialog.
    _numbers = choiceRow(_mainRow, "r1", "Display numbers in nodes:", "nr", yesNo, 2);
    _fill = choiceRow(_mainRow, "r2", "Fill the nodes:", "fr", yesNo, 2);
    _shape = choiceRow(_mainRow, "r3", "Nodes are:", "cr", shapes, 1);
    _radiusScale = XtVaCreateManagedWidget("radiusScale", xmScaleWidgetClass, _mainRow,
                                           XmNorientation, XmHORIZONTAL, nullptr);

    _buttonRow = XtVaCreateManagedWidget("buttonRow", xmRowColumnWidgetClass, _mainRow,
                                         XmNorientation, XmHORIZONTAL, nullptr);
    XtVaCreateManagedWidget("Change Context of:", xmLabelWidgetClass, _buttonRow, nullptr);
    Widget helpButtonRow = XtVaCreateManagedWidget(
        "helpButtonRow", xmRowColumnWidgetClass, _buttonRow, XmNorientation, XmHORIZONTAL,
        XmNpacking, XmPACK_COLUMN, nullptr);
    _colorButton = XtVaCreateManagedWidget(" Color ", xmPushButtonWidgetClass, helpButtonRow,
                                           XmNalignment, XmALIGNMENT_CENTER, nullptr);
    _fontButton = XtVaCreateManagedWidget(" Font ", xmPushButtonWidgetClass, helpButtonRow,
                                          XmNalignment, XmALIGNMENT_CENTER, nullptr);

    ColorContext* chooser = theDrawArea ? theDrawArea->colorContextPopup() : nullptr;
    _colorChanger = std::make_unique<CCChanger>("Changer", _w, 3, chooser);
    _fontChanger = std::make_unique<CCChanger>("Changer", _w, 4, chooser);
}

void NodePopup::addCallbacks()
{
    // The buttons come from createContents, which has to run first. Xt removes a callback only
    // when both function and client data match, so removeCallbacks passes the same pairs.
    XtAddCallback(_colorButton, XmNactivateCallback, &NodePopup::colorCallback, this);
    XtAddCallback(_fontButton, XmNactivateCallback, &NodePopup::fontCallback, this);
    PopupManager::addCallbacks();
}

void NodePopup::removeCallbacks()
{
    // Without a dialog there are no buttons to take the callbacks from.
    if (_w) {
        XtRemoveCallback(_colorButton, XmNactivateCallback, &NodePopup::colorCallback, this);
        XtRemoveCallback(_fontButton, XmNactivateCallback, &NodePopup::fontCallback, this);
    }
    PopupManager::removeCallbacks();
}

// The changer is addressed by context name, not by ID. It is posted only when the context exists
// and select returns 1; otherwise the button does nothing.
void NodePopup::openChanger(CCChanger* changer, int contextId)
{
    DrawContext* context = theDrawArea ? theDrawArea->getContext(contextId) : nullptr;
    if (context && changer->select(context->name.c_str()) == 1)
        changer->post();
}

void NodePopup::colorCallback(Widget, XtPointer clientData, XtPointer)
{
    auto* self = static_cast<NodePopup*>(clientData);
    // Before the first editCategory there is no category, and the button has no effect.
    if (self->_editedCategory)
        self->openChanger(self->_colorChanger.get(), self->_editedCategory->contextId());
}

void NodePopup::fontCallback(Widget, XtPointer clientData, XtPointer)
{
    auto* self = static_cast<NodePopup*>(clientData);
    if (self->_editedCategory)
        self->openChanger(self->_fontChanger.get(), self->_editedCategory->fontContextId());
}

void NodePopup::editCategory(NodeCategory* category)
{
    _editedCategory = category;
    // The label, radio boxes and scale filled below must exist first.
    createDialog();
    XmString name = XmStringCreateLocalized(const_cast<char*>(category->name()));
    XtVaSetValues(_label, XmNlabelString, name, XmNalignment, XmALIGNMENT_CENTER, nullptr);
    // The label keeps its own copy of the string, so this one is freed here.
    XmStringFree(name);

    _numbers->select(category->showNumbers() ? 1 : 2);
    _fill->select(category->filled() ? 1 : 2);
    _shape->select(category->circles() ? 1 : 2);

    const Rect<double> world = theDrawArea ? theDrawArea->worldRect() : Rect<double>();
    // The largest radius offered is a fifth of the world's shorter side: a world of 300 by 200
    // gives 40.
    _maxRadius = std::min(world.width(), world.height()) / 5;
    // Kept in a member because applyPressed needs the same range to turn the position back into a
    // radius.
    _range = scaleRangeFor(_maxRadius, _radiusSteps);
    // The scale takes no negative decimal places and needs a maximum above its minimum.
    const int maximum = std::max(_range.maximum, 1);
    // A Motif scale needs its value between minimum and maximum. With a maximum of 100, a position
    // of 130 becomes 100 and one of -5 becomes 0.
    const int value = std::min(std::max(scalePosition(_range, category->radius()), 0), maximum);
    XmString title = XmStringCreateLocalized(const_cast<char*>("Radius"));
    // The scale holds whole numbers and only displays a decimal point: position 125 with two
    // decimal places reads 1.25.
    XtVaSetValues(_radiusScale, XmNminimum, 0, XmNmaximum, maximum, XmNdecimalPoints,
                  std::max(_range.decimalPoints, 0), XmNscaleMultiple, 1, XmNshowValue, True,
                  XmNtitleString, title, XmNvalue, value, nullptr);
    XmStringFree(title);
    post();
}

// Writes straight into the category, which its placed nodes refer to by number, so all of them
// take the new look when next drawn.
void NodePopup::applyPressed()
{
    NodeCategory* category = _editedCategory;
    if (!category)
        return;
    category->setShowNumbers(_numbers->selected() == 1);
    category->setFilled(_fill->selected() == 1);
    category->setCircles(_shape->selected() == 1);
    int position = 0;
    XmScaleGetValue(_radiusScale, &position);
    category->setRadius(scaleValue(_range, position));
    // Nodes of the category may stand anywhere, so the whole picture is repainted.
    if (theDrawArea)
        theDrawArea->repaint();
}

void NodePopup::okPressed()
{
    // Applying comes first; cancelPressed then serves only to take down the changers.
    applyPressed();
    cancelPressed();
}

// Restores nothing: unapplied settings never reached the category, and applied ones stay. The
// changers are dialogs of their own and have to be unposted here; both must have been made by
// createContents.
void NodePopup::cancelPressed()
{
    _colorChanger->unpost();
    _fontChanger->unpost();
}

}  // namespace drel
