/*
 * Interrupts the tree client's standard input command, or does nothing without one.
 */
#include "StdinInterruptCmd.h"

#include "Corvane.h"
#include "StandardInputCmd.h"

namespace drel {

void StdinInterruptCmd::doAction()
{
    if (theTreeClient && theTreeClient->stdinCmd())
        theTreeClient->stdinCmd()->interrupt();
}

}  // namespace drel
