/*
 * Runs the file dialog behind a load or save command and passes the opened file on. doAction
 * builds the dialog on first use and shows it. OK comes back through okCallback, which takes the
 * dialog down and calls openAndHandOver, where open picks the way to open the file from the
 * subclass's mode string. The file is open only for the length of handOver.
 */
#include "FileSelectionCmd.h"

#include "framework/Application.h"
#include "framework/MainWindow.h"
#include "frontend/core/RegularFile.h"
#include "frontend/core/ResourceFile.h"
#include "frontend/core/TextOutput.h"
#include "ViewCmds.h"

#include <Xm/FileSB.h>

namespace drel {

namespace {

const unsigned int WatchCursorShape = 150;

// Needs theApplication and its first window to exist, so no dialog can be built before then.
Widget mainShell()
{
    return theApplication->window(0)->widget();
}

} // namespace

FileSelectionCmd::FileSelectionCmd(const char* name, int active)
    : NoUndoCmd(name, active)
{
}

void FileSelectionCmd::createDialog()
{
    Widget shell = mainShell();
    Cursor busy = setBusyCursor(shell, WatchCursorShape);
    // Without the flush the new cursor could wait in Xlib's output buffer until the slow work is
    // over.
    XFlush(XtDisplay(shell));

    _dialog = XmCreateFileSelectionDialog(shell, const_cast<char*>("Files"), nullptr, 0);
    XtVaSetValues(_dialog, XmNdialogStyle, XmDIALOG_FULL_APPLICATION_MODAL, nullptr);
    // No help callback is connected, so the button is greyed out.
    XtSetSensitive(XmFileSelectionBoxGetChild(_dialog, XmDIALOG_HELP_BUTTON), False);
    XtVaSetValues(XtParent(_dialog), XtNtitle, dialogTitle(), nullptr);
    XtAddCallback(_dialog, XmNokCallback, &FileSelectionCmd::okCallback, this);
    XtAddCallback(_dialog, XmNcancelCallback, &FileSelectionCmd::cancelCallback, this);

    {
        ResourceFile resources("StandardResource.rsc");
        // Without a filter entry the dialog keeps its default mask. The filter is applied only
        // here, so a later doAction does not reset the user's mask.
        if (const char* filter = resources.lookup(filterKey())) {
            XmString mask = XmStringCreateLocalized(const_cast<char*>(filter));
            XmFileSelectionDoSearch(_dialog, mask);
            XmStringFree(mask);
        }
    }

    clearBusyCursor(shell, busy);
}

void FileSelectionCmd::doAction()
{
    if (!_dialog)
        createDialog();
    // Managing the child already pops up its shell; XtPopup on a shell that is up just raises it.
    XtManageChild(_dialog);
    XtPopup(XtParent(_dialog), XtGrabNone);
}

FILE* FileSelectionCmd::open(const char* path) const
{
    const char* mode = openMode();
    if (mode[0] == 'w')
        return openForWriting(path);
    // Other modes, such as "a", go straight to fopen without a look at the kind of path.
    if (mode[0] != 'r')
        return std::fopen(path, mode);
    // Only regular files are read; a directory still goes to the client, which ignores it.
    PathKind kind;
    FILE* file = openRegularFile(path, &kind);
    if (kind == PathKind::Directory)
        file = std::fopen(path, mode);
    return file;
}

void FileSelectionCmd::okCallback(Widget, XtPointer clientData, XtPointer callData)
{
    auto* cmd = static_cast<FileSelectionCmd*>(clientData);
    Widget shell = mainShell();
    Widget dialog = cmd->_dialog;

    Cursor shellBusy = setBusyCursor(shell, WatchCursorShape);
    Cursor dialogBusy = setBusyCursor(dialog, WatchCursorShape);
    XFlush(XtDisplay(shell));
    XFlush(XtDisplay(dialog));

    XtUnmanageChild(dialog);

    if (auto* cbs = static_cast<XmFileSelectionBoxCallbackStruct*>(callData)) {
        char* path = nullptr;
        if (!cbs->value || !XmStringGetLtoR(cbs->value, XmFONTLIST_DEFAULT_TAG, &path) || !path) {
            printf("Internal ERROR!!\n");
        } else {
            // A file that does not open is skipped without a message.
            cmd->openAndHandOver(path);
            XtFree(path);
        }
    }

    clearBusyCursor(shell, shellBusy);
    clearBusyCursor(dialog, dialogBusy);
}

bool FileSelectionCmd::openAndHandOver(const char* path)
{
    FILE* file = path ? open(path) : nullptr;
    if (!file)
        return false;
    // The file is only lent: it is closed as soon as handOver returns, so the receiver must not
    // keep the pointer.
    handOver(file, path);
    std::fclose(file);
    return true;
}

void FileSelectionCmd::cancelCallback(Widget, XtPointer clientData, XtPointer)
{
    XtUnmanageChild(static_cast<FileSelectionCmd*>(clientData)->_dialog);
}

} // namespace drel
