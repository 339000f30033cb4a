// What is left of the command line after the toolkit's options: one file and "-noRightDisplay";
// and the batch export's options, which the program reads before any toolkit.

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

// The batch export's options: the output, the sheet, and the "-xrm" specifications the toolkit
// is not there to take.
TEST(CommandLineParse, ExportCasesTable)
{
    struct Case {
        std::vector<const char*> args;
        bool valid;
        bool exportRequested;
        const char* out;
        int paper;
        bool landscape, frame;
        int specs;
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
        EXPECT_EQ(line.exportRequested, c.exportRequested) << shown;
        EXPECT_EQ(line.exportPath, c.out) << shown;
        EXPECT_EQ(line.paper, c.paper) << shown;
        EXPECT_EQ(line.landscape, c.landscape) << shown;
        EXPECT_EQ(line.frame, c.frame) << shown;
        EXPECT_EQ(static_cast<int>(line.resourceSpecs.size()), c.specs) << shown;
        if (c.valid)
            EXPECT_EQ(line.file, "run.tree") << shown;
    }
}

}  // namespace
