/*
 * Creates one setup dialog together with the command and posts that same dialog on every call.
 */
#include "EmlSetupCmd.h"

#include "frontend/DrelWindow.h"
#include "EmlSetupDiag.h"

namespace drel {

EmlSetupCmd::EmlSetupCmd(const char* name, int active)
    : NoUndoCmd(name, active),
      _dialog(std::make_unique<EmlSetupDiag>("Emulation Setup",
                                             theWindow ? theWindow->widget() : nullptr))
{
}

// Defined here because unique_ptr needs the complete EmlSetupDiag to delete it.
EmlSetupCmd::~EmlSetupCmd() = default;

void EmlSetupCmd::doAction()
{
    _dialog->post();
}

}  // namespace drel
