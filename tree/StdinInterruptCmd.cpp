#include "StdinInterruptCmd.h"

namespace drel {

void StdinInterruptCmd::doAction()
{
    // Not built yet: holding the online reader comes with its own step.
}

}  // namespace drel
