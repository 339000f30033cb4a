#include "CommandLine.h"

#include <cstring>

namespace drel {

namespace {

// "A2".."A6" (either case) as 0..4; -1 for anything else.
int paperIndex(const char* name)
{
    if (std::strlen(name) != 2 || (name[0] != 'A' && name[0] != 'a') || name[1] < '2'
        || name[1] > '6')
        return -1;
    return name[1] - '2';
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv)
{
    CommandLine result;
    bool options = true;
    bool& sheetOptions = result.sheetOptions;
    int files = 0;
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        const char* arg = argv[i];
        // The value of an option that takes one; null when it is missing.
        auto value = [&]() -> const char* { return i + 1 < argc && argv[i + 1] ? argv[++i] : nullptr; };
        if (options && std::strcmp(arg, "--") == 0) {
            options = false;
        } else if (options && std::strcmp(arg, "-noRightDisplay") == 0) {
        } else if (options && std::strcmp(arg, "-export") == 0) {
            const char* out = value();
            if (!out || !*out || result.exportRequested)
                result.valid = false;
            else
                result.exportPath = out;
            result.exportRequested = true;
        } else if (options && std::strcmp(arg, "-paper") == 0) {
            const char* name = value();
            result.paper = name ? paperIndex(name) : -1;
            if (result.paper < 0)
                result.valid = false;
            sheetOptions = true;
        } else if (options && std::strcmp(arg, "-landscape") == 0) {
            result.landscape = sheetOptions = true;
        } else if (options && std::strcmp(arg, "-frame") == 0) {
            result.frame = sheetOptions = true;
        } else if (options && std::strcmp(arg, "-xrm") == 0) {
            const char* spec = value();
            if (spec)
                result.resourceSpecs.push_back(spec);
            else
                result.valid = false;
        } else if (options && arg[0] == '-') {
            result.valid = false;
        } else if (++files == 1) {
            result.hasFile = true;
            result.file = arg;
        } else {
            result.valid = false;
        }
    }
    // The sheet means something only for a picture written without a window, which needs a file.
    if ((sheetOptions || !result.resourceSpecs.empty()) && !result.exportRequested)
        result.valid = false;
    if (result.exportRequested && !result.hasFile)
        result.valid = false;
    if (!result.valid) {
        result.hasFile = false;
        result.file.clear();
    }
    return result;
}

const char* commandLineUsage()
{
    return "usage: corvane [X toolkit options] [-noRightDisplay] [file]\n"
           "       corvane -export out.{ps,pdf,svg,png} [-paper A2..A6] [-landscape] [-frame] "
           "file\n";
}

} // namespace drel
