#include "DrelApplication.h"

#include "ClientInterface.h"
#include "CommandLine.h"
#include "DisplayArea.h"
#include "LoadCmd.h"
#include "TextOutput.h"

#include <cstdio>
#include <cstdlib>

namespace drel {

DrelApplication::DrelApplication(const char* name)
    : Application(name)
{
}

DrelApplication::~DrelApplication() = default;

void DrelApplication::argumentsParsed(int* argc, char** argv)
{
    const CommandLine line = parseCommandLine(*argc, argv);
    // An export reaches here only behind toolkit options the batch does not take ("-display").
    if (!line.valid || line.exportRequested) {
        std::fputs(commandLineUsage(), stderr);
        std::exit(2);
    }
    _hasStartFile = line.hasFile;
    _startFile = line.file;
}

void DrelApplication::initialize(int* argc, char** argv)
{
    Application::initialize(argc, argv);
    _argc = *argc;
    _argv = argv;
    if (theDisplayArea)
        theDisplayArea->initRightDisplay();
    // Before the client starts: a solver piped in still has its online run afterwards.
    if (_hasStartFile && theClient && theClient->loadCmd()
        && !theClient->loadCmd()->openAndHandOver(_startFile.c_str()))
        printf("Cannot open %s.\n", _startFile.c_str());
    if (theClient)
        theClient->applicationStarted();
}

} // namespace drel
