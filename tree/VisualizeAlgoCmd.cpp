#include "VisualizeAlgoCmd.h"

namespace drel {

void VisualizeAlgoCmd::doAction()
{
    // Not built yet: the walk comes with its own step.
}

}  // namespace drel
