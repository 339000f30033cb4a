/*
 * Passes the opened file on to theClient; without a client, handOver() does nothing.
 */
#include "SaveCmd.h"

#include "ClientInterface.h"

namespace drel {

SaveCmd::SaveCmd(const char* name, int active)
    : FileSelectionCmd(name, active)
{
}

void SaveCmd::handOver(FILE* file, const char* path)
{
    if (theClient)
        theClient->saveFile(file, path);
}

} // namespace drel
