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

}  // namespace
