#ifndef DREL_POPUPMANAGER_H
#define DREL_POPUPMANAGER_H

#include "framework/UIComponent.h"

namespace drel {

// The base of the program's own dialogs: a selection-box dialog built on first post and reused
// afterwards, whose OK, Apply, Cancel and Help buttons call the virtual hooks below. When OK or
// Cancel closes it, the drawing area and the text panels repaint what it covered before the hook
// runs, so a dialog's action never starts on a half-drawn picture.
//
// A subclass builds its work area in createContents (one child of widget()) and arranges the
// standard buttons in setupButtons, e.g. with showButton/hideButton.
//
// Closing the dialog from its window frame (the window manager's WM_DELETE_WINDOW) is taken as
// Cancel, so that whatever Cancel gives back (a changer to its chooser, a look dialog's changers)
// is given back then too; frameClose lets a dialog answer it otherwise.
class PopupManager : public UIComponent {
public:
    enum class FrameClose {
        AsCancel,  // down, then cancelPressed
        AsOk,      // down, then okPressed
        Ignored,   // stays up: a dialog that must be answered with one of its buttons
    };

    // Takes the dialog down and destroys it with its shell. Only the base's own handlers are
    // disconnected here: a subclass that connects more calls unpost in its own destructor.
    ~PopupManager() override;

    virtual void okPressed() {}
    virtual void cancelPressed() {}
    virtual void applyPressed() {}
    virtual void helpPressed() {}
    virtual void dialogMapped() {}
    virtual FrameClose frameClose() const { return FrameClose::AsCancel; }
    // The prompt dialog keeps OK, Cancel and Help unless a subclass changes them here.
    virtual void setupButtons() {}
    virtual void createContents() = 0;
    virtual void addCallbacks();
    virtual void removeCallbacks();
    // Creates a prompt dialog reduced to its buttons, then setupButtons and createContents.
    // Does nothing when the dialog exists.
    virtual void createDialog();
    // Creates the dialog if need be and shows it; a dialog that is up is only raised.
    virtual void post();

    // Takes the dialog down from the program's side.
    void unpost();
    // The dialog exists and is on the screen.
    bool isPosted() const;
    // One of the dialog's standard children (XmDIALOG_OK_BUTTON, XmDIALOG_APPLY_BUTTON, ...);
    // null before the dialog exists.
    Widget dialogChild(unsigned char child) const;
    Widget parentWidget() const { return _parent; }
    unsigned char dialogStyle() const { return _dialogStyle; }

protected:
    // dialogStyle: XmDIALOG_MODELESS (0) or XmDIALOG_FULL_APPLICATION_MODAL (2). No widget is
    // created here; the name is the dialog's widget name and window title.
    PopupManager(const char* name, Widget parent, unsigned char dialogStyle);

    // The alternative to createDialog for dialogs that need a list: a selection dialog, with
    // createContents before setupButtons.
    void createSelectionDialog();

    // Manages a standard button, with a new label when one is given.
    void showButton(unsigned char child, const char* label = nullptr);
    void hideButton(unsigned char child);

    unsigned char _dialogStyle;
    Widget _parent;

private:
    void finishDialog();
    bool dialogShown() const;
    void closeFromButton();
    static void refreshCoveredAreas();

    static void okCallback(Widget, XtPointer clientData, XtPointer);
    static void cancelCallback(Widget, XtPointer clientData, XtPointer);
    static void applyCallback(Widget, XtPointer clientData, XtPointer);
    static void helpCallback(Widget, XtPointer clientData, XtPointer);
    static void mapCallback(Widget, XtPointer clientData, XtPointer);
    static void windowManagerCloseCallback(Widget, XtPointer clientData, XtPointer);
};

} // namespace drel

#endif
