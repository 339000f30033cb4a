#include "CommandLine.h"

#include <cstring>

namespace drel {

namespace {

// The program's own options. A new option is a row here, a case in parseCommandLine and a line
// of the usage.
enum class Option { NoRightDisplay, Preset, Help, Version };

struct OptionSpec {
    const char* name;
    Option option;
    bool takesValue;
};

const OptionSpec options[] = {
    {"-noRightDisplay", Option::NoRightDisplay, false},
    {"-preset", Option::Preset, true},
    {"-help", Option::Help, false},
    {"-version", Option::Version, false},
};

const OptionSpec* findOption(const char* arg)
{
    for (const OptionSpec& spec : options)
        if (std::strcmp(arg, spec.name) == 0)
            return &spec;
    return nullptr;
}

// Options of the X toolkit that take the next argument as their value. By the time
// parseCommandLine runs the toolkit has removed them; earlyAnswer runs before.
const char* const toolkitOptionsWithValue[] = {
    "-bd", "-bordercolor", "-bg", "-background", "-bw", "-borderwidth", "-display", "-fg",
    "-foreground", "-fn", "-font", "-geometry", "-name", "-selectionTimeout", "-title",
    "-xnllanguage", "-xrm",
};

bool takesToolkitValue(const char* arg)
{
    for (const char* name : toolkitOptionsWithValue)
        if (std::strcmp(arg, name) == 0)
            return true;
    return false;
}

} // namespace

CommandLine parseCommandLine(int argc, const char* const* argv)
{
    CommandLine result;
    bool options = true;
    int files = 0;
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        const char* arg = argv[i];
        if (options && std::strcmp(arg, "--") == 0) {
            options = false;
            continue;
        }
        if (!options || arg[0] != '-') {
            if (++files == 1) {
                result.hasFile = true;
                result.file = arg;
            } else if (result.error.empty()) {
                result.error = "more than one file given";
            }
            continue;
        }
        const OptionSpec* spec = findOption(arg);
        if (!spec) {
            if (result.error.empty())
                result.error = std::string("unknown option ") + arg;
            continue;
        }
        const char* value = nullptr;
        if (spec->takesValue) {
            if (i + 1 >= argc || !argv[i + 1]) {
                if (result.error.empty())
                    result.error = std::string(arg) + " needs a value";
                continue;
            }
            value = argv[++i];
        }
        switch (spec->option) {
        case Option::NoRightDisplay:
            break;  // the display area reads it itself
        case Option::Preset:
            result.preset = value;
            if (result.preset.empty() && result.error.empty())
                result.error = "-preset needs a name";
            break;
        case Option::Help:
            result.help = true;
            break;
        case Option::Version:
            result.version = true;
            break;
        }
    }
    result.valid = result.error.empty();
    if (!result.valid) {
        result.hasFile = false;
        result.file.clear();
    }
    return result;
}

const char* commandLineUsage()
{
    return "usage: corvane [X toolkit options] [options] [file]\n"
           "  file              a tree file (also gzip-compressed) to load at start-up\n"
           "  -preset NAME      take the resources of resources/presets/NAME/\n"
           "  -noRightDisplay   no information panel at the right of the window\n"
           "  -help             print this text and exit\n"
           "  -version          print the version and exit\n"
           "  --                end of the options: a file name may start with \"-\"\n"
           "X toolkit options include -display, -geometry, -xrm, -name, -title, -fg, -bg, -fn.\n"
           "The resource directory, unless -xrm \"*ResourceDirectoryPath.labelString: DIR/\" names\n"
           "it, is the first of $CORVANE_RESOURCES, <prefix>/share/corvane/resources/ beside\n"
           "<prefix>/bin/corvane, the source tree's resources/ for a program run from its build\n"
           "directory, and ./GRAPHResource/.\n"
           "A solver's output piped into standard input is shown as it runs.\n";
}

const char* earlyAnswer(int argc, const char* const* argv, std::string& text)
{
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--") == 0)
            break;
        if (takesToolkitValue(arg) || (findOption(arg) && findOption(arg)->takesValue)) {
            ++i;
            continue;
        }
        if (std::strcmp(arg, "-help") == 0) {
            text = commandLineUsage();
            return text.c_str();
        }
        if (std::strcmp(arg, "-version") == 0) {
            text = std::string("corvane ") + programVersion() + "\n";
            return text.c_str();
        }
    }
    return nullptr;
}

const char* programVersion()
{
    return CORVANE_VERSION;
}

} // namespace drel
