#include "StandardInputCmd.h"

namespace drel {

void StandardInputCmd::doAction()
{
    // Not built yet: online mode comes with its own step.
}

void StandardInputCmd::runOnline()
{
    // Not built yet: the online reader comes with its own step.
}

}  // namespace drel
