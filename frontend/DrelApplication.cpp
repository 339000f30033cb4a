#include "DrelApplication.h"

#include "ClientInterface.h"
#include "frontend/core/CommandLine.h"
#include "DisplayArea.h"
#include "LoadCmd.h"
#include "frontend/core/ResourceFile.h"
#include "frontend/core/TextOutput.h"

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
    // A batch run reaches here only behind toolkit options it does not take ("-display").
    if (!line.valid || line.batch()) {
        std::fprintf(stderr, "corvane: %s\n",
                     line.valid ? "-export and -progress take no toolkit options but -xrm"
                                : line.error.c_str());
        std::fputs(commandLineUsage(), stderr);
        std::exit(2);
    }
    std::string answer;
    if (line.help || line.version) {
        std::fputs(line.help ? commandLineUsage() : earlyAnswer(*argc, argv, answer), stdout);
        std::exit(0);
    }
    if (!line.preset.empty())
        choosePreset(line.preset);
    _hasStartFile = line.hasFile;
    _startFile = line.file;
}

void DrelApplication::choosePreset(const std::string& name)
{
    // Resolved here, with the X resources read, so that a name that is not there ends the
    // program before a window opens.
    const std::string complaint = ResourceFile::choosePresetByName(name);
    if (complaint.empty())
        return;
    std::fputs(complaint.c_str(), stderr);
    std::exit(2);
}

void DrelApplication::initialize(int* argc, char** argv)
{
    // Before the toolkit opens a display: both answer without one.
    std::string answer;
    if (earlyAnswer(*argc, argv, answer)) {
        std::fputs(answer.c_str(), stdout);
        std::exit(0);
    }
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
