#include "PopupManager.h"

#include "DisplayArea.h"
#include "DrawArea.h"

#include <X11/IntrinsicP.h>
#include <X11/Shell.h>
#include <X11/StringDefs.h>
#include <Xm/Protocols.h>
#include <Xm/SelectioB.h>

#include <cassert>

namespace drel {

PopupManager::PopupManager(const char* name, Widget parent, unsigned char dialogStyle)
    : UIComponent(name), _dialogStyle(dialogStyle), _parent(parent)
{
}

PopupManager::~PopupManager()
{
    if (!_w)
        return;
    // Inside a dispatch, a dialog whose parent is going already waits for its own end.
    if (_w->core.being_destroyed)
        return;
    unpost();
    // The dialog shell goes with its dialog. Inside an event dispatch the toolkit finishes the
    // destruction later; the base destructors then disconnect from the widget in time.
    Widget shell = XtParent(_w);
    if (shell && XtIsShell(shell))
        XtDestroyWidget(shell);
}

bool PopupManager::dialogShown() const
{
    return _w && XtIsManaged(_w);
}

bool PopupManager::isPosted() const
{
    return dialogShown();
}

Widget PopupManager::dialogChild(unsigned char child) const
{
    return _w ? XmSelectionBoxGetChild(_w, child) : nullptr;
}

void PopupManager::showButton(unsigned char child, const char* label)
{
    Widget button = dialogChild(child);
    assert(button);
    if (label) {
        XmString text = XmStringCreateLocalized(const_cast<char*>(label));
        XtVaSetValues(button, XmNlabelString, text, nullptr);
        XmStringFree(text);
    }
    XtManageChild(button);
}

void PopupManager::hideButton(unsigned char child)
{
    Widget button = dialogChild(child);
    assert(button);
    XtUnmanageChild(button);
}

void PopupManager::finishDialog()
{
    installDestroyHandler();
    XtVaSetValues(XtParent(_w), XtNtitle, _name.c_str(), nullptr);
    XtVaSetValues(_w, XmNdialogStyle, _dialogStyle, nullptr);
    // The toolkit would only unmap the dialog and no hook would learn of it; the close goes
    // through windowManagerCloseCallback instead.
    XtVaSetValues(XtParent(_w), XmNdeleteResponse, XmDO_NOTHING, nullptr);
}

namespace {

Atom deleteWindowAtom(Widget w)
{
    return XmInternAtom(XtDisplay(w), const_cast<char*>("WM_DELETE_WINDOW"), False);
}

}  // namespace

void PopupManager::createDialog()
{
    if (_w)
        return;
    assert(_parent);
    _w = XmCreatePromptDialog(_parent, const_cast<char*>(_name.c_str()), nullptr, 0);
    // Only the buttons stay; the subclass brings its own work area.
    XtUnmanageChild(XmSelectionBoxGetChild(_w, XmDIALOG_SELECTION_LABEL));
    XtUnmanageChild(XmSelectionBoxGetChild(_w, XmDIALOG_TEXT));
    finishDialog();
    setupButtons();
    createContents();
}

void PopupManager::createSelectionDialog()
{
    if (_w)
        return;
    assert(_parent);
    _w = XmCreateSelectionDialog(_parent, const_cast<char*>(_name.c_str()), nullptr, 0);
    finishDialog();
    createContents();
    setupButtons();
}

void PopupManager::addCallbacks()
{
    assert(_w);
    XtAddCallback(XmSelectionBoxGetChild(_w, XmDIALOG_OK_BUTTON), XmNactivateCallback,
                  &PopupManager::okCallback, this);
    XtAddCallback(_w, XmNcancelCallback, &PopupManager::cancelCallback, this);
    XtAddCallback(_w, XmNapplyCallback, &PopupManager::applyCallback, this);
    XtAddCallback(_w, XmNhelpCallback, &PopupManager::helpCallback, this);
    XtAddCallback(_w, XmNmapCallback, &PopupManager::mapCallback, this);
    XmAddWMProtocolCallback(XtParent(_w), deleteWindowAtom(_w),
                            &PopupManager::windowManagerCloseCallback, this);
}

void PopupManager::removeCallbacks()
{
    if (!_w)
        return;
    XtRemoveCallback(XmSelectionBoxGetChild(_w, XmDIALOG_OK_BUTTON), XmNactivateCallback,
                     &PopupManager::okCallback, this);
    XtRemoveCallback(_w, XmNcancelCallback, &PopupManager::cancelCallback, this);
    XtRemoveCallback(_w, XmNapplyCallback, &PopupManager::applyCallback, this);
    XtRemoveCallback(_w, XmNhelpCallback, &PopupManager::helpCallback, this);
    XtRemoveCallback(_w, XmNmapCallback, &PopupManager::mapCallback, this);
    XmRemoveWMProtocolCallback(XtParent(_w), deleteWindowAtom(_w),
                               &PopupManager::windowManagerCloseCallback, this);
}

void PopupManager::post()
{
    if (dialogShown()) {
        // Raise the shell: the dialog's own window sits inside it. No override-redirect, which
        // would cost the dialog its window-manager frame from the next post on.
        Widget shell = XtParent(_w);
        if (XtIsRealized(shell))
            XRaiseWindow(XtDisplay(shell), XtWindow(shell));
        return;
    }
    createDialog();
    // A dialog closed by the window manager kept its handlers; never connect them twice.
    removeCallbacks();
    addCallbacks();
    XtManageChild(_w);
}

void PopupManager::unpost()
{
    if (!_w)
        return;
    removeCallbacks();
    if (XtIsManaged(_w)) {
        XtUnmanageChild(_w);
        refreshCoveredAreas();
    }
}

// Whatever the dialog covered is drawn again at once, from the program's current areas.
void PopupManager::refreshCoveredAreas()
{
    if (theDrawArea)
        theDrawArea->updateDisplay();
    if (theDisplayArea)
        theDisplayArea->updateDisplay();
}

// OK and Cancel: disconnect, make sure the dialog is down (Motif unmanages it only after its
// own handlers), and let the covered areas repaint before the hook runs.
void PopupManager::closeFromButton()
{
    removeCallbacks();
    if (dialogShown())
        XtUnmanageChild(_w);
    refreshCoveredAreas();
}

void PopupManager::okCallback(Widget, XtPointer clientData, XtPointer)
{
    auto* popup = static_cast<PopupManager*>(clientData);
    popup->closeFromButton();
    popup->okPressed();
}

void PopupManager::cancelCallback(Widget, XtPointer clientData, XtPointer)
{
    auto* popup = static_cast<PopupManager*>(clientData);
    popup->closeFromButton();
    popup->cancelPressed();
}

void PopupManager::applyCallback(Widget, XtPointer clientData, XtPointer)
{
    static_cast<PopupManager*>(clientData)->applyPressed();
}

void PopupManager::helpCallback(Widget, XtPointer clientData, XtPointer)
{
    static_cast<PopupManager*>(clientData)->helpPressed();
}

void PopupManager::mapCallback(Widget, XtPointer clientData, XtPointer)
{
    static_cast<PopupManager*>(clientData)->dialogMapped();
}

// Connected only while the dialog is posted, like the buttons: a close that arrives for a
// dialog already down does nothing.
void PopupManager::windowManagerCloseCallback(Widget, XtPointer clientData, XtPointer)
{
    auto* popup = static_cast<PopupManager*>(clientData);
    switch (popup->frameClose()) {
    case FrameClose::AsCancel:
        popup->closeFromButton();
        popup->cancelPressed();
        break;
    case FrameClose::AsOk:
        popup->closeFromButton();
        popup->okPressed();
        break;
    case FrameClose::Ignored:
        break;
    }
}

} // namespace drel
