/*
 * Turns menu entries into calls on the client, which does the folding and keeps the state. The
 * commands hold just a reference to the client, except the depth command, which also owns its
 * dialog. There control passes from doAction, which posts the dialog, to okPressed, which parses
 * the field and asks the client to fold.
 */
#include "FoldTreeCmd.h"

#include <Xm/Label.h>
#include <Xm/RowColumn.h>
#include <Xm/SelectioB.h>
#include <Xm/TextF.h>

#include <climits>
#include <cstdio>

#include "Corvane.h"
#include "frontend/DrelWindow.h"
#include "frontend/core/TextOutput.h"
#include "tree/core/fold_set.h"

namespace drel {

FoldExpandAllCmd::FoldExpandAllCmd(const char* name, int active, Corvane& client)
    : NoUndoCmd(name, active), _client(client)
{
}

void FoldExpandAllCmd::doAction()
{
    _client.ExpandAll();
}

FoldCollapseFinishedCmd::FoldCollapseFinishedCmd(const char* name, int active, Corvane& client)
    : NoUndoCmd(name, active), _client(client)
{
}

void FoldCollapseFinishedCmd::doAction()
{
    _client.CollapseFinished();
}

FoldDepthDiag::FoldDepthDiag(const char* name, Widget parent, Corvane& client)
    : PopupManager(name, parent, XmDIALOG_MODELESS), _client(client)
{
}

void FoldDepthDiag::setupButtons()
{
    hideButton(XmDIALOG_HELP_BUTTON);
}

void FoldDepthDiag::createContents()
{
    Widget row = XtVaCreateManagedWidget("depthRow", xmRowColumnWidgetClass, _w, XmNorientation,
                                         XmHORIZONTAL, nullptr);
    XtVaCreateManagedWidget("Fold every node at depth (the root at 0):", xmLabelWidgetClass, row,
                            nullptr);
    _field = XtVaCreateManagedWidget("depth", xmTextFieldWidgetClass, row, XmNcolumns, 6,
                                     XmNvalue, "3", nullptr);
}

void FoldDepthDiag::okPressed()
{
    if (!_field)
        return;
    // XmTextFieldGetString returns a copy that the caller must free; freeing it right after
    // parsing covers both the refusal and the fold below.
    char* text = XmTextFieldGetString(_field);
    int depth = 0;
    const bool whole = parse_fold_depth(text, depth);
    XtFree(text);
    if (!whole) {
        printf("Collapse Below Depth: the depth is a whole number from 0 to %d.\n", INT_MAX);
        return;
    }
    _client.CollapseBelowDepth(depth);
}

FoldCollapseDepthCmd::FoldCollapseDepthCmd(const char* name, int active, Corvane& client)
    : NoUndoCmd(name, active), _client(client)
{
}

FoldCollapseDepthCmd::~FoldCollapseDepthCmd() = default;

void FoldCollapseDepthCmd::doAction()
{
    // Made on the first call, with the main window of that moment as parent, and kept, so later
    // calls post the same dialog.
    if (!_dialog)
        _dialog = std::make_unique<FoldDepthDiag>("Collapse Below Depth",
                                                  theWindow ? theWindow->widget() : nullptr,
                                                  _client);
    _dialog->post();
}

FoldAsTheyFinishCmd::FoldAsTheyFinishCmd(const char* name, int active, Corvane& client)
    : NoUndoCmd(name, active), _client(client)
{
}

// The flag lives in the client alone and toggleState reads the same one, so the entry and the
// client cannot disagree.
void FoldAsTheyFinishCmd::doAction()
{
    _client.setFoldAsTheyFinish(!_client.foldAsTheyFinish());
}

bool FoldAsTheyFinishCmd::toggleState() const
{
    return _client.foldAsTheyFinish();
}

}  // namespace drel
