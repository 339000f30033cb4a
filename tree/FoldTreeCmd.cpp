#include "FoldTreeCmd.h"

#include <Xm/Label.h>
#include <Xm/RowColumn.h>
#include <Xm/SelectioB.h>
#include <Xm/TextF.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "Corvane.h"
#include "frontend/DrelWindow.h"
#include "frontend/core/TextOutput.h"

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
    char* text = XmTextFieldGetString(_field);
    char* end = nullptr;
    errno = 0;
    const long depth = std::strtol(text, &end, 10);
    const bool whole = end != text && *end == '\0' && errno == 0 && depth >= 0 && depth < INT_MAX;
    XtFree(text);
    if (!whole) {
        printf("%s", "Collapse Below Depth: the depth is a whole number of 0 or more.\n");
        return;
    }
    _client.CollapseBelowDepth(static_cast<int>(depth));
}

FoldCollapseDepthCmd::FoldCollapseDepthCmd(const char* name, int active, Corvane& client)
    : NoUndoCmd(name, active), _client(client)
{
}

FoldCollapseDepthCmd::~FoldCollapseDepthCmd() = default;

void FoldCollapseDepthCmd::doAction()
{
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

void FoldAsTheyFinishCmd::doAction()
{
    _client.setFoldAsTheyFinish(!_client.foldAsTheyFinish());
}

bool FoldAsTheyFinishCmd::toggleState() const
{
    return _client.foldAsTheyFinish();
}

}  // namespace drel
