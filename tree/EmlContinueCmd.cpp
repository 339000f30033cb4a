/*
 * Passes "Continue" to the client's EmulationCmd; without a client or replay, nothing happens.
 */
#include "EmlContinueCmd.h"

#include "Corvane.h"
#include "EmulationCmd.h"

namespace drel {

void EmlContinueCmd::doAction()
{
    if (theTreeClient && theTreeClient->emulationCmd())
        theTreeClient->emulationCmd()->resume();
}

}  // namespace drel
