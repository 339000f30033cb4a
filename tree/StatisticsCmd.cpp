/*
 * Builds the statistics dialog along with the command, so each run of the command posts the same
 * dialog again.
 */
#include "StatisticsCmd.h"

#include "frontend/DrelWindow.h"
#include "StatisticsDiag.h"

namespace drel {

StatisticsCmd::StatisticsCmd(const char* name, int active)
    : NoUndoCmd(name, active),
      _dialog(std::make_unique<StatisticsDiag>("Tree Statistics", theWindow ? theWindow->widget() : nullptr))
{
}

// Defined here, where StatisticsDiag is complete, as unique_ptr needs to delete it.
StatisticsCmd::~StatisticsCmd() = default;

void StatisticsCmd::doAction()
{
    _dialog->post();
}

}  // namespace drel
