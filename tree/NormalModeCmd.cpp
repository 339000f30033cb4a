#include "NormalModeCmd.h"

#include "ViewCmds.h"

namespace drel {

void NormalModeCmd::doAction()
{
    if (_drawArea)
        CursorOwner::undefine();
}

}  // namespace drel
