/*
 * Passes "Interrupt" to the client's EmulationCmd; without a client or replay, nothing happens.
 */
#include "EmlInterruptCmd.h"

#include "Corvane.h"
#include "EmulationCmd.h"

namespace drel {

void EmlInterruptCmd::doAction()
{
    if (theTreeClient && theTreeClient->emulationCmd())
        theTreeClient->emulationCmd()->interrupt();
}

}  // namespace drel
