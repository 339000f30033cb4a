/*
 * Splits the arguments into options, their values and one file name, then checks which of them may
 * stand together. earlyAnswer scans the raw line for -help and -version, while parseCommandLine
 * builds the full CommandLine from what the toolkit leaves. Both use the one option table to tell
 * which options own the argument after them. Errors do not stop the parse: the first message is
 * kept and decides at the end whether the result is valid.
 */
#include "CommandLine.h"

#include <cstdlib>
#include <cstring>

namespace drel {

namespace {

// The program's own options. A new option is a row here, a case in parseCommandLine and a line
// of the usage.
enum class Option {
    NoRightDisplay, Preset, Help, Version, Export, Paper, Landscape, Frame, Xrm, Progress,
    Collapse
};

// takesValue serves both scans: it makes parseCommandLine consume the next argument and
// earlyAnswer step over it.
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
    {"-export", Option::Export, true},
    {"-paper", Option::Paper, true},
    {"-landscape", Option::Landscape, false},
    {"-frame", Option::Frame, false},
    // Taken by the toolkit in a window; a batch run reads it itself.
    {"-xrm", Option::Xrm, true},
    {"-progress", Option::Progress, true},
    {"-collapse", Option::Collapse, true},
};

// Names are compared whole, so an abbreviation such as "-exp" is unknown. The pointer leads into
// the static table and stays valid; null means no such option.
const OptionSpec* findOption(const char* arg)
{
    for (const OptionSpec& entry : options)
        if (std::strcmp(arg, entry.name) == 0)
            return &entry;
    return nullptr;
}

// Options of the X toolkit that take the next argument as their value. By the time
// parseCommandLine runs the toolkit has removed them; earlyAnswer runs before.
const char* const toolkitOptionsWithValue[] = {
    "-bd", "-bordercolor", "-bg", "-background", "-bw", "-borderwidth", "-display", "-fg",
    "-foreground", "-fn", "-font", "-geometry", "-name", "-selectionTimeout", "-title",
    "-xnllanguage", "-xrm",
};

// "A2".."A6" (either case) as 0..4; -1 for anything else.
int paperIndex(const char* name)
{
    // The length is tested first, so that name[1] is only read from a two-character string and
    // "A10" is refused.
    if (std::strlen(name) != 2 || (name[0] != 'A' && name[0] != 'a') || name[1] < '2'
        || name[1] > '6')
        return -1;
    // "A4" gives '4' - '2' = 2, which is also the default of CommandLine::paper.
    return name[1] - '2';
}

// A depth of -collapse: digits only, not beyond a tree's reach; -1 for anything else.
int depthValue(const char* text)
{
    const std::size_t length = std::strlen(text);
    // Nine digits at most keep the number within a 32-bit int (999999999), so atoi cannot
    // overflow. The digit test also refuses signs and blanks: "-1" and " 3" both give -1.
    if (length == 0 || length > 9 || std::strspn(text, "0123456789") != length)
        return -1;
    return std::atoi(text);
}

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
    // Only the first message is kept, as later ones may just follow from it. The loop goes on
    // after a failure, so a later -export is still recorded and batch() tells that no display is
    // wanted.
    auto fail = [&result](const std::string& why) {
        if (result.error.empty())
            result.error = why;
    };
    bool options = true;
    int files = 0;
    // Starts behind the program name and also ends at a null argv or a null entry, whatever argc
    // says.
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        const char* arg = argv[i];
        // Only the first "--" is a separator; after it another "--" is taken as a file name.
        if (options && std::strcmp(arg, "--") == 0) {
            options = false;
            continue;
        }
        // A lone "-" starts with a dash too, so before "--" it ends up as an unknown option, not
        // as a file.
        if (!options || arg[0] != '-') {
            if (++files == 1) {
                result.hasFile = true;
                result.file = arg;
            } else {
                fail("more than one file given");
            }
            continue;
        }
        const OptionSpec* entry = findOption(arg);
        if (!entry) {
            fail(std::string("unknown option ") + arg);
            continue;
        }
        const char* value = nullptr;
        if (entry->takesValue) {
            if (i + 1 >= argc || !argv[i + 1]) {
                fail(std::string(arg) + " needs a value");
                // Still a batch run, which must not wait for a display to say so.
                if (entry->option == Option::Export)
                    result.exportRequested = true;
                else if (entry->option == Option::Progress)
                    result.hasProgress = true;
                else if (entry->option == Option::Paper)
                    result.paper = -1, result.sheetOptions = true;
                else if (entry->option == Option::Collapse)
                    result.collapseGiven = true;
                continue;
            }
            // The next argument is the value even when it looks like an option: "-export -frame"
            // writes to a file called "-frame". Advancing i keeps the loop from reading it again.
            value = argv[++i];
        }
        switch (entry->option) {
        case Option::NoRightDisplay:
            break;  // the display area reads it itself
        case Option::Preset:
            // A repeated -preset replaces the earlier one, unlike -export and -progress, which
            // refuse a second use.
            result.preset = value;
            if (result.preset.empty())
                fail("-preset needs a name");
            break;
        case Option::Help:
            result.help = true;
            break;
        case Option::Version:
            result.version = true;
            break;
        case Option::Export:
            // exportRequested doubles as the mark of an earlier -export, so it has to be tested
            // before it is set below. The first path stays when a second one is refused.
            if (!*value || result.exportRequested)
                fail("-export needs one output file");
            else
                result.exportPath = value;
            result.exportRequested = true;
            break;
        case Option::Paper:
            // A refused format leaves -1 here, outside the range 0..4, but always together with an
            // error, so check valid before using paper.
            result.paper = paperIndex(value);
            if (result.paper < 0)
                fail(std::string("no paper format ") + value + " (A2 to A6)");
            result.sheetOptions = true;
            break;
        case Option::Landscape:
            result.landscape = result.sheetOptions = true;
            break;
        case Option::Frame:
            result.frame = result.sheetOptions = true;
            break;
        case Option::Xrm:
            // Every -xrm is kept, in the order given.
            result.resourceSpecs.push_back(value);
            break;
        case Option::Progress:
            if (!*value || result.hasProgress)
                fail("-progress needs one output file");
            else
                result.progressOut = value;
            result.hasProgress = true;
            break;
        case Option::Collapse:
            result.collapseGiven = true;
            result.collapse = value;
            // "finished" is no number and gives -1 as well, so the word is tested along with the
            // depth: "3" gives 3, "finished" passes with -1, "abc" fails.
            result.collapseDepth = depthValue(value);
            if (result.collapse != "finished" && result.collapseDepth < 0)
                fail(std::string("-collapse takes finished or a depth (0 or more), not \"")
                     + value + "\"");
            break;
        }
    }
    // The sheet and the resource specifications mean something here only for a run without a
    // window, which needs a file.
    if ((result.sheetOptions || !result.resourceSpecs.empty()) && !result.exportRequested
        && !result.hasProgress)
        fail("-paper, -landscape and -frame go with -export");
    if (result.sheetOptions && result.hasProgress)
        fail("-paper, -landscape and -frame go with -export, not -progress");
    if (result.exportRequested && result.hasProgress)
        fail("-export and -progress cannot be given together");
    // A -collapse beside -progress is refused here too, since only an export draws a picture.
    if (result.collapseGiven && !result.exportRequested && result.error.empty())
        fail("-collapse goes with -export");
    if ((result.exportRequested || result.hasProgress) && !result.hasFile && result.error.empty())
        fail("the file to read is missing");
    result.valid = result.error.empty();
    // A refused line names no file, so a caller that looks at hasFile alone loads nothing. The
    // batch flags stay set.
    if (!result.valid) {
        result.hasFile = false;
        result.file.clear();
    }
    return result;
}

