#include "EmlContinueCmd.h"

namespace drel {

void EmlContinueCmd::doAction()
{
    // Not built yet: resuming the replay comes with its own step.
}

}  // namespace drel
