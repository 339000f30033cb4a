/*
 * Passes "Stop Emulation" to the client's EmulationCmd, if there is one.
 */
#include "EmlStopCmd.h"

#include "Corvane.h"
#include "EmulationCmd.h"

namespace drel {

void EmlStopCmd::doAction()
{
    if (theTreeClient && theTreeClient->emulationCmd())
        theTreeClient->emulationCmd()->stop();
}

}  // namespace drel
