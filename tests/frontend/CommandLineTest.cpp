// What is left of the command line after the toolkit's options: one file and the program's own
// options; and -help and -version, which are answered before the toolkit opens a display.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

namespace {

std::vector<const char*> argvOf(const std::vector<const char*>& args)
{
    std::vector<const char*> argv{"corvane"};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back(nullptr);
    return argv;
}

std::string shown(const std::vector<const char*>& args)
{
    std::string text;
    for (const char* a : args)
        text += std::string(" [") + a + "]";
    return text;
}

TEST(CommandLineParse, CasesTable)
{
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
        const drel::CommandLine line =
            drel::parseCommandLine(static_cast<int>(argv.size()) - 1, argv.data());
        EXPECT_EQ(line.valid, c.valid) << shown(c.args);
        EXPECT_EQ(line.error.empty(), c.valid) << shown(c.args);
        EXPECT_EQ(line.hasFile, c.file != nullptr) << shown(c.args);
        EXPECT_EQ(line.file, c.file ? c.file : "") << shown(c.args);
        if (c.valid) {
            EXPECT_EQ(line.preset, c.preset) << shown(c.args);
        }
        EXPECT_EQ(line.help, c.help) << shown(c.args);
        EXPECT_EQ(line.version, c.version) << shown(c.args);
    }
}

TEST(CommandLineParse, HelpAndVersionBeforeTheToolkit)
{
    const std::string version = std::string("corvane ") + drel::programVersion() + "\n";
    const std::string usage = drel::commandLineUsage();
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
        std::string text;
        const char* answer = drel::earlyAnswer(static_cast<int>(argv.size()) - 1, argv.data(), text);
        EXPECT_EQ(answer ? std::string(answer) : std::string(), c.answer) << shown(c.args);
    }
    // Every option of the program is in the usage.
    for (const char* option : {"-preset NAME", "-noRightDisplay", "-help", "-version", "--"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