const char* commandLineUsage()
{
    return "usage: corvane [X toolkit options] [options] [file]\n"
           "       corvane [-preset NAME] [-xrm RESOURCE] -export OUT [-paper A2..A6] [-landscape]\n"
           "               [-frame] [-collapse finished|DEPTH] file\n"
           "       corvane [-preset NAME] [-xrm RESOURCE] -progress OUT file\n"
           "  file              a tree file (also gzip-compressed) to load at start-up\n"
           "  -preset NAME      take the resources of resources/presets/NAME/\n"
           "  -noRightDisplay   no information panel at the right of the window\n"
           "  -help             print this text and exit\n"
           "  -version          print the version and exit\n"
           "  -export OUT       write the picture of the whole tree of file into OUT (.ps, .pdf,\n"
           "                    .svg or .png) without a display, and exit\n"
           "  -paper A2..A6     the sheet of -export (A4 when not given)\n"
           "  -landscape        a landscape sheet for -export\n"
           "  -frame            a frame around the picture of -export\n"
           "  -collapse WHAT    fold subtrees in the picture of -export: finished (those without\n"
           "                    an open node, by OpenColors) or DEPTH (every node at that depth)\n"
           "  -progress OUT     write the search progress of a time-stamped file into OUT (CSV,\n"
           "                    or a chart by the extension .png, .svg or .pdf) without a\n"
           "                    display, and exit\n"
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
        // Values are passed over so that "-title -help" sets a title and does not print the usage.
        // An option at the end of the line without its value just ends the loop.
        if (takesToolkitValue(arg) || (findOption(arg) && findOption(arg)->takesValue)) {
            ++i;
            continue;
        }
        if (std::strcmp(arg, "-help") == 0) {
            text = commandLineUsage();
            // The result points into the caller's text and is valid only while that string lives
            // unchanged.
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
    // The macro has to come from the build as a string; without it this does not compile.
    return CORVANE_VERSION;
}

} // namespace drel
