/*
 * Shows message dialogs and routes the answer back to the poster. post takes the cached dialog, or
 * a new one while that is on the screen, sets the text and attaches a Posting to the button
 * callbacks. It returns once the dialog is managed, so the answer arrives later, from event
 * dispatch. The callback then goes through answered, which calls the poster's function,
 * disconnects the callbacks and frees the Posting.
 */
#include "DialogManager.h"

#include "Application.h"

#include <Xm/MessageB.h>
#include <Xm/Protocols.h>

#include <cassert>

namespace drel {

// One per post; lives until the dialog is answered.
struct DialogManager::Posting {
    DialogManager* manager;
    DialogCallback ok;
    DialogCallback help;
    DialogCallback cancel;
    void* clientData;
};

DialogManager::DialogManager(const char* name)
    : UIComponent(name)
{
}

DialogManager::~DialogManager() = default;

void DialogManager::destroyTmpDialogCallback(Widget w, XtPointer, XtPointer)
{
    // Runs before okCallback or cancelCallback, which post adds later; Xt delays the destruction
    // until the event's dispatch is over, so they still get a valid widget.
    XtDestroyWidget(w);
}

// The window manager's close answers Cancel. Left to the toolkit, it would only unmap the
// dialog: the question stayed unanswered and its handlers connected, to answer once more with
// the next question's.
void DialogManager::windowManagerClose(Widget, XtPointer clientData, XtPointer)
{
    auto dialog = static_cast<Widget>(clientData);
    if (!XtIsManaged(dialog))
        return;
    // XtCallCallbacks runs only the callback list and does not take the dialog down, so that is
    // done here.
    XtUnmanageChild(dialog);
    XtCallCallbacks(dialog, XmNcancelCallback, nullptr);
}

Widget DialogManager::getDialog()
{
    if (_w && !XtIsManaged(_w))
        return _w;

    Widget dialog = createDialog(theApplication->widget());
    // Motif's dialog creators return the message box; its parent is the dialog shell, which
    // receives the window manager's message.
    Widget shell = XtParent(dialog);
    XtVaSetValues(shell, XmNdeleteResponse, XmDO_NOTHING, nullptr);
    XmAddWMProtocolCallback(shell,
                            XmInternAtom(XtDisplay(shell), const_cast<char*>("WM_DELETE_WINDOW"),
                                         False),
                            &DialogManager::windowManagerClose, dialog);
    if (_w) {
        // The cached dialog is on the screen: this one is used once.
        XtAddCallback(dialog, XmNokCallback, &DialogManager::destroyTmpDialogCallback, nullptr);
        XtAddCallback(dialog, XmNcancelCallback, &DialogManager::destroyTmpDialogCallback, nullptr);
        return dialog;
    }
    // Only the cached dialog becomes _w. If the toolkit destroys it, the destroy handler clears _w
    // and the next post builds a new one.
    _w = dialog;
    installDestroyHandler();
    return _w;
}

Widget DialogManager::post(const char* text, void* clientData, DialogCallback ok,
                           DialogCallback cancel, DialogCallback help)
{
    Widget dialog = getDialog();
    assert(dialog);
    assert(XtIsSubclass(dialog, xmMessageBoxWidgetClass));

    XmString xmstr = XmStringCreateLocalized(const_cast<char*>(text ? text : ""));
    XtVaSetValues(dialog, XmNmessageString, xmstr, nullptr);
    // The message box keeps its own copy of the string.
    XmStringFree(xmstr);

    auto* posting = new Posting{this, ok, help, cancel, clientData};
    XtAddCallback(dialog, XmNokCallback, &DialogManager::okCallback, posting);
    XtAddCallback(dialog, XmNcancelCallback, &DialogManager::cancelCallback, posting);

    Widget helpButton = XmMessageBoxGetChild(dialog, XmDIALOG_HELP_BUTTON);
    if (help) {
        XtAddCallback(dialog, XmNhelpCallback, &DialogManager::helpCallback, posting);
        // A cached dialog may have lost its Help button to an earlier post.
        XtManageChild(helpButton);
    } else {
        XtUnmanageChild(helpButton);
    }

    XtManageChild(dialog);
    return dialog;
}

void DialogManager::answered(Widget w, Posting* posting, DialogCallback fn)
{
    if (fn)
        fn(posting->clientData);
    // Up to three callbacks share one Posting, so all must go before it is freed. Removing one
    // that was not added, as for Help without a handler, does nothing.
    XtRemoveCallback(w, XmNokCallback, &DialogManager::okCallback, posting);
    XtRemoveCallback(w, XmNcancelCallback, &DialogManager::cancelCallback, posting);
    XtRemoveCallback(w, XmNhelpCallback, &DialogManager::helpCallback, posting);
    delete posting;
}

void DialogManager::okCallback(Widget w, XtPointer clientData, XtPointer)
{
    auto* posting = static_cast<Posting*>(clientData);
    answered(w, posting, posting->ok);
}

void DialogManager::cancelCallback(Widget w, XtPointer clientData, XtPointer)
{
    auto* posting = static_cast<Posting*>(clientData);
    answered(w, posting, posting->cancel);
}

void DialogManager::helpCallback(Widget w, XtPointer clientData, XtPointer)
{
    auto* posting = static_cast<Posting*>(clientData);
    answered(w, posting, posting->help);
}

} // namespace drel
