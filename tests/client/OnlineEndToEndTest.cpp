// The built program with a solver's output piped into it: the tree grows while the solver
// writes, "Interrupt2" and "Continue2" in the "Online" menu hold and resume the reading, and a
// solver that dies leaves a quiet, usable viewer.

#include "TreeClientTest.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/ProgramDriver.h"

namespace client_test {
namespace {

constexpr std::uint32_t Yellow = 0xFFFF00;  // open
constexpr std::uint32_t Orange = 0xFFA500;  // pruned
constexpr std::uint32_t Blue = 0x0000FF;    // branched
constexpr std::uint32_t Green = 0x00FF00;   // best

constexpr int FilePane = 0, EditPane = 1, OnlinePane = 6;
constexpr int Interrupt2Entry = 0, Continue2Entry = 1;

const std::string header =
    "$#TYPE: COMPLETE TREE\n$#TIME: SET\n$#BOUNDS: NONE\n$#INFORMATION: STANDARD\n"
    "$#NODE_NUMBER: NONE\n";

drel_test::Program::Options pipeOptions(const ResourceDir& resources, bool closeInput)
{
    drel_test::Program::Options options;
    options.resourceDirectory = resources.path();
    options.args = {"-noRightDisplay", "-xrm", "*Corvane.geometry: 800x600"};
    options.stdinMode = drel_test::Program::Input::Pipe;
    options.closeInputAfterStart = closeInput;
    return options;
}

// Waits until the menu that a click posted has let the pointer go: the program has run the
// entry's command by then.
void waitForMenuDone(drel_test::Program& p)
{
    p.waitForNoGrab();
    usleep(300000);
    p.sync();
}

// File > Quit, confirmed; the program's exit status.
std::optional<int> quit(drel_test::Program& p, Window w)
{
    if (!p.selectMenu(w, FilePane, p.menuEntryCount(w, FilePane) - 1))
        return std::nullopt;
    Window question = p.waitForWindow("QuestionDialog_popup");
    if (!question)
        return std::nullopt;
    p.focus(question);
    p.key("Return");
    return p.waitExit();
}

// CPU time (user and system) the process has used so far, in seconds.
double cpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fields after the command name (which may hold blanks) end with ')'.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            user = std::stoull(field);
        if (i == 15)
            system = std::stoull(field);
    }
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

std::size_t count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(OnlineEndToEnd, Interrupt2HoldsTheLinesAndContinue2AppliesThemInOrder)
{
    ResourceDir resources(testResourceText().c_str());
    drel_test::Program p(pipeOptions(resources, false));
    ASSERT_TRUE(p.started());
    p.writeInput(header + "$N 0 1 5\n$N 1 2 5\n$N 1 3 5\n");
    Window w = p.waitForWindow("Corvane");
    ASSERT_NE(w, 0u) << p.errorOutput();
    drel_test::Pixels shot = p.grabUntil(w, [](const drel_test::Pixels& s) {
        return s.count(Blue) > 100;
    });
    ASSERT_GT(shot.count(Blue), 100);

    ASSERT_TRUE(p.selectMenu(w, OnlinePane, Interrupt2Entry));
    waitForMenuDone(p);
    // Node 1 green, a new green node, then node 1 orange: held while interrupted.
    p.writeInput("$P 1 14\nfirst held line\n$N 1 4 14\n$P 1 4\nsecond held line\n");
    usleep(1500000);
    shot = p.grab(w);
    EXPECT_EQ(shot.count(Green), 0);
    EXPECT_EQ(shot.count(Orange), 0);
    EXPECT_GT(shot.count(Blue), 100);

    ASSERT_TRUE(p.selectMenu(w, OnlinePane, Continue2Entry));
    // In order: node 4 green, node 1 orange in the end (not green).
    shot = p.grabUntil(w, [](const drel_test::Pixels& s) {
        return s.count(Green) > 20 && s.count(Orange) > 20;
    });
    EXPECT_GT(shot.count(Green), 20);
    EXPECT_GT(shot.count(Orange), 20);

    // Reading goes on after "Continue2". A long report after the end line does not block the
    // solver: were it not read, this write would never return.
    std::string report;
    while (report.size() < 300000)
        report += "Solving Nodes      : 4 $N 1 5 5\n";
    p.writeInput("$P 4 3\nlast line\n$#END_OF_OUTPUT\n" + report);
    shot = p.grabUntil(w, [](const drel_test::Pixels& s) { return s.count(Yellow) > 20; });
    EXPECT_GT(shot.count(Yellow), 20);
    EXPECT_EQ(shot.count(Green), 0);

    EXPECT_EQ(quit(p, w), 0);
    EXPECT_EQ(p.output(), "first held line\nsecond held line\nlast line\n");
}

TEST(OnlineEndToEnd, ASolverThatDiesLeavesAQuietUsableViewer)
{
    ResourceDir resources(testResourceText().c_str());
    drel_test::Program::Options options = pipeOptions(resources, true);
    // The solver got as far as half a line.
    options.input = "solver starting\n" + header + "$N 0 1 5\n$N 1 2 4\n$N 1 3 4\n$P 1";
    drel_test::Program p(options);
    ASSERT_TRUE(p.started());
    Window w = p.waitForWindow("Corvane");
    ASSERT_NE(w, 0u) << p.errorOutput();
    drel_test::Pixels shot = p.grabUntil(w, [](const drel_test::Pixels& s) {
        return s.count(Blue) > 100 && s.count(Orange) > 100;
    });
    EXPECT_GT(shot.count(Blue), 100);

    // Not a busy loop on a descriptor at its end.
    usleep(300000);
    const double before = cpuSeconds(p.pid());
    usleep(2000000);
    const double used = cpuSeconds(p.pid()) - before;
    EXPECT_LT(used, 0.3) << "CPU seconds used in 2 s of idling";

    // Menus and dialogs still answer; the tree stays.
    EXPECT_EQ(p.grab(w).count(Orange), shot.count(Orange));
    EXPECT_EQ(quit(p, w), 0);
    const std::string out = p.output();
    EXPECT_EQ(count(out, "Standard input ended without \"$#END_OF_OUTPUT\""), 1u) << out;
    EXPECT_EQ(out.find("solver starting\n"), 0u) << out;
    EXPECT_EQ(count(out, "\n\n"), 0u) << out;
}

// A solver that prints a flood of log lines between two nodes: the menus answer while it is
// read, the reading goes on while a menu is open and after it, and the second node arrives.
TEST(OnlineEndToEnd, ALogFloodLeavesTheMenusAnswering)
{
    ResourceDir resources(testResourceText().c_str());
    drel_test::Program::Options options = pipeOptions(resources, false);
    options.args = {"-xrm", "*Corvane.geometry: 800x600"};  // the message panel shown
    drel_test::Program p(options);
    ASSERT_TRUE(p.started());
    p.writeInput(header + "$N 0 1 4\n");
    Window w = p.waitForWindow("Corvane");
    ASSERT_NE(w, 0u) << p.errorOutput();
    p.grabUntil(w, [](const drel_test::Pixels& s) { return s.count(Orange) > 100; });

    std::atomic<bool> stop{false};
    std::atomic<long long> written{0};
    std::thread solver([&] {
        std::string lines;
        for (int i = 0; i < 1000; ++i)
            lines += std::string(99, 'x') + "\n";
        while (!stop) {
            p.writeInput(lines);
            written += static_cast<long long>(lines.size());
        }
        p.writeInput("$N 1 2 5\n$#END_OF_OUTPUT\n");
    });
    auto waitForBytes = [&](long long n) {
        for (int i = 0; i < 600 && written < n; ++i)
            usleep(50000);
        return written >= n;
    };
    EXPECT_TRUE(waitForBytes(4 << 20)) << "the log is read";
    EXPECT_FALSE(p.openMenu(w, EditPane).empty());
    const long long atMenu = written;
    EXPECT_TRUE(waitForBytes(atMenu + (4 << 20))) << "the log is read while the menu is open";
    p.key("Escape");
    p.sync();
    const long long afterMenu = written;
    EXPECT_TRUE(waitForBytes(afterMenu + (4 << 20))) << "and after it";
    stop = true;
    solver.join();

    drel_test::Pixels shot =
        p.grabUntil(w, [](const drel_test::Pixels& s) { return s.count(Blue) > 100; });
    EXPECT_GT(shot.count(Blue), 100);
    EXPECT_EQ(quit(p, w), 0) << p.errorOutput();
}

TEST(OnlineEndToEnd, QuitWhileTheSolverStillWrites)
{
    ResourceDir resources(testResourceText().c_str());
    drel_test::Program p(pipeOptions(resources, false));
    ASSERT_TRUE(p.started());
    p.writeInput(header + "$N 0 1 5\n$N 1 2 5\n");
    Window w = p.waitForWindow("Corvane");
    ASSERT_NE(w, 0u) << p.errorOutput();
    p.grabUntil(w, [](const drel_test::Pixels& s) { return s.count(Blue) > 100; });
    EXPECT_EQ(quit(p, w), 0) << p.errorOutput();
}

// The canvas of a screenshot of the main window: the rectangle that holds its white background
// (the panels above it keep a focus frame that depends on the pointer's past).
drel_test::Pixels canvasOf(const drel_test::Pixels& s)
{
    int x0 = s.width, y0 = s.height, x1 = -1, y1 = -1;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.at(x, y) == 0xFFFFFF) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    drel_test::Pixels c;
    if (x1 < 0)
        return c;
    c.width = x1 - x0 + 1;
    c.height = y1 - y0 + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            c.rgb.push_back(s.at(x, y));
    return c;
}

