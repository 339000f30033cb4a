/*
 * The command owns one dialog, created along with it, and the action only posts that same dialog
 * again.
 */
#include "OverviewCmd.h"

#include "frontend/DrelWindow.h"
#include "OverviewDiag.h"

namespace drel {

OverviewCmd::OverviewCmd(const char* name, int active)
    : NoUndoCmd(name, active),
      _dialog(std::make_unique<OverviewDiag>("Overview", theWindow ? theWindow->widget() : nullptr))
{
}

OverviewCmd::~OverviewCmd() = default;

void OverviewCmd::doAction()
{
    _dialog->post();
}

}  // namespace drel
