// A file named on the command line: loaded at start-up exactly as File > Load loads it, with the
// same dispatch by its (decompressed) header. Anything but one file and the program's options
// (after the toolkit's own options) ends the program with what was wrong, the usage and status 2.

#include "TreeClientTest.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "frontend/core/CommandLine.h"
#include "tree/Corvane.h"
#include "frontend/DrelApplication.h"
#include "tree/ShowDialogCmd.h"
#include "tree/EmulationCmd.h"
#include "tests/support/GzipFiles.h"
#include "frontend/LoadCmd.h"
#include "tests/support/ProgramDriver.h"
#include "tree/RuxCmd.h"
#include "tree/StdinInterruptCmd.h"
#include "tree/TreeScalerCmd.h"
#include "tree/VisualizeAlgoCmd.h"

namespace client_test {
namespace {

// ---------------------------------------------------------------- in-process start-up

struct StartCase {
    const char* name;
    std::function<std::string(const TempDir&)> file;  // the argument, made in a scratch directory
    // Placed in front of the file in the argument list, so a row giving {"--"} starts the program
    // with "--" and then the path.
    std::vector<std::string> before;                    // arguments in front of it
    Stdin input;
    std::function<void(TreeClientTest&, const std::string& file)> check;
    // Rows that leave this out and choose Stdin::Pipe get a pipe that ends without a byte.
    std::string stream = {};  // what the pipe carries
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StartCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

// Reads the whole file in binary mode, so the bytes handed to gzip are those on disk. A file that
// can't be opened gives an empty string, not an error.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Has no newline at the end: cases that compare the whole message text add "\n\n" themselves, the
// others search for the line.
std::string loadedLine(const std::string& file)
{
    return "File " + file + " has been loaded.";
}

// Files are given as functions because the scratch directory exists only while a test body runs.
// Each check receives the same path that was passed on the command line.
const StartCase startCases[] = {
    {"CompleteTree", [](const TempDir&) { return examplePath("assignment.tree"); }, {},
     Stdin::Terminal,
     [](TreeClientTest& t, const std::string& file) {
         EXPECT_NE(t.messages().find(loadedLine(file)), std::string::npos) << t.messages();
         EXPECT_FALSE(t.client->getTree().is_empty());
         EXPECT_EQ(t.client->paintedNodes(), t.client->getTree().get_count());
         EXPECT_TRUE(TreeClientTest::active(t.client->visualizeCmd()));
         EXPECT_FALSE(TreeClientTest::active(t.client->emulationCmd()));
     }},
    {"TimeStampedFileOffersItsEmulation",
     [](const TempDir&) { return examplePath("knapsack-timed.tree"); }, {}, Stdin::Terminal,
     [](TreeClientTest& t, const std::string& file) {
         EXPECT_NE(t.messages().find(loadedLine(file)), std::string::npos);
         // A time-stamped file is held as a run to replay, so no node exists yet although the load
         // was announced.
         EXPECT_TRUE(t.client->getTree().is_empty());
         EXPECT_TRUE(TreeClientTest::active(t.client->emulationCmd()));
         EXPECT_TRUE(TreeClientTest::active(t.client->setupCmd()));
     }},
    {"OtherFileGoesToTheUserAlgorithm",
     [](const TempDir&) { return examplePath("edge-list.txt"); }, {}, Stdin::Terminal,
     [](TreeClientTest& t, const std::string&) {
         EXPECT_TRUE(t.client->getTree().is_empty());
         EXPECT_TRUE(TreeClientTest::active(t.client->userAlgorithmCmd()));
         EXPECT_FALSE(TreeClientTest::active(t.client->emulationCmd()));
     }},
    {"CorruptTree", [](const TempDir&) { return dataPath("corrupt.tree"); }, {},
     Stdin::Terminal,
     [](TreeClientTest& t, const std::string&) {
         EXPECT_NE(t.messages().find("ERROR : FILE CORRUPT"), std::string::npos);
         EXPECT_TRUE(t.client->getTree().is_empty());
     }},
    {"MissingFileStartsEmpty", [](const TempDir& d) { return d.file("no-such.tree"); }, {},
     Stdin::Terminal,
     [](TreeClientTest& t, const std::string& file) {
         // Compares the whole text, so a loaded line or any further message after the failed open
         // would fail the case.
         EXPECT_EQ(t.messages(), "Cannot open " + file + ".\n");
         EXPECT_TRUE(t.client->getTree().is_empty());
         EXPECT_FALSE(TreeClientTest::active(t.client->scalerCmd()));
         // The viewer goes on as after any start: File > Load is there.
         EXPECT_TRUE(TreeClientTest::active(t.client->loadCmd()));
     }},
    {"FormatCharactersInTheNameArePrintedAsTheyAre",
     [](const TempDir& d) { return d.file("%s%n%d.tree"); }, {}, Stdin::Terminal,
     [](TreeClientTest& t, const std::string& file) {
         // Used as a printf format, this name would make %s and %n reach for arguments that aren't
         // there. Equality shows it was printed character for character.
         EXPECT_EQ(t.messages(), "Cannot open " + file + ".\n");
     }},
    {"DashedNameAfterDoubleDash",
     [](const TempDir& d) {
         return d.write("-dash.tree", "#TYPE: COMPLETE TREE\n#TIME: NOT SET\n#BOUNDS: NONE\n"
                                      "#INFORMATION: STANDARD\n#NODE_NUMBER: NONE\nc 1 5\ne 1 2\nc 2 4\n");
     },
     {"--"}, Stdin::Terminal,
     [](TreeClientTest& t, const std::string&) {
         EXPECT_EQ(t.client->getTree().get_count(), 2);
     }},
    {"CompressedTree",
     [](const TempDir& d) { return d.write("assignment.tree.gz", drel_test::gzip(fileText(examplePath("assignment.tree")))); },
     {}, Stdin::Terminal,
     [](TreeClientTest& t, const std::string& file) {
         // The path appears with its .gz ending, and unpacking adds no message of its own.
         EXPECT_EQ(t.messages(), loadedLine(file) + "\n\n");
         EXPECT_FALSE(t.client->getTree().is_empty());
         EXPECT_EQ(t.client->paintedNodes(), t.client->getTree().get_count());
     }},
    {"CompressedTimeStampedFileOffersItsEmulation",
     [](const TempDir& d) { return d.write("run.gz", drel_test::gzip(fileText(examplePath("knapsack-timed.tree")))); },
     {}, Stdin::Terminal,
     [](TreeClientTest& t, const std::string&) {
         EXPECT_TRUE(TreeClientTest::active(t.client->emulationCmd()));
         // A total other than zero shows that the time stamps were read from the unpacked text,
         // not just that the header was recognised.
         EXPECT_NE(drel::time_stamp_ms(t.client->emulationCmd()->total()), 0);
     }},
    {"CutCompressedFileIsCorrupt",
     [](const TempDir& d) {
         // Half the bytes keep the start of the gzip data, so the file is still taken as
         // compressed, but the data breaks off early.
         const std::string packed = drel_test::gzip(fileText(examplePath("assignment.tree")));
         return d.write("cut.tree.gz", packed.substr(0, packed.size() / 2));
     },
     {}, Stdin::Terminal,
     [](TreeClientTest& t, const std::string& file) {
         // The order counts: the load is announced first, then the unpacking fails, and only then
         // is the file called corrupt.
         EXPECT_EQ(t.messages(), loadedLine(file) + "\n\nThe compressed file ends before its data does.\n"
                                 "ERROR : FILE CORRUPT\n");
         EXPECT_TRUE(t.client->getTree().is_empty());
         EXPECT_FALSE(TreeClientTest::active(t.client->visualizeCmd()));
     }},
    // A big file is read from idle time, after standard input has turned out empty.
    {"BigTreeWithEmptyStandardInput", [](const TempDir& d) { return d.write("big.tree", bigTreeText()); },
     {}, Stdin::Pipe,
     [](TreeClientTest& t, const std::string&) {
         // The big file isn't complete when start-up returns, so the tree may be looked at only
         // after this. A failed ASSERT here leaves just the lambda, which is enough because the
         // test does nothing after the check.
         ASSERT_TRUE(t.finishLoading());
         EXPECT_GT(t.client->getTree().get_count(), 1000);
         EXPECT_EQ(t.client->paintedNodes(), t.client->getTree().get_count());
         EXPECT_TRUE(TreeClientTest::active(t.client->visualizeCmd()));
         EXPECT_FALSE(TreeClientTest::active(t.client->stdinInterruptCmd()));
     }},
    {"BigCompressedRunWithEmptyStandardInput",
     [](const TempDir& d) { return d.write("big.tree.gz", drel_test::gzip(bigRunText())); }, {},
     Stdin::Pipe,
     [](TreeClientTest& t, const std::string&) {
         ASSERT_TRUE(t.finishLoading());
         EXPECT_TRUE(TreeClientTest::active(t.client->emulationCmd()));
         EXPECT_NE(drel::time_stamp_ms(t.client->emulationCmd()->total()), 0);
     }},
    // A solver stream that begins ends the reading of the file: its tree is what stays.
    {"StreamThatBeginsEndsTheLoad", [](const TempDir& d) { return d.write("big.tree", bigTreeText()); },
     {}, Stdin::Pipe,
     [](TreeClientTest& t, const std::string&) {
         ASSERT_TRUE(t.finishLoading());
         // The stream carries three N records, for nodes 1, 2 and 3, while the big file alone
         // gives over 1000 nodes. A count of 3 therefore means nothing of the file was left or
         // mixed in.
         EXPECT_EQ(t.client->getTree().get_count(), 3);
         EXPECT_EQ(t.client->paintedNodes(), 3);
     },
     "$#TYPE: COMPLETE TREE\n$#TIME: SET\n$#BOUNDS: SET\n$#INFORMATION: STANDARD\n"
     "$#NODE_NUMBER: NONE\n$N 0 1 6\n$N 1 2 6\n$N 1 3 6\n$#END_OF_OUTPUT\n"},
    // A desktop launcher gives an empty standard input: the file is all there is to show.
    {"EmptyStandardInputKeepsTheFile",
     [](const TempDir&) { return examplePath("assignment.tree"); }, {}, Stdin::Pipe,
     [](TreeClientTest& t, const std::string&) {
         EXPECT_FALSE(t.client->getTree().is_empty());
         EXPECT_FALSE(TreeClientTest::active(t.client->stdinInterruptCmd()));
     }},
};

class CommandLineStart : public TreeClientTest, public ::testing::WithParamInterface<StartCase> {
};

// Makes the file, starts the client with the row's arguments and input, handles the waiting
// events, then lets the row judge the result.
TEST_P(CommandLineStart, LoadsAsFileLoadDoes)
{
    const StartCase& c = GetParam();
    // Has to stay in scope until the check returns, since a big file is still being read while the
    // check waits in finishLoading.
    TempDir scratch("cmdline");
    const std::string file = c.file(scratch);
    // Arguments must be complete before start() is called. The file goes last, behind anything the
    // row puts in front.
    startArgs = c.before;
    startArgs.push_back(file);
    start(c.input, c.stream);
    app.processEvents();
    EXPECT_EQ(app.application()->startFile(), file);
    c.check(*this, file);
}

INSTANTIATE_TEST_SUITE_P(Files, CommandLineStart, ::testing::ValuesIn(startCases),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                             // Becomes the end of the test's name, as in
                             // Files/CommandLineStart.LoadsAsFileLoadDoes/CompleteTree, so row
                             // names must be unique and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------- the built program

TEST(CommandLineProgram, UsageErrorsExitWithStatus2)
{
    const struct {
        std::vector<std::string> args;
        // Only the part that differs between rows: "unknown option -bogus" is expected as
        // "corvane: unknown option -bogus", a newline and the usage text.
        std::string error;
    } lines[] = {
        {{"a.tree", "b.tree"}, "more than one file given"},
        {{"-bogus"}, "unknown option -bogus"},
        {{"-noRightDisplay", "-x", "a.tree"}, "unknown option -x"},
        {{"a.tree", "-preset"}, "-preset needs a value"},
    };
    for (const auto& line : lines) {
        drel_test::Program::Options options;
        options.args = line.args;
        drel_test::Program p(options);
        // A program that doesn't start ends the whole test here, while a wrong status or text lets
        // the remaining rows run.
        ASSERT_TRUE(p.started());
        EXPECT_EQ(p.waitExit(), 2) << line.error;
        EXPECT_EQ(p.errorOutput(), "corvane: " + line.error + "\n" + drel::commandLineUsage());
        EXPECT_EQ(p.output(), "");
    }
}

// Toolkit options are the toolkit's: what it takes never counts as a file or an option.
TEST(CommandLineProgram, OpensTheNamedFileBesideToolkitOptions)
{
    ResourceDir resources(testResourceText().c_str());
    drel_test::Program::Options options;
    options.resourceDirectory = resources.path();
    // Both toolkit options take a value. Were the values left for the program to parse, "Corvane"
    // and the tree's path would count as two files and end the start with status 2.
    options.args = {"-xrm", "*Corvane.geometry: 600x500", "-title", "Corvane",
                    examplePath("assignment.tree")};
    drel_test::Program p(options);
    ASSERT_TRUE(p.started());
    Window w = p.waitForWindow("Corvane");
    ASSERT_NE(w, 0u) << p.errorOutput();
    bool drawn = false;
    // The window can appear before the tree is painted, so up to 100 screenshots are taken until
    // one shows it. The limit counts rounds, not time.
    for (int i = 0; i < 100 && !drawn; ++i) {
        p.sync();
        const drel_test::Pixels shot = p.screenshot();
        // Asks for more than 50 pure blue and more than 20 pure green pixels, so a few stray ones
        // don't pass for a drawn tree.
        drawn = shot.count(0x0000FF) > 50 && shot.count(0x00FF00) > 20;  // branched and best
    }
    EXPECT_TRUE(drawn);
    EXPECT_EQ(p.errorOutput(), "");
    // With a valid file the program stays open, so the test has to end it.
    p.kill();
}

}  // namespace
}  // namespace client_test
