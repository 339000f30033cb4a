/*
 * Shows the print dialog and starts the print from it. postWithMargins() converts margins from
 * points to text and fills them in, createContents() builds the fields, and okPressed() passes
 * their values to the drawing area's Postscript writer. The popup keeps no page settings of its
 * own. The order of the label arrays matters, because choices and margins are handed over by
 * position.
 */
#include "PrintPopup.h"

#include <Xm/Label.h>
#include <Xm/RowColumn.h>
#include <Xm/SelectioB.h>
#include <Xm/Separator.h>
#include <Xm/ToggleBG.h>

#include "frontend/DrawArea.h"
#include "frontend/InputField.h"
#include "frontend/MultipleInputField.h"
#include "postscript/core/PageGeometry.h"
#include "Postscript.h"
#include "frontend/RadioBox.h"

namespace drel {

namespace {

// The position is the format number setPage() expects, "Din A2" being 0.
const char* const formats[] = {"Din A2", "Din A3", "Din A4", "Din A5", "Din A6"};
const char* const orientations[] = {"Portrait", "Landscape"};
// The same order in which setMargins() reads its four texts.
const char* const margins[] = {"Left:", "Right:", "Top:", "Bottom:"};

Postscript* writer()
{
    // Null without a drawing area, or when its writer is of another class; callers have to check.
    return theDrawArea ? dynamic_cast<Postscript*>(theDrawArea->postscript()) : nullptr;
}

}  // namespace

PrintPopup::PrintPopup(const char* name, Widget parent)
    : PopupManager(name, parent, XmDIALOG_FULL_APPLICATION_MODAL)
{
}

PrintPopup::~PrintPopup()
{
    // Runs before the members are destroyed, so the popup is down while its fields still exist.
    unpost();
}

void PrintPopup::postWithMargins(int left, int right, int top, int bottom)
{
    const int points[4] = {left, right, top, bottom};
    for (int i = 0; i < 4; ++i)
        _marginTexts[i] = marginText(points[i]);
    // The margins field is made in createContents(), so it can be filled only once the popup has
    // been posted.
    post();
    const char* texts[4];
    // These pointers refer to the strings in _marginTexts, which must not change until setValues()
    // has returned.
    for (int i = 0; i < 4; ++i)
        texts[i] = _marginTexts[i].c_str();
    _marginsField->setValues(texts);
}

void PrintPopup::postWithLastMargins()
{
    // okPressed() stores its margins in these process-wide variables, so the popup comes up with
    // those last used for writing.
    postWithMargins(leftMargin, rightMargin, topMargin, bottomMargin);
}

void PrintPopup::setupButtons()
{
    XtSetSensitive(dialogChild(XmDIALOG_HELP_BUTTON), False);
}

void PrintPopup::createContents()
{
    _printRow = XtVaCreateManagedWidget("printRow", xmRowColumnWidgetClass, _w, nullptr);
    _topLabel = XtVaCreateManagedWidget("topLabel", xmLabelWidgetClass, _printRow, XmNalignment,
                                        XmALIGNMENT_CENTER, nullptr);
    XmString title = XmStringCreateLocalized(const_cast<char*>("Write to Postscript-file"));
    XtVaSetValues(_topLabel, XmNlabelString, title, nullptr);
    // The label keeps its own copy of the string, so this one is freed here.
    XmStringFree(title);
    XtVaCreateManagedWidget("separator1", xmSeparatorWidgetClass, _printRow, nullptr);

    Postscript* w = writer();
    // Without a writer the popup is still built, with an empty file name.
    const std::string fileName = w ? w->defaultFileName() : std::string();
    _fileNameField = std::make_unique<InputField>(_printRow, "filenameRow", "Filename:",
                                                  fileName.c_str(), XmHORIZONTAL, false);
    XtVaCreateManagedWidget("separator2", xmSeparatorWidgetClass, _printRow, nullptr);

    _formatBox = std::make_unique<RadioBox>(_printRow, "formatRadioRow", 5, formats, 3,
                                            XmVERTICAL, 3, true);
    _marginsField = std::make_unique<MultipleInputField>(_printRow, "multipleInputField",
                                                         "Margins (in cm):", 4, margins,
                                                         XmHORIZONTAL, 2, true);
    _orientationBox = std::make_unique<RadioBox>(_printRow, "orientationRadioRow", 2,
                                                 orientations, 1, XmHORIZONTAL, 1, false);
    XtVaCreateManagedWidget("separator3", xmSeparatorWidgetClass, _printRow, nullptr);
    Widget hRow = XtVaCreateManagedWidget("hRow", xmRowColumnWidgetClass, _printRow,
                                          XmNorientation, XmHORIZONTAL, nullptr);
    _frameToggle = XtVaCreateManagedWidget("Frame", xmToggleButtonGadgetClass, hRow, XmNset,
                                           False, nullptr);
    showButton(XmDIALOG_OK_BUTTON, "Write");
}

void PrintPopup::okPressed()
{
    Postscript* w = writer();
    // Leaves before any values are fetched, so there is nothing to free.
    if (!w)
        return;
    char* path = _fileNameField->getValue();
    char** texts = _marginsField->getValues();
    // Must come before setPage(), which works out the page area from the margins stored here.
    w->setMargins(texts);
    const int format = _formatBox->selected();
    const int orientation = _orientationBox->selected();
    const bool frame = XmToggleButtonGadgetGetState(_frameToggle);
    // Selections count from 1 and setPage() from 0: the third format, "Din A4", becomes 2, and the
    // second orientation, "Landscape", becomes 1. A selection of 0 would give format -1, which
    // setPage() takes as A4.
    w->setPage(frame ? 1 : 0, orientation - 1 == 1 ? 1 : 0, format - 1);
    w->print(path);
    // The path and the margin texts belong to this method and are released only after print() has
    // used the path.
    XtFree(path);
    MultipleInputField::freeValues(texts, _marginsField->count());
}

}  // namespace drel
