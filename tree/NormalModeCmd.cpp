#include "NormalModeCmd.h"

namespace drel {

void NormalModeCmd::doAction()
{
    // Not built yet: giving the canvas its cursor back comes with the node search.
    (void)_drawArea;
}

}  // namespace drel
