/*
 * Fills a Motif dialog with four read-only text panels stacked in a form, the last of them inside
 * a frame. post() has the dialog built, writes the texts into the panels and only then lets
 * PopupManager bring it up. createContents() sets the widget fields that post() writes to, so it
 * must have run before the first text is set. The texts come from static methods that touch no
 * widget.
 */
#include "CopyrightDiag.h"

#include "frontend/core/CommandLine.h"
#include "frontend/ReadOnlyText.h"

#include <X11/StringDefs.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/SelectioB.h>
#include <Xm/Text.h>

// Where the project publishes its sources and takes questions; set when building
// (-DCORVANE_PROJECT_URL=..., -DCORVANE_ISSUES_URL=...).
#ifndef CORVANE_PROJECT_URL
#define CORVANE_PROJECT_URL ""
#endif
#ifndef CORVANE_ISSUES_URL
#define CORVANE_ISSUES_URL ""
#endif

namespace drel {

namespace {

// Spans the form from side to side, below `above` (null: at the top of the form).
void attachBelow(Widget w, Widget above)
{
    // The bottom edge is left alone here; createContents() attaches it for the frame only.
    XtVaSetValues(w, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);
    if (above)
        XtVaSetValues(w, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, above, nullptr);
    else
        XtVaSetValues(w, XmNtopAttachment, XmATTACH_FORM, nullptr);
}

} // namespace

CopyrightDiag::CopyrightDiag(const char* name, Widget parent)
    : PopupManager(name, parent, 0)
{
}

std::string CopyrightDiag::headingText()
{
    return std::string("Corvane - a graphical interface for visualising branch-and-cut algorithms\n") +
           "\t\tCorvane " + programVersion() + "\n";
}

std::string CopyrightDiag::distributionText()
{
    return "Corvane is free software under the MIT License; the file LICENSE that comes\n"
           "with it holds the full text. Anyone who obtains a copy may use, copy, modify,\n"
           "merge, publish, distribute, sublicense and sell copies of the program and its\n"
           "files, provided that the copyright notice and the permission notice are\n"
           "included in all copies or substantial portions of them.\n"
           "\n"
           "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR\n"
           "IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,\n"
           "FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE\n"
           "AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER\n"
           "LIABILITY ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR ITS USE.\n";
}

std::string CopyrightDiag::creditsText()
{
    return "The component framework, the drawing front end, the graph layer and the\n"
           "tree client are all parts of the Corvane project.\n"
           "Copyright (c) 2026 The Corvane authors.\n";
}

std::string CopyrightDiag::addressText()
{
    // Each sentence ends according to its URL: with none it closes with a full stop, otherwise a
    // colon follows and the URL stands indented on a line of its own.
    const std::string project = CORVANE_PROJECT_URL;
    const std::string issues = CORVANE_ISSUES_URL;
    std::string text = "Updates are published in the project's repository";
    text += project.empty() ? ".\n" : ":\n    " + project + "\n";
    text += "Questions and suggestions are welcome in its issue tracker";
    text += issues.empty() ? ".\n" : ":\n    " + issues + "\n";
    return text;
}

void CopyrightDiag::setupButtons()
{
    hideButton(XmDIALOG_CANCEL_BUTTON);
    hideButton(XmDIALOG_HELP_BUTTON);
}

void CopyrightDiag::createContents()
{
    // The panels are made from top to bottom because attachBelow() names the widget above, which
    // must exist by then.
    _control = XtVaCreateManagedWidget("copyrightControl", xmFormWidgetClass, _w, nullptr);
    _heading = createReadOnlyText("copyrightHeading", _control);
    attachBelow(_heading, nullptr);
    _displayOne = createReadOnlyText("copyrightDisplayOne", _control);
    attachBelow(_displayOne, _heading);
    _displayTwo = createReadOnlyText("copyrightDisplayTwo", _control);
    attachBelow(_displayTwo, _displayOne);
    // The last in the stack is also tied to the form's bottom edge, so the chain of attachments
    // spans the form's whole height.
    _frame = XtVaCreateManagedWidget("copyrightFrame", xmFrameWidgetClass, _control,
                                     XmNbottomAttachment, XmATTACH_FORM, nullptr);
    attachBelow(_frame, _displayTwo);
    // A child of the frame, not of the form, so it takes no form attachments; the frame places it.
    _address = createReadOnlyText("copyrightAdress", _frame);
}

void CopyrightDiag::post()
{
    // The panels take their sizes from the texts before the dialog first comes up.
    createDialog();
    // Each temporary string lives until its call returns, which is enough because XmTextSetString
    // copies the text. The cast only satisfies a parameter type without const.
    XmTextSetString(_heading, const_cast<char*>(headingText().c_str()));
    XmTextSetString(_displayOne, const_cast<char*>(distributionText().c_str()));
    XmTextSetString(_displayTwo, const_cast<char*>(creditsText().c_str()));
    XmTextSetString(_address, const_cast<char*>(addressText().c_str()));
    PopupManager::post();
    // Not reset when the dialog closes: hasBeenShown() tells whether it was ever posted, not
    // whether it is up now.
    _shown = 1;
}

} // namespace drel
