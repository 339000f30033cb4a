/*
 * Builds the setup dialog out of Motif widgets and carries its values to and from the client's
 * EmulationCmd. Posting fills the fields with the run's times and the last applied entries; OK and
 * Apply read the entries back and hand them on, while Cancel leaves them unread. The _last values
 * tell a changed time from an unchanged one, and _isPosted tells the replay whether to refresh the
 * remaining time.
 */
#include "EmlSetupDiag.h"

#include <X11/StringDefs.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/RowColumn.h>
#include <Xm/SelectioB.h>
#include <Xm/TextF.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Corvane.h"
#include "EmulationCmd.h"

namespace drel {

namespace {

// The order matters: apply() takes selection 1 as "yes".
const char* const yesNo[] = {"yes", "no"};

Widget row(const char* name, Widget parent, unsigned char orientation)
{
    return XtVaCreateManagedWidget(name, xmRowColumnWidgetClass, parent, XmNorientation,
                                   orientation, nullptr);
}

Widget label(const char* text, Widget parent)
{
    return XtVaCreateManagedWidget(text, xmLabelWidgetClass, parent, nullptr);
}

Widget readOnlyField(const char* name, Widget parent)
{
    return XtVaCreateManagedWidget(name, xmTextFieldWidgetClass, parent, XmNeditable, False,
                                   XmNcolumns, 12, XmNcursorPositionVisible, False, nullptr);
}

Widget entryField(const char* name, Widget parent)
{
    return XtVaCreateManagedWidget(name, xmTextFieldWidgetClass, parent, XmNeditable, True,
                                   XmNcolumns, 4, nullptr);
}

// A label and a yes/no radio box in a framed row; "no" is chosen.
std::unique_ptr<RadioBox> yesNoRow(Widget parent, const char* frameName, const char* rowName,
                                   const char* text, const char* boxName)
{
    Widget frame = XtVaCreateManagedWidget(frameName, xmFrameWidgetClass, parent, nullptr);
    Widget r = row(rowName, frame, XmHORIZONTAL);
    label(text, r);
    return std::make_unique<RadioBox>(r, boxName, 2, yesNo, 2, XmHORIZONTAL, 1, false);
}

void setNumber(Widget field, int value)
{
    // The temporary string lives until the call returns, and the text field keeps its own copy.
    XmTextFieldSetString(field, const_cast<char*>(std::to_string(value).c_str()));
}

// The last part is in hundredths, unlike the entry field for milliseconds, and nothing is
// zero-padded: 5 min 7.3 s shows as 0:5:7:30.
void setTime(Widget field, int h, int m, int s, int f)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d:%d:%d:%d", h, m, s, f);
    XmTextFieldSetString(field, text);
}

int readEntry(Widget field)
{
    // Motif returns an allocated copy, which has to be freed here once it is parsed.
    char* text = XmTextFieldGetString(field);
    const int value = EmlSetupDiag::entryValue(text);
    XtFree(text);
    return value;
}

EmulationCmd* emulation()
{
    // Looked up on each use, so the dialog holds no pointer that could outlive the client's
    // command.
    return theTreeClient ? theTreeClient->emulationCmd() : nullptr;
}

}  // namespace

EmlSetupDiag::EmlSetupDiag(const char* name, Widget parent)
    : PopupManager(name, parent, 0)
{
}

int EmlSetupDiag::entryValue(const char* text)
{
    if (!text)
        return 0;
    // The fifth byte stays zero, since strncpy adds no terminator to a longer text. "12345" gives
    // 1234, and " 12345" gives 123 because the blank takes one of the four places.
    char head[5] = {};
    std::strncpy(head, text, 4);
    int value = 0;
    if (std::sscanf(head, "%d", &value) != 1)
        return 0;
    return value;
}

void EmlSetupDiag::setupButtons()
{
    showButton(XmDIALOG_APPLY_BUTTON);
    hideButton(XmDIALOG_HELP_BUTTON);
}

