/*
 * The dialog is created once with the command and posted on each action. theTreeClient must be set
 * by then, since the constructor reads its progress data.
 */
#include "ProgressCmd.h"

#include "Corvane.h"
#include "frontend/DrelWindow.h"
#include "ProgressDiag.h"

namespace drel {

ProgressCmd::ProgressCmd(const char* name, int active)
    : NoUndoCmd(name, active),
      _dialog(std::make_unique<ProgressDiag>("Search Progress", theWindow ? theWindow->widget() : nullptr,
                                             theTreeClient->progressData()))
{
}

ProgressCmd::~ProgressCmd() = default;

void ProgressCmd::doAction()
{
    _dialog->post();
}

}  // namespace drel
