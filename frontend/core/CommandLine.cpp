#include "CommandLine.h"

#include <cstring>

namespace drel {

CommandLine parseCommandLine(int argc, const char* const* argv)
{
    CommandLine result;
    bool options = true;
    int files = 0;
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        const char* arg = argv[i];
        if (options && std::strcmp(arg, "--") == 0) {
            options = false;
        } else if (options && (std::strcmp(arg, "-preset") == 0 || std::strcmp(arg, "-progress") == 0)) {
            if (i + 1 >= argc || !argv[i + 1]) {
                result.valid = false;
                break;
            }
            if (std::strcmp(arg, "-progress") == 0) {
                result.hasProgress = true;
                result.progressOut = argv[++i];
            } else {
                result.preset = argv[++i];
            }
        } else if (options && arg[0] == '-') {
            if (std::strcmp(arg, "-noRightDisplay") != 0)
                result.valid = false;
        } else if (++files == 1) {
            result.hasFile = true;
            result.file = arg;
        } else {
            result.valid = false;
        }
    }
    // The progress is written for a file, and only from a script: no window options.
    if (result.hasProgress && !result.hasFile)
        result.valid = false;
    if (!result.valid) {
        result.hasFile = false;
        result.file.clear();
        result.hasProgress = false;
        result.progressOut.clear();
    }
    return result;
}

bool wantsProgressBatch(int argc, const char* const* argv)
{
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        if (std::strcmp(argv[i], "-progress") == 0)
            return true;
    }
    return false;
}

const char* commandLineUsage()
{
    return "usage: corvane [X toolkit options] [-noRightDisplay] [file] | [-preset NAME] -progress OUT file\n";
}

} // namespace drel
