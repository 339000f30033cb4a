#ifndef DREL_QUESTIONDIALOGMANAGER_H
#define DREL_QUESTIONDIALOGMANAGER_H

#include "DialogManager.h"

namespace drel {

// The full-application-modal question dialog used for every confirmation.
class QuestionDialogManager : public DialogManager {
public:
    explicit QuestionDialogManager(const char* name);

protected:
    Widget createDialog(Widget parent) override;
};

extern QuestionDialogManager* theQuestionDialogManager;

} // namespace drel

#endif