void EmlSetupDiag::createContents()
{
    _displayControl = XtVaCreateManagedWidget("displayControl", xmFormWidgetClass, _w, nullptr);

    _timeControl = XtVaCreateManagedWidget(
        "timeControl", xmFormWidgetClass, _displayControl, XmNtopAttachment, XmATTACH_FORM,
        XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);
    Widget timeRow = XtVaCreateManagedWidget(
        "timeRowControl", xmRowColumnWidgetClass, _timeControl, XmNorientation, XmVERTICAL,
        XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNbottomAttachment,
        XmATTACH_FORM, nullptr);

    Widget info1 = row("infoColumn1", timeRow, XmHORIZONTAL);
    label("Complete Time\t\t:", info1);
    _completeField = readOnlyField("right1", info1);
    Widget info2 = row("infoColumn2", timeRow, XmHORIZONTAL);
    label("Time not edited\t:", info2);
    _remainingField = readOnlyField("right2", info2);

    Widget frame = XtVaCreateManagedWidget("enterTimeFrame", xmFrameWidgetClass, timeRow, nullptr);
    Widget enterRow = row("enterTimeRow", frame, XmVERTICAL);
    label("Time to be used:", enterRow);
    // In a horizontal RowColumn, XmNnumColumns counts rows: the eight children fall into two rows
    // of four, hours and minutes above seconds and milliseconds. The order of creation sets the
    // places.
    Widget fields = XtVaCreateManagedWidget(
        "enterTimeRow", xmRowColumnWidgetClass, enterRow, XmNorientation, XmHORIZONTAL,
        XmNpacking, XmPACK_COLUMN, XmNnumColumns, 2, XmNentryAlignment, XmALIGNMENT_END,
        nullptr);
    label("Hours:", fields);
    _hourField = entryField("enterHour", fields);
    label("Minutes:", fields);
    _minuteField = entryField("enterMin", fields);
    label("Seconds:", fields);
    _secondField = entryField("enterSec", fields);
    label("Millisec.:", fields);
    _milliField = entryField("enterMilli", fields);

    // Hangs below _timeControl, which must therefore exist already.
    _radioControl = XtVaCreateManagedWidget(
        "radioControl", xmFormWidgetClass, _displayControl, XmNtopAttachment, XmATTACH_WIDGET,
        XmNtopWidget, _timeControl, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment,
        XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, nullptr);
    Widget radioRow = row("radioRowControl", _radioControl, XmVERTICAL);
    _stepRadio = yesNoRow(radioRow, "enterStepFrame", "enterStepRow", "Single Step:", "yesnoStep");
    _treeRadio =
        yesNoRow(radioRow, "enterTreeFrame", "enterTreeRow", "Show complete Tree:", "yesnoTree");
}

void EmlSetupDiag::post()
{
    // The fields are null until createContents() has run, so they are filled only after the base
    // class has posted.
    PopupManager::post();
    _isPosted = 1;
    if (EmulationCmd* e = emulation()) {
        const time_stamp& t = e->total();
        setTime(_completeField, t.hours, t.minutes, t.seconds, t.hundredths);
    }
    showRemainingTime();
    // Puts back the last applied entries, dropping edits that were left by Cancel.
    setNumber(_hourField, _lastHours);
    setNumber(_minuteField, _lastMinutes);
    setNumber(_secondField, _lastSeconds);
    setNumber(_milliField, _lastMillis);
}

void EmlSetupDiag::showRemainingTime()
{
    EmulationCmd* e = emulation();
    // The replay may ask for a refresh too; before the contents are built there is no field to
    // write to.
    if (!e || !_remainingField)
        return;
    int h, m, s, f;
    e->remainingTime(h, m, s, f);
    setTime(_remainingField, h, m, s, f);
}

void EmlSetupDiag::apply()
{
    EmulationCmd* e = emulation();
    if (!e || !_w)
        return;
    const int hours = readEntry(_hourField);
    const int minutes = readEntry(_minuteField);
    const int seconds = readEntry(_secondField);
    const int millis = readEntry(_milliField);
    // Only a changed time is handed on, because setChosenTime() scales whatever remains at that
    // moment. With 60 s left and 30 s chosen, a second OK when 30 s remain would stretch those to
    // 30 s again. Four zeros on the first apply also count as unchanged.
    if (hours != _lastHours || minutes != _lastMinutes || seconds != _lastSeconds ||
        millis != _lastMillis) {
        e->setChosenTime(hours, minutes, seconds, millis);
        _lastHours = hours;
        _lastMinutes = minutes;
        _lastSeconds = seconds;
        _lastMillis = millis;
    }
    // While stepping, the replay sets no timer for its next event. After a change to "no",
    // _stepPending lets one more step key perform the waiting event, and the replay then runs on
    // by itself.
    if (_stepRadio->selected() == 1) {
        e->_singleStep = true;
        e->_stepPending = false;
    } else {
        e->_singleStep = false;
        e->_stepPending = true;
    }
    // During a replay only a change to "yes" takes effect; "no" counts once it has stopped.
    e->setShowCompleteTree(_treeRadio->selected() == 1 ? 1 : 0);
}

void EmlSetupDiag::okPressed()
{
    apply();
    _isPosted = 0;
}

void EmlSetupDiag::cancelPressed()
{
    // Settings already handed on with Apply stay in force.
    _isPosted = 0;
}

void EmlSetupDiag::applyPressed()
{
    // _isPosted stays 1, so the remaining time goes on being refreshed.
    apply();
}

}  // namespace drel
