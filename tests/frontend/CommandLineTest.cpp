// What is left of the command line after the toolkit's options: one file and "-noRightDisplay".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

namespace {

TEST(CommandLineParse, CasesTable)
{
    struct Case {
        std::vector<const char*> args;  // after the program name
        bool valid;
        const char* file;  // null: none
    } cases[] = {
        {{}, true, nullptr},
        {{"run.tree"}, true, "run.tree"},
        {{"-noRightDisplay", "run.tree"}, true, "run.tree"},
        {{"run.tree", "-noRightDisplay"}, true, "run.tree"},
        {{"-noRightDisplay"}, true, nullptr},
        {{"a.tree", "b.tree"}, false, nullptr},
        {{"-bogus"}, false, nullptr},
        {{"-"}, false, nullptr},
        {{"-norightdisplay"}, false, nullptr},  // the one option is spelt exactly
        {{"--", "-dash.tree"}, true, "-dash.tree"},
        {{"--", "-noRightDisplay"}, true, "-noRightDisplay"},
        {{"--", "a", "b"}, false, nullptr},
        {{""}, true, ""},  // an empty name is a file that will not open, not "no file"
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"corvane"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        argv.push_back(nullptr);
        const drel::CommandLine line =
            drel::parseCommandLine(static_cast<int>(argv.size()) - 1, argv.data());
        std::string shown;
        for (const char* a : c.args)
            shown += std::string(" [") + a + "]";
        EXPECT_EQ(line.valid, c.valid) << shown;
        EXPECT_EQ(line.hasFile, c.file != nullptr) << shown;
        EXPECT_EQ(line.file, c.file ? c.file : "") << shown;
    }
}

// "-preset NAME" and "-progress OUT" take the next argument whatever it looks like; the batch
// run needs its file, and the program decides on it before the toolkit sees the arguments.
TEST(CommandLineParse, PresetAndProgress)
{
    struct Case {
        std::vector<const char*> args;
        bool valid;
        const char* file;
        const char* preset;
        const char* progress;  // null: not asked for
        bool batch;            // wantsProgressBatch
    } cases[] = {
        {{"-preset", "scip", "run.tree"}, true, "run.tree", "scip", nullptr, false},
        {{"-preset", "scip", "-progress", "out.csv", "run.tree"}, true, "run.tree", "scip", "out.csv", true},
        {{"-progress", "-", "run.tree"}, true, "run.tree", "", "-", true},
        {{"run.tree", "-progress", "chart.svg"}, true, "run.tree", "", "chart.svg", true},
        {{"-progress", "out.csv"}, false, nullptr, "", nullptr, true},
        {{"-progress"}, false, nullptr, "", nullptr, true},
        {{"-preset"}, false, nullptr, "", nullptr, false},
        {{"-progress", "a.csv", "a.tree", "b.tree"}, false, nullptr, "", nullptr, true},
        {{"--", "-progress", "x"}, false, nullptr, "", nullptr, false},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"corvane"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        argv.push_back(nullptr);
        const int argc = static_cast<int>(argv.size()) - 1;
        const drel::CommandLine line = drel::parseCommandLine(argc, argv.data());
        std::string shown;
        for (const char* a : c.args)
            shown += std::string(" [") + a + "]";
        EXPECT_EQ(line.valid, c.valid) << shown;
        EXPECT_EQ(line.file, c.file ? c.file : "") << shown;
        if (c.valid) {
            EXPECT_EQ(line.preset, c.preset) << shown;
        }
        EXPECT_EQ(line.hasProgress, c.progress != nullptr) << shown;
        EXPECT_EQ(line.progressOut, c.progress ? c.progress : "") << shown;
        EXPECT_EQ(drel::wantsProgressBatch(argc, argv.data()), c.batch) << shown;
    }
}

}  // namespace
