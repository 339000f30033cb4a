#include "EmlSetupCmd.h"

namespace drel {

void EmlSetupCmd::doAction()
{
    // Not built yet: the setup dialog comes with its own step.
}

}  // namespace drel
