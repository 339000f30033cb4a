/*
 * Creates the about dialog together with the command; running the command only posts it.
 */
#include "CopyrightCmd.h"

#include "CopyrightDiag.h"
#include "frontend/DrelWindow.h"

namespace drel {

CopyrightCmd::CopyrightCmd(const char* name, int active)
    : NoUndoCmd(name, active),
      _dialog(std::make_unique<CopyrightDiag>("Copyright", theWindow ? theWindow->widget() : nullptr))
{
}

CopyrightCmd::~CopyrightCmd() = default;

void CopyrightCmd::doAction()
{
    _dialog->post();
}

}  // namespace drel
