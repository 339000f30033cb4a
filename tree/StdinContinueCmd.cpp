#include "StdinContinueCmd.h"

namespace drel {

void StdinContinueCmd::doAction()
{
    // Not built yet: resuming the online reader comes with its own step.
}

}  // namespace drel
