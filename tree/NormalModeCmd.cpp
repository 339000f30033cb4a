/*
 * Undefines the cursor owner, but only when a drawing area was given.
 */
#include "NormalModeCmd.h"

#include "frontend/ViewCmds.h"

namespace drel {

void NormalModeCmd::doAction()
{
    if (_drawArea)
        CursorOwner::undefine();
}

}  // namespace drel
