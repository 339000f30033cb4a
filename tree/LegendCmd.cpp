/*
 * Makes the legend dialog along with the command and posts it on each call.
 */
#include "LegendCmd.h"

#include "frontend/DrelWindow.h"
#include "LegendDiag.h"

namespace drel {

LegendCmd::LegendCmd(const char* name, int active)
    : NoUndoCmd(name, active),
      _dialog(std::make_unique<LegendDiag>("Legend", theWindow ? theWindow->widget() : nullptr))
{
}

// The unique_ptr needs the full LegendDiag type here to delete it.
LegendCmd::~LegendCmd() = default;

void LegendCmd::doAction()
{
    _dialog->post();
}

}  // namespace drel
