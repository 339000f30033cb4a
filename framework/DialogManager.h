#ifndef DREL_DIALOGMANAGER_H
#define DREL_DIALOGMANAGER_H

#include "UIComponent.h"

namespace drel {

using DialogCallback = void (*)(void* clientData);

// Caches one Motif message dialog and reuses it while it is not on the screen;
// a post while it is up gets a one-off dialog that destroys itself when answered.
// Closing a dialog from its window frame answers it as Cancel.
class DialogManager : public UIComponent {
public:
    ~DialogManager() override;

    // Shows the message; each given function is called with clientData when its button
    // is pressed. Without a Help function the Help button is hidden.
    virtual Widget post(const char* text, void* clientData = nullptr,
                        DialogCallback ok = nullptr, DialogCallback cancel = nullptr,
                        DialogCallback help = nullptr);

protected:
    explicit DialogManager(const char* name);
    virtual Widget createDialog(Widget parent) = 0;

    Widget getDialog();

private:
    struct Posting;
    static void destroyTmpDialogCallback(Widget w, XtPointer, XtPointer);
    static void windowManagerClose(Widget, XtPointer clientData, XtPointer);
    static void okCallback(Widget w, XtPointer clientData, XtPointer callData);
    static void cancelCallback(Widget w, XtPointer clientData, XtPointer callData);
    static void helpCallback(Widget w, XtPointer clientData, XtPointer callData);
    static void answered(Widget w, Posting* posting, DialogCallback fn);
};

} // namespace drel

#endif
