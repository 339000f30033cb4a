#include "EmulationCmd.h"

namespace drel {

void EmulationCmd::readTotalTime(const char* path)
{
    _path = path ? path : "";
    // Reading the run's total time from the last line comes with the replay itself.
}

void EmulationCmd::doAction()
{
    // Not built yet: the replay comes with its own step.
}

void EmulationCmd::stop()
{
    // No replay can run yet, so there is nothing to stop.
}

void EmulationCmd::singleStepKey()
{
    // Single stepping comes with the replay.
}

}  // namespace drel
