/*
 * Supplies the question dialog that DialogManager caches, reuses and posts.
 */
#include "QuestionDialogManager.h"

#include <Xm/MessageB.h>

namespace drel {

QuestionDialogManager* theQuestionDialogManager = nullptr;

QuestionDialogManager::QuestionDialogManager(const char* name)
    : DialogManager(name)
{
}

Widget QuestionDialogManager::createDialog(Widget parent)
{
    Widget dialog = XmCreateQuestionDialog(parent, const_cast<char*>(_name.c_str()), nullptr, 0);
    // Input to the application's other windows is blocked while the dialog is up.
    XtVaSetValues(dialog, XmNdialogStyle, XmDIALOG_FULL_APPLICATION_MODAL, nullptr);
    return dialog;
}

} // namespace drel
