#ifndef DREL_COMMANDLINE_H
#define DREL_COMMANDLINE_H

#include <string>

namespace drel {

// What is left of the command line once the toolkit has taken its own options: at most one
// file to load at start-up and "-noRightDisplay", in any order. "--" ends the options, so that
// a file whose name starts with "-" can be named too.
struct CommandLine {
    bool valid = true;
    bool hasFile = false;
    std::string file;
    // "-preset NAME": a resource directory of resources/presets.
    std::string preset;
    // "-progress OUT": write the file's search progress to OUT and exit, without a display.
    bool hasProgress = false;
    std::string progressOut;
};

// True when the arguments ask for "-progress": the program then starts no toolkit.
bool wantsProgressBatch(int argc, const char* const* argv);

// argv[0] is the program; argc counts it.
CommandLine parseCommandLine(int argc, const char* const* argv);

// One line for standard error, ending with a line feed.
const char* commandLineUsage();

} // namespace drel

#endif
