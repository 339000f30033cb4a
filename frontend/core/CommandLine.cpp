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
    if (!result.valid) {
        result.hasFile = false;
        result.file.clear();
    }
    return result;
}

const char* commandLineUsage()
{
    return "usage: corvane [X toolkit options] [-noRightDisplay] [file]\n";
}

} // namespace drel
