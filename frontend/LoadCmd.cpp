/*
 * Passes the chosen, already opened file to theClient, and does nothing without one.
 */
#include "LoadCmd.h"

#include "ClientInterface.h"

namespace drel {

LoadCmd::LoadCmd(const char* name, int active)
    : FileSelectionCmd(name, active)
{
}

void LoadCmd::handOver(FILE* file, const char* path)
{
    if (theClient)
        theClient->loadFile(file, path);
}

} // namespace drel
