#include "DrelApplication.h"

#include "ClientInterface.h"
#include "CommandLine.h"
#include "DisplayArea.h"
#include "LoadCmd.h"
#include "ResourceFile.h"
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
    if (!line.valid) {
        std::fputs(commandLineUsage(), stderr);
        std::exit(2);
    }
    if (!line.preset.empty()) {
        const std::string directory = ResourceFile::presetDirectory(line.preset);
        if (directory.empty()) {
            std::fprintf(stderr, "corvane: no preset called %s\n", line.preset.c_str());
            std::exit(2);
        }
        ResourceFile::setLocation("GRAPH", directory.c_str());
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
