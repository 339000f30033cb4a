// The built program started with a file and the toolkit's options on its command line, as from a
// shell, a script or a desktop launcher: the file is loaded as File > Load loads it, big or not,
// the toolkit's options reach the window the user sees, and the messages of -noRightDisplay
// reach a script as they are written. Also what a new file does to the one shown before.

#include "TreeClientTest.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/GzipFiles.h"
#include "tests/support/ProgramDriver.h"

namespace client_test {
namespace {

constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Yellow = 0xFFFF00;   // 3 open
constexpr std::uint32_t Blue = 0x0000FF;     // 5 branched
constexpr std::uint32_t Green = 0x00FF00;    // 14 best
constexpr std::uint32_t Brown = 0xA52A2A;    // edges
constexpr std::uint32_t Cyan = 0x00FFFF;     // the path, by the resources below

constexpr int EmulationPane = 5;
constexpr int StartEntry = 0;

long treePixels(const drel_test::Pixels& p)
{
    return p.count(Blue) + p.count(Yellow) + p.count(Green) + p.count(Brown);
}

// Grabs the window until `done` holds for the grab or `seconds` have passed by the clock (a
// grab may take long on a loaded machine); returns the last grab.
drel_test::Pixels grabWithin(drel_test::Program& p, Window w,
                             const std::function<bool(const drel_test::Pixels&)>& done, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        p.sync();
        drel_test::Pixels shot = p.grab(w);
        if (done(shot) || std::chrono::steady_clock::now() >= deadline || !p.running())
            return shot;
        usleep(100000);
    }
}

drel_test::Program::Options programOptions(const ResourceDir& resources,
                                           std::vector<std::string> args)
{
    drel_test::Program::Options options;
    options.resourceDirectory = resources.path();
    options.stdinMode = drel_test::Program::Input::Null;
    options.args = {"-xrm", "*Corvane.geometry: 900x700+0+0"};
    options.args.insert(options.args.end(), args.begin(), args.end());
    return options;
}

// Emulation > Start Emulation, again and again until the replay draws the run: the entry does
// nothing until the file has been checked, which a big file is in pieces.
bool replayStarts(drel_test::Program& p, Window w)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < deadline && p.running()) {
        if (p.selectMenu(w, EmulationPane, StartEntry)) {
            const drel_test::Pixels shot = grabWithin(
                p, w, [](const drel_test::Pixels& s) { return treePixels(s) > 0; }, 5);
            if (treePixels(shot) > 0)
                return true;
        }
        // An entry that did nothing may have left its pane posted.
        p.key("Escape");
        p.waitForNoGrab();
    }
    return false;
}

// The "p" key with the pointer on the best node (the example trees have one): its path is
// listed and drawn. False when no best node was drawn.
bool pathOfTheBestNode(drel_test::Program& p, Window w)
{
    const drel_test::Pixels shot =
        grabWithin(p, w, [](const drel_test::Pixels& s) { return s.count(Green) > 0; }, 30);
    int cx = 0, cy = 0;
    if (!drel_test::centreOf(shot, Green, cx, cy))
        return false;
    p.moveTo(w, cx, cy);
    p.focus(w);
    p.key("p");
    return true;
}

// ---------------------------------------------------------------- a big file on the command line

struct BigFile {
    const char* name;
    std::string (*text)();
    bool compressed;
    bool run;  // a recorded run: the replay is offered, nothing is drawn before it
};

void PrintTo(const BigFile& f, std::ostream* os)
{
    *os << f.name;
}

class BigFileOnTheCommandLine : public ::testing::TestWithParam<BigFile> {
};

// Standard input is empty, as from a launcher or `< /dev/null`: that is no solver run, and the
// file is all there is to show.
TEST_P(BigFileOnTheCommandLine, IsLoadedAsFileLoadLoadsIt)
{
    const BigFile& f = GetParam();
    TempDir dir("bigcli");
    const std::string text = f.text();
    ASSERT_GT(text.size(), slicedLoadSize);
    const std::string file = f.compressed ? dir.write("big.tree.gz", drel_test::gzip(text))
                                          : dir.write("big.tree", text);
    ResourceDir resources(testResourceText().c_str());
    drel_test::Program p(programOptions(resources, {file}));
    ASSERT_TRUE(p.started());
    const Window w = p.waitForWindow("Corvane");
    ASSERT_NE(w, 0u) << p.errorOutput();

    if (f.run) {
        EXPECT_TRUE(replayStarts(p, w)) << p.errorOutput();
    } else {
        const drel_test::Pixels shot = grabWithin(
            p, w, [](const drel_test::Pixels& s) { return s.count(Blue) > 100; }, 90);
        EXPECT_GT(shot.count(Blue), 100) << p.errorOutput();
        EXPECT_GT(shot.count(Brown), 0);
    }
    EXPECT_TRUE(p.running());
    p.kill();
}

