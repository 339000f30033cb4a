#include "DrelApplication.h"

#include "ClientInterface.h"
#include "CommandLine.h"
#include "DisplayArea.h"
#include "LoadCmd.h"
#include "ResourceFile.h"
#include "ResourceSearch.h"
#include "TextOutput.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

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
        std::fprintf(stderr, "corvane: %s\n", line.error.c_str());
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
    const std::string base = ResourceFile::baseDirectory();
    if (isPresetName(name) && isDirectory(base + "presets/" + name)) {
        ResourceFile::choosePreset(name.c_str());
        return;
    }
    std::fprintf(stderr, "corvane: no preset \"%s\" in %spresets/\n", name.c_str(), base.c_str());
    const std::vector<std::string> known = presetNames(base);
    std::fputs(known.empty() ? "There are no presets there.\n" : "Known presets:", stderr);
    for (const std::string& preset : known)
        std::fprintf(stderr, " %s", preset.c_str());
    if (!known.empty())
        std::fputs("\n", stderr);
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
