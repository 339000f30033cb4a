/*
 * Registers the newest client in theClient; destroying an older one leaves the newer registration
 * alone. loadCmd and saveCmd return null until createCommands runs.
 */
#include "ClientInterface.h"

#include "LoadCmd.h"
#include "SaveCmd.h"

namespace drel {

ClientInterface* theClient = nullptr;

ClientInterface::ClientInterface()
{
    theClient = this;
}

ClientInterface::~ClientInterface()
{
    if (theClient == this)
        theClient = nullptr;
}

void ClientInterface::createCommands()
{
    _loadCmd = std::make_unique<LoadCmd>("Load", 0);
    _saveCmd = std::make_unique<SaveCmd>("Save", 0);
}

} // namespace drel
