// What is left of the command line after the toolkit's options: one file and the program's own
// options; -help and -version, which are answered before the toolkit opens a display; and the
// batch runs' options, which the program reads before any toolkit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/core/CommandLine.h"

namespace {

// Builds the argument vector as main would receive it: the program name, the given arguments, then
// a null pointer. The vector holds one entry more than argc counts, so callers pass size() - 1:
// for {"run.tree"} it has 3 entries and argc is 2. The strings are not copied, so they must
// outlive the result; the tables pass string literals.
std::vector<const char*> argvOf(const std::vector<const char*>& args)
{
    std::vector<const char*> argv{"corvane"};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back(nullptr);
    return argv;
}

// Puts brackets round each argument for the failure messages, so that an empty argument still
// shows, as " []", and "*a: b" reads as one argument.
std::string shown(const std::vector<const char*>& args)
{
    std::string text;
    for (const char* a : args)
        text += std::string(" [") + a + "]";
    return text;
}

TEST(CommandLineParse, CasesTable)
{
    // A null file and an empty one are different expectations: {""} must give hasFile true with an
    // empty name, while {} must give hasFile false.
    struct Case {
        std::vector<const char*> args;  // after the program name
        bool valid;
        const char* file;  // null: none
        const char* preset;
        bool help;
        bool version;
    } cases[] = {
        {{}, true, nullptr, "", false, false},
        {{"run.tree"}, true, "run.tree", "", false, false},
        {{"-noRightDisplay", "run.tree"}, true, "run.tree", "", false, false},
        {{"run.tree", "-noRightDisplay"}, true, "run.tree", "", false, false},
        {{"-noRightDisplay"}, true, nullptr, "", false, false},
        {{"a.tree", "b.tree"}, false, nullptr, "", false, false},
        {{"-bogus"}, false, nullptr, "", false, false},
        {{"-"}, false, nullptr, "", false, false},
        {{"-norightdisplay"}, false, nullptr, "", false, false},  // options are spelt exactly
        {{"--", "-dash.tree"}, true, "-dash.tree", "", false, false},
        {{"--", "-noRightDisplay"}, true, "-noRightDisplay", "", false, false},
        {{"--", "a", "b"}, false, nullptr, "", false, false},
        {{""}, true, "", "", false, false},  // an empty name is a file that will not open, not "no file"
        {{"-preset", "scip", "run.tree"}, true, "run.tree", "scip", false, false},
        {{"run.tree", "-preset", "basic"}, true, "run.tree", "basic", false, false},
        {{"-preset", "a", "-preset", "b"}, true, nullptr, "b", false, false},  // the last one counts
        {{"-preset", "-noRightDisplay"}, true, nullptr, "-noRightDisplay", false, false},
        {{"-preset"}, false, nullptr, "", false, false},
        {{"-preset", ""}, false, nullptr, "", false, false},
        {{"--", "-preset", "scip"}, false, nullptr, "", false, false},
        {{"-help"}, true, nullptr, "", true, false},
        {{"-version", "run.tree"}, true, "run.tree", "", false, true},
        {{"-help", "-bogus"}, false, nullptr, "", true, false},
        {{"-h"}, false, nullptr, "", false, false},
    };
    for (const Case& c : cases) {
        const std::vector<const char*> argv = argvOf(c.args);
        // The terminating null is left out of argc, so "-preset" as the last argument must be
        // found to lack its value by the count.
        const drel::CommandLine line =
            drel::parseCommandLine(static_cast<int>(argv.size()) - 1, argv.data());
        EXPECT_EQ(line.valid, c.valid) << shown(c.args);
        // The message and the verdict go together: a rejected line must carry an error text and an
        // accepted one must not.
        EXPECT_EQ(line.error.empty(), c.valid) << shown(c.args);
        EXPECT_EQ(line.hasFile, c.file != nullptr) << shown(c.args);
        // A rejected line must not keep a file name either: for "a.tree b.tree" the file is
        // expected to be empty, not "a.tree".
        EXPECT_EQ(line.file, c.file ? c.file : "") << shown(c.args);
        // What the preset holds after a rejected line is left open here, so it is compared for
        // valid rows alone.
        if (c.valid) {
            EXPECT_EQ(line.preset, c.preset) << shown(c.args);
        }
        // Help is compared for rejected lines too: "-help -bogus" is invalid, yet the request for
        // help must survive the error.
        EXPECT_EQ(line.help, c.help) << shown(c.args);
        EXPECT_EQ(line.version, c.version) << shown(c.args);
    }
}

TEST(CommandLineParse, HelpAndVersionBeforeTheToolkit)
{
    // The expected text is put together from programVersion(), so a new version number does not
    // break the test.
    const std::string version = std::string("corvane ") + drel::programVersion() + "\n";
    const std::string usage = drel::commandLineUsage();
    // The rows depend on knowing which options take a value. In "-display :5 run.tree -version"
    // the scan must step over ":5" and the file and still answer, whereas in "-xrm -help" the
    // second word belongs to -xrm and nothing is answered.
    struct Case {
        std::vector<const char*> args;
        std::string answer;  // empty: none
    } cases[] = {
        {{"-help"}, usage},
        {{"-version"}, version},
        {{"-display", ":5", "run.tree", "-version"}, version},
        {{"-version", "-help"}, version},  // the first one asked
        {{"-xrm", "-help"}, ""},           // the value of a toolkit option
        {{"-title", "-version", "run.tree"}, ""},
        {{"-preset", "-help"}, ""},        // the value of an option of the program
        {{"--", "-help"}, ""},             // a file
        {{"run.tree"}, ""},
    };
    for (const Case& c : cases) {
        const std::vector<const char*> argv = argvOf(c.args);
        // Declared outside the call and alive until the comparison is done, so an answer that
        // points into it is still valid when it is read.
        std::string text;
        const char* answer = drel::earlyAnswer(static_cast<int>(argv.size()) - 1, argv.data(), text);
        // No answer is a null pointer, which std::string must not be built from; it is turned into
        // the empty string that the table uses for "none".
        EXPECT_EQ(answer ? std::string(answer) : std::string(), c.answer) << shown(c.args);
    }
    // Every option of the program is in the usage.
    for (const char* option : {"-preset NAME", "-noRightDisplay", "-help", "-version", "--"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// The batch export's options: the output, the sheet, and the "-xrm" specifications the toolkit
// is not there to take.
TEST(CommandLineParse, ExportCasesTable)
{
    // The last two fields have defaults, so rows without -collapse can stop after the number of
    // specifications.
    struct Case {
        std::vector<const char*> args;
        bool valid;
        bool exportRequested;
        const char* out;
        // The paper's index, not its name: "A2" gives 0, "A3" gives 1 and "a6", in small letters,
        // gives 4. Without -paper it is 2. An unknown name or a missing value gives -1 and makes
        // the line invalid.
        int paper;
        bool landscape, frame;
        // How many "-xrm" values were collected; two of them before -export must both be kept.
        int specs;
        // The value as it was typed, kept even when it is rejected: "2x" stays "2x".
        const char* collapse = "";
        // The number in collapse when it is a valid depth, otherwise -1. "12" gives 12 and "0"
        // gives 0, while "finished" is accepted with -1, and "-1", "2x" and a number with too many
        // digits are rejected with -1.
        int depth = -1;
    } cases[] = {
        {{"-export", "t.pdf", "run.tree"}, true, true, "t.pdf", 2, false, false, 0},
        {{"run.tree", "-export", "t.svg", "-paper", "A3", "-landscape", "-frame"}, true, true, "t.svg", 1, true, true, 0},
        {{"-paper", "a6", "-export", "t.png", "run.tree"}, true, true, "t.png", 4, false, false, 0},
        {{"-paper", "A2", "-export", "t.png", "run.tree"}, true, true, "t.png", 0, false, false, 0},
        {{"-xrm", "*a: b", "-xrm", "*c: d", "-export", "t.ps", "run.tree"}, true, true, "t.ps", 2, false, false, 2},
        {{"-export", "t.pdf"}, false, true, "t.pdf", 2, false, false, 0},          // no file
        {{"-export"}, false, true, "", 2, false, false, 0},                      // no output
        {{"-export", "", "run.tree"}, false, true, "", 2, false, false, 0},
        {{"-export", "a.pdf", "-export", "b.pdf", "run.tree"}, false, true, "a.pdf", 2, false, false, 0},
        {{"-export", "t.pdf", "-paper", "A7", "run.tree"}, false, true, "t.pdf", -1, false, false, 0},
        {{"-export", "t.pdf", "-paper", "Letter", "run.tree"}, false, true, "t.pdf", -1, false, false, 0},
        {{"-export", "t.pdf", "run.tree", "-paper"}, false, true, "t.pdf", -1, false, false, 0},
        {{"-landscape", "run.tree"}, false, false, "", 2, true, false, 0},       // sheet without export
        {{"-frame"}, false, false, "", 2, false, true, 0},
        {{"-xrm", "*a: b", "run.tree"}, false, false, "", 2, false, false, 1},
        {{"--", "-export", "t.pdf"}, false, false, "", 2, false, false, 0},      // two files
        {{"-export", "t.ps", "-collapse", "finished", "run.tree"}, true, true, "t.ps", 2, false, false, 0, "finished"},
        {{"-collapse", "0", "-export", "t.ps", "run.tree"}, true, true, "t.ps", 2, false, false, 0, "0", 0},
        {{"-export", "t.ps", "-collapse", "12", "run.tree"}, true, true, "t.ps", 2, false, false, 0, "12", 12},
        {{"-export", "t.ps", "-collapse", "Finished", "run.tree"}, false, true, "t.ps", 2, false, false, 0, "Finished"},
        {{"-export", "t.ps", "-collapse", "-1", "run.tree"}, false, true, "t.ps", 2, false, false, 0, "-1"},
        {{"-export", "t.ps", "-collapse", "2x", "run.tree"}, false, true, "t.ps", 2, false, false, 0, "2x"},
        {{"-export", "t.ps", "-collapse", "", "run.tree"}, false, true, "t.ps", 2, false, false, 0, ""},
        {{"-export", "t.ps", "-collapse", "99999999999", "run.tree"}, false, true, "t.ps", 2, false, false, 0, "99999999999"},
        {{"-export", "t.ps", "run.tree", "-collapse"}, false, true, "t.ps", 2, false, false, 0},
        {{"-collapse", "finished", "run.tree"}, false, false, "", 2, false, false, 0, "finished"},  // without export
        {{"-progress", "p.csv", "-collapse", "2", "run.tree"}, false, false, "", 2, false, false, 0, "2", 2},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"corvane"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        argv.push_back(nullptr);
        const drel::CommandLine line =
            drel::parseCommandLine(static_cast<int>(argv.size()) - 1, argv.data());
        // This local string hides the helper function of the same name for the rest of the loop
        // body.
        std::string shown;
        for (const char* a : c.args)
            shown += std::string(" [") + a + "]";
        EXPECT_EQ(line.valid, c.valid) << shown;
        EXPECT_EQ(line.exportRequested, c.exportRequested) << shown;
        // Compared for rejected lines as well: with two -export options the first output, "a.pdf",
        // is the one that stays.
        EXPECT_EQ(line.exportPath, c.out) << shown;
        EXPECT_EQ(line.paper, c.paper) << shown;
        EXPECT_EQ(line.landscape, c.landscape) << shown;
        EXPECT_EQ(line.frame, c.frame) << shown;
        EXPECT_EQ(static_cast<int>(line.resourceSpecs.size()), c.specs) << shown;
        EXPECT_EQ(line.collapse, c.collapse) << shown;
        EXPECT_EQ(line.collapseDepth, c.depth) << shown;
        // Rows with an empty collapse are passed over. The others must count as a batch run even
        // when the line is wrong, as in "-collapse finished run.tree" without -export.
        if (*c.collapse) {
            EXPECT_TRUE(line.batch()) << shown << ": told without waiting for a display";
        }
        // Each valid row of this table names run.tree, so the file needs no column of its own.
        if (c.valid) {
            EXPECT_EQ(line.file, "run.tree") << shown;
        }
    }
}

// "-preset NAME" and "-progress OUT" take the next argument whatever it looks like; the batch
// run needs its file, and the program decides on it before the toolkit sees the arguments, even
// when the line is wrong.
TEST(CommandLineParse, PresetAndProgress)
{
    // Validity and batch are separate expectations: "-progress" alone is invalid and names no
    // output, but is still a batch run. After "--" the same word is a file name, so "-- -progress
    // x" is two files and no batch run.
    struct Case {
        std::vector<const char*> args;
        bool valid;
        const char* file;
        const char* preset;
        const char* progress;  // the output named; null: none
        bool batch;            // a run without a display
    } cases[] = {
        {{"-preset", "scip", "run.tree"}, true, "run.tree", "scip", nullptr, false},
        {{"-preset", "scip", "-progress", "out.csv", "run.tree"}, true, "run.tree", "scip", "out.csv", true},
        {{"-progress", "-", "run.tree"}, true, "run.tree", "", "-", true},
        {{"run.tree", "-progress", "chart.svg"}, true, "run.tree", "", "chart.svg", true},
        {{"-progress", "out.csv"}, false, nullptr, "", "out.csv", true},
        {{"-progress"}, false, nullptr, "", nullptr, true},
        {{"-preset"}, false, nullptr, "", nullptr, false},
        {{"-progress", "a.csv", "a.tree", "b.tree"}, false, nullptr, "", "a.csv", true},
        {{"--", "-progress", "x"}, false, nullptr, "", nullptr, false},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"corvane"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        argv.push_back(nullptr);
        // The null at the end is not an argument and is taken off the count.
        const int argc = static_cast<int>(argv.size()) - 1;
        const drel::CommandLine line = drel::parseCommandLine(argc, argv.data());
        std::string shown;
        for (const char* a : c.args)
            shown += std::string(" [") + a + "]";
        EXPECT_EQ(line.valid, c.valid) << shown;
        // With null in the table the file must be empty, also after two names were given.
        EXPECT_EQ(line.file, c.file ? c.file : "") << shown;
        if (c.valid) {
            EXPECT_EQ(line.preset, c.preset) << shown;
        }
        EXPECT_EQ(line.progressOut, c.progress ? c.progress : "") << shown;
        // Compared for rejected rows too, since the choice between a batch run and a window cannot
        // wait for a correct line.
        EXPECT_EQ(line.batch(), c.batch) << shown;
    }
}

}  // namespace
