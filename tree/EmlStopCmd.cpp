#include "EmlStopCmd.h"

namespace drel {

void EmlStopCmd::doAction()
{
    // Not built yet: ending the replay comes with its own step.
}

}  // namespace drel