// A canvas hash of the tree's node pixels, to tell pictures apart.
std::size_t pictureKey(const drel_test::Pixels& s)
{
    std::size_t key = 0;
    for (std::size_t i = 0; i < s.rgb.size(); ++i) {
        const std::uint32_t c = s.rgb[i];
        if (c == Yellow || c == Orange || c == Blue || c == Green)
            key = key * 1000003u + i * 31u + c;
    }
    return key;
}

TEST(OnlineEndToEnd, ASlowSolverShowsItsTreeGrowing)
{
    TempDir dir("online-e2e");
    const std::string command = std::string(CORVANE_SOURCE_DIR) +
                                "/scripts/gen-trees --online --nodes 400 --dir " + dir.path() +
                                " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(dir.file("bnb-400.online"));
    std::string stream((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t end = stream.find("$#END_OF_OUTPUT\n");
    ASSERT_NE(end, std::string::npos);

    ResourceDir resources(testResourceText().c_str());
    drel_test::Pixels slowFinal;
    {
        drel_test::Program p(pipeOptions(resources, false));
        ASSERT_TRUE(p.started());
        Window w = p.waitForWindow("Corvane");
        ASSERT_NE(w, 0u) << p.errorOutput();
        // About 300 lines a second, ten at a time, a look at the screen now and then.
        std::set<std::size_t> pictures;
        std::size_t at = 0;
        for (int chunk = 0; at < end; ++chunk) {
            std::size_t next = at;
            for (int i = 0; i < 10 && next < end; ++i)
                next = stream.find('\n', next) + 1;
            p.writeInput(stream.substr(at, next - at));
            at = next;
            usleep(33000);
            if (chunk % 10 == 9)
                pictures.insert(pictureKey(p.grab(w)));
        }
        // The end line reaches the pipe together with the solver's report.
        p.writeInput(stream.substr(end));
        EXPECT_GE(pictures.size(), 5u) << "distinct pictures seen while the solver wrote";
        p.closeInput();
        slowFinal = p.grabUntil(w, [&](const drel_test::Pixels& s) {
            return s.count(Green) + s.count(Blue) > 0 && p.grab(w).rgb == s.rgb;
        });
        EXPECT_EQ(quit(p, w), 0);
        EXPECT_EQ(p.output().find("Solving Time"), std::string::npos);
    }

    // The same stream at once, painted far less often, gives the same picture.
    drel_test::Program::Options options = pipeOptions(resources, true);
    options.input = stream;
    drel_test::Program p(options);
    Window w = p.waitForWindow("Corvane");
    ASSERT_NE(w, 0u);
    const drel_test::Pixels slowCanvas = canvasOf(slowFinal);
    drel_test::Pixels fastFinal = p.grabUntil(w, [&](const drel_test::Pixels& s) {
        return canvasOf(s).rgb == slowCanvas.rgb;
    });
    const drel_test::Pixels fastCanvas = canvasOf(fastFinal);
    EXPECT_GT(fastCanvas.count(Blue), 50);
    EXPECT_GT(slowCanvas.width, 400);
    EXPECT_TRUE(fastCanvas.rgb == slowCanvas.rgb);
    if (fastCanvas.rgb != slowCanvas.rgb && std::getenv("CORVANE_SCREENSHOT_DIR")) {
        slowFinal.savePpm(std::string(std::getenv("CORVANE_SCREENSHOT_DIR")) + "/slow.ppm");
        fastFinal.savePpm(std::string(std::getenv("CORVANE_SCREENSHOT_DIR")) + "/fast.ppm");
    }
    p.kill();
}

}  // namespace
}  // namespace client_test
