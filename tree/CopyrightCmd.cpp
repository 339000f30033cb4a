#include "CopyrightCmd.h"

namespace drel {

void CopyrightCmd::doAction()
{
    // Not built yet: the about dialog comes with its own step.
}

}  // namespace drel