INSTANTIATE_TEST_SUITE_P(
    Files, BigFileOnTheCommandLine,
    ::testing::Values(BigFile{"CompleteTree", bigTreeText, false, false},
                      BigFile{"CompressedCompleteTree", bigTreeText, true, false},
                      BigFile{"RecordedRun", bigRunText, false, true},
                      BigFile{"CompressedRecordedRun", bigRunText, true, true}),
    [](const ::testing::TestParamInfo<BigFile>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the toolkit's options

struct WindowOptions {
    const char* name;
    std::vector<std::string> args;
    const char* title;  // the window's name
    int x, y, width, height;
};

void PrintTo(const WindowOptions& o, std::ostream* os)
{
    *os << o.name;
}

class ToolkitOptions : public ::testing::TestWithParam<WindowOptions> {
};

// Without a window manager the window is where and as large as it asked to be.
TEST_P(ToolkitOptions, ReachTheMainWindow)
{
    const WindowOptions& o = GetParam();
    ResourceDir resources(testResourceText().c_str());
    drel_test::Program::Options options;
    options.resourceDirectory = resources.path();
    options.args = o.args;
    drel_test::Program p(options);
    ASSERT_TRUE(p.started());
    const Window w = p.waitForWindow(o.title);
    ASSERT_NE(w, 0u) << p.errorOutput();
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(p.display(), w, &attributes));
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(p.display(), w, attributes.root, 0, 0, &x, &y, &child);
    EXPECT_EQ(attributes.width, o.width);
    EXPECT_EQ(attributes.height, o.height);
    EXPECT_EQ(x, o.x);
    EXPECT_EQ(y, o.y);
    p.kill();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ToolkitOptions,
    ::testing::Values(
        WindowOptions{"Geometry", {"-geometry", "640x480+30+40"}, "Corvane", 30, 40, 640, 480},
        WindowOptions{"GeometryResource", {"-xrm", "*Corvane.geometry: 700x500+50+60"}, "Corvane",
                      50, 60, 700, 500},
        // The command line is the user's last word, as for any X program.
        WindowOptions{"GeometryBeforeTheResource",
                      {"-xrm", "*Corvane.geometry: 700x500+50+60", "-geometry", "650x450+20+10"},
                      "Corvane", 20, 10, 650, 450},
        WindowOptions{"SizeAlone", {"-geometry", "660x470"}, "Corvane", 0, 0, 660, 470},
        WindowOptions{"Title",
                      {"-title", "knapsack run 7", "-geometry", "600x400+5+6",
                       examplePath("assignment.tree")},
                      "knapsack run 7", 5, 6, 600, 400}),
    [](const ::testing::TestParamInfo<WindowOptions>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- -noRightDisplay

// A script reads the viewer's messages from a file (or a pipe) while the viewer runs: each
// message is there as soon as it is written, not when the viewer ends.
TEST(NoRightDisplay, EveryMessageReachesStandardOutputWhenItIsWritten)
{
    ResourceDir resources(testResourceText().c_str());
    const std::string file = examplePath("assignment.tree");
    drel_test::Program p(programOptions(resources, {"-noRightDisplay", file}));
    ASSERT_TRUE(p.started());
    const Window w = p.waitForWindow("Corvane");
    ASSERT_NE(w, 0u) << p.errorOutput();
    auto said = [&p](const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (p.output().find(text) == std::string::npos
               && std::chrono::steady_clock::now() < deadline && p.running())
            usleep(20000);
        return p.output().find(text) != std::string::npos;
    };
    EXPECT_TRUE(said("File " + file + " has been loaded.\n")) << p.output();

    // "p" on the best node lists its path.
    ASSERT_TRUE(pathOfTheBestNode(p, w));
    EXPECT_TRUE(said("Path to the root of node ")) << p.output();
    EXPECT_TRUE(p.running());
    p.kill();
}

// ---------------------------------------------------------------- a new file replaces the old

// A tree with its path drawn, then a recorded run loaded through File > Load: the canvas holds
// nothing of the old tree, neither its nodes and edges nor its path, until the run is replayed.
TEST(NewFile, LeavesNothingOfTheTreeShownBefore)
{
    ResourceDir resources((testResourceText() + "PathEdgeColor: cyan\nPathEdgeWidth: 5\n").c_str());
    drel_test::Program p(programOptions(resources, {examplePath("assignment.tree")}));
    ASSERT_TRUE(p.started());
    const Window w = p.waitForWindow("Corvane");
    ASSERT_NE(w, 0u) << p.errorOutput();
    ASSERT_TRUE(pathOfTheBestNode(p, w));
    const drel_test::Pixels withPath =
        grabWithin(p, w, [](const drel_test::Pixels& s) { return s.count(Cyan) > 0; }, 30);
    ASSERT_GT(withPath.count(Cyan), 0);

    ASSERT_TRUE(p.loadThroughDialog(w, examplePath("knapsack-timed.tree")));
    const drel_test::Pixels after = grabWithin(
        p, w, [](const drel_test::Pixels& s) { return treePixels(s) == 0 && s.count(Cyan) == 0; }, 30);
    EXPECT_EQ(treePixels(after), 0);
    EXPECT_EQ(after.count(Cyan), 0);
    EXPECT_GT(after.count(White), 0);
    // The run itself is there to be replayed.
    EXPECT_TRUE(replayStarts(p, w));
    p.kill();
}

}  // namespace
}  // namespace client_test
