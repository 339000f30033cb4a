/*
 * Defines the command's cursor, provided a draw area was given.
 */
#include "SwitchToSearcherCmd.h"

namespace drel {

void SwitchToSearcherCmd::doAction()
{
    if (_drawArea)
        _cursor.define();
}

}  // namespace drel
