#include "DrelApplication.h"

#include "ClientInterface.h"
#include "DisplayArea.h"

namespace drel {

DrelApplication::DrelApplication(const char* name)
    : Application(name)
{
}

DrelApplication::~DrelApplication() = default;

void DrelApplication::initialize(int* argc, char** argv)
{
    Application::initialize(argc, argv);
    _argc = *argc;
    _argv = argv;
    if (theDisplayArea)
        theDisplayArea->initRightDisplay();
    if (theClient)
        theClient->applicationStarted();
}

} // namespace drel
