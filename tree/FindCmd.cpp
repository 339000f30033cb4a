/*
 * The dialog object is made once, with the command, and keeps the Finder it is given; activating
 * the command only posts it.
 */
#include "FindCmd.h"

#include "FindDiag.h"
#include "frontend/DrelWindow.h"

namespace drel {

FindCmd::FindCmd(const char* name, int active, Finder& finder)
    : NoUndoCmd(name, active),
      _dialog(std::make_unique<FindDiag>("Find Nodes", theWindow ? theWindow->widget() : nullptr,
                                         finder))
{
}

FindCmd::~FindCmd() = default;

void FindCmd::doAction()
{
    _dialog->post();
}

}  // namespace drel
