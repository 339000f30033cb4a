#include "SwitchToSearcherCmd.h"

namespace drel {

void SwitchToSearcherCmd::doAction()
{
    // Not built yet: the browser-mode cursor comes with the node search.
    (void)_drawArea;
}

}  // namespace drel
