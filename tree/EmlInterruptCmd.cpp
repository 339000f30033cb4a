#include "EmlInterruptCmd.h"

namespace drel {

void EmlInterruptCmd::doAction()
{
    // Not built yet: holding the replay comes with its own step.
}

}  // namespace drel
