// The emulation as a new user meets it: start the program, load a solver's recorded run through
// File > Load, choose a short time in Emulation > Setup..., start the replay and watch the tree
// grow until the replay has stopped.

#include "TreeClientTest.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "tests/support/ProgramDriver.h"

namespace client_test {
namespace {

constexpr std::uint32_t Yellow = 0xFFFF00;  // open (colour 3)
constexpr std::uint32_t Orange = 0xFFA500;  // pruned (colour 4)

constexpr int EmulationPane = 5;
constexpr int StartEntry = 0, SetupEntry = 1, InterruptEntry = 2, ContinueEntry = 3, StopEntry = 4;

// Every descendant window of w, depth first, children in creation order.
void descendants(Display* d, Window w, std::vector<Window>& out)
{
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return;
    for (unsigned int i = 0; i < n; ++i) {
        out.push_back(children[i]);
        descendants(d, children[i], out);
    }
    if (children)
        XFree(children);
}

// The windows of the row that packs the four time fields with their labels: the only window
// with eight children of one size. Returns them row by row, left to right (label, field,
// label, field).
std::vector<Window> timeRow(Display* d, Window dialog)
{
    std::vector<Window> all;
    descendants(d, dialog, all);
    for (Window w : all) {
        Window root, parent, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &n))
            continue;
        std::vector<Window> kids(children, children + n);
        if (children)
            XFree(children);
        if (kids.size() != 8)
            continue;
        XWindowAttributes first;
        XGetWindowAttributes(d, kids[0], &first);
        bool same = true;
        for (Window k : kids) {
            XWindowAttributes a;
            XGetWindowAttributes(d, k, &a);
            same = same && a.width == first.width && a.height == first.height;
        }
        if (!same)
            continue;
        std::vector<std::pair<std::pair<int, int>, Window>> placed;
        for (Window k : kids) {
            Window child;
            int x = 0, y = 0;
            XTranslateCoordinates(d, k, dialog, 0, 0, &x, &y, &child);
            placed.push_back({{y, x}, k});
        }
        std::sort(placed.begin(), placed.end());
        std::vector<Window> ordered;
        for (const auto& p : placed)
            ordered.push_back(p.second);
        return ordered;
    }
    return {};
}

long treePixels(const drel_test::Pixels& p)
{
    return p.count(Yellow) + p.count(Orange);
}

TEST(EmulationEndToEnd, ReplayARecordedRunInAChosenTime)
{
    ResourceDir resources(testResourceText().c_str());
    TempDir home;
    drel_test::Program::Options options;
    options.resourceDirectory = resources.path();
    options.workingDirectory = home.path();
    options.args = {"-xrm", "*Corvane.geometry: 900x700"};
    drel_test::Program p(options);
    ASSERT_TRUE(p.started());
    Window w = p.waitForWindow("Corvane");
    ASSERT_NE(w, 0u) << p.errorOutput();
    ASSERT_EQ(p.menuEntryCount(w, EmulationPane), 5);

    // File > Load with a recorded run (2.96 s long).
    ASSERT_TRUE(
        p.loadThroughDialog(w, std::string(CORVANE_SOLVER_OUTPUT) + "/TEST0055.default_release.tree"));
    p.sync();
    // A time-stamped file only prepares the replay: no tree yet.
    EXPECT_EQ(treePixels(p.screenshot()), 0);

    // Emulation > Setup...: eight seconds for the whole run, then Return for OK.
    std::vector<Window> entries = p.openMenu(w, EmulationPane);
    ASSERT_EQ(entries.size(), 5u);
    const drel_test::Pixels startBefore = p.grab(entries[StartEntry]);
    const drel_test::Pixels stopBefore = p.grab(entries[StopEntry]);
    p.key("Escape");
    p.sync();
    ASSERT_TRUE(p.selectMenu(w, EmulationPane, SetupEntry));
    Window setup = p.waitForWindow("Emulation Setup");
    ASSERT_NE(setup, 0u);
    p.sync();
    std::vector<Window> row = timeRow(p.display(), setup);
    ASSERT_EQ(row.size(), 8u);
    p.click(row[5]);  // "enterSec", below "enterHour"
    p.key("End");
    p.key("BackSpace");
    p.typeText("8");
    if (const char* dir = std::getenv("CORVANE_SCREENSHOT_DIR"))
        p.saveScreenshot(std::string(dir) + "/emulation-setup.ppm");
    p.key("Return");
    ASSERT_TRUE(p.waitForWindowGone("Emulation Setup"));

    // Emulation > Start Emulation; the tree grows, and the replay stops by itself.
    ASSERT_TRUE(p.selectMenu(w, EmulationPane, StartEntry));
    long grown = 0;
    drel_test::Pixels last;
    for (int i = 0; i < 200; ++i) {
        p.sync();
        last = p.screenshot();
        grown = treePixels(last);
        if (grown > 0)
            break;
    }
    EXPECT_GT(grown, 0);
    // "Start Emulation" and "Stop Emulation" look as before the start once the replay is over.
    auto replayOver = [&] {
        std::vector<Window> pane = p.openMenu(w, EmulationPane);
        const bool over = pane.size() == 5u &&
                          p.grab(pane[StartEntry]).rgb == startBefore.rgb &&
                          p.grab(pane[StopEntry]).rgb == stopBefore.rgb;
        p.key("Escape");
        p.sync();
        return over;
    };
    // The run's own 2.96 s are over, the chosen eight seconds are not.
    const auto started = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - started < std::chrono::milliseconds(4500))
        usleep(100000);
    EXPECT_FALSE(replayOver());
    bool over = false;
    for (int i = 0; i < 150 && !over; ++i) {
        usleep(100000);
        over = replayOver();
    }
    EXPECT_TRUE(over);
    p.sync();
    const drel_test::Pixels done = p.screenshot();
    if (const char* dir = std::getenv("CORVANE_SCREENSHOT_DIR"))
        p.saveScreenshot(std::string(dir) + "/emulation-stopped.ppm");
    // The whole run is on the screen, its pruned nodes in their colour.
    EXPECT_GT(done.count(Orange), 200);
    EXPECT_TRUE(p.running());
    p.kill();
}

// A recorded run of `nodes` open nodes, each the child of node number / 2: the first 60 % in
// the first two seconds, the rest over the next 28, so that a replay at its own pace holds
// hundreds of thousands of nodes for a long while and goes on growing.
bool writeBigRun(const std::string& path, int nodes)
{
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return false;
    std::fputs("#TYPE: COMPLETE TREE\n#TIME: SET\n#BOUNDS: SET\n#INFORMATION: STANDARD\n"
               "#NODE_NUMBER: NONE\n",
               f);
    const int fast = nodes / 5 * 3;
    char line[64];
    for (int k = 1; k <= nodes; ++k) {
        const long long hundredths = k <= fast ? 200LL * k / fast
                                               : 200 + 2800LL * (k - fast) / (nodes - fast);
        const int n = std::snprintf(line, sizeof line, "00:00:%02lld.%02lld N %d %d 3\n",
                                    hundredths / 100, hundredths % 100, k / 2, k);
        std::fwrite(line, 1, static_cast<std::size_t>(n), f);
    }
    return std::fclose(f) == 0;
}

double msSince(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// Polls every 2 ms until done() holds; the milliseconds that took, or -1 after 5 s.
double msUntil(const std::function<bool()>& done)
{
    const auto start = std::chrono::steady_clock::now();
    while (msSince(start) < 5000) {
        if (done())
            return msSince(start);
        usleep(2000);
    }
    return -1;
}

TEST(EmulationEndToEnd, MenusAndInterruptAnswerAtOnceDuringAMillionNodeReplay)
{
    ResourceDir resources(testResourceText().c_str());
    TempDir home;
    const std::string run = home.path() + "/big-run.tree";
    ASSERT_TRUE(writeBigRun(run, 1000000));
    drel_test::Program::Options options;
    options.resourceDirectory = resources.path();
    options.workingDirectory = home.path();
    options.args = {"-xrm", "*Corvane.geometry: 900x700"};
    drel_test::Program p(options);
    ASSERT_TRUE(p.started());
    Window w = p.waitForWindow("Corvane");
    ASSERT_NE(w, 0u) << p.errorOutput();
    ASSERT_TRUE(p.loadThroughDialog(w, run));
    p.sync();
    std::vector<Window> entries = p.openMenu(w, EmulationPane);
    ASSERT_EQ(entries.size(), 5u);
    const drel_test::Pixels interruptOff = p.grab(entries[InterruptEntry]);
    const drel_test::Pixels continueOff = p.grab(entries[ContinueEntry]);
    p.key("Escape");
    p.sync();

    // The replay at its own pace; the first frames come, and big ones follow.
    ASSERT_TRUE(p.selectMenu(w, EmulationPane, StartEntry));
    const drel_test::Pixels grown =
        p.grabUntil(w, [](const drel_test::Pixels& shot) { return shot.count(Yellow) > 0; });
    ASSERT_GT(grown.count(Yellow), 0);
    usleep(1000000);

    // The Emulation pane is posted on the press of its button, a few times at different
    // moments of the frames, and taken down with Escape.
    const std::vector<Window> cascades = p.menuCascades(w);
    ASSERT_GT(cascades.size(), static_cast<std::size_t>(EmulationPane));
    double menuMs = 0;
    for (int i = 0; i < 6; ++i) {
        p.moveTo(cascades[EmulationPane], -1, -1);
        XSync(p.display(), False);
        usleep(37000 * static_cast<useconds_t>(i));
        p.press();
        const double posted = msUntil([&] { return p.postedPane(w, EmulationPane) != 0; });
        menuMs = posted < 0 ? posted : std::max(menuMs, posted);
        ASSERT_GE(menuMs, 0) << "the pane was not posted";
        p.release();
        p.sync();
        if (i == 5)
            break;
        p.key("Escape");
        ASSERT_GE(msUntil([&] { return p.postedPane(w, EmulationPane) == 0; }), 0);
    }
    entries = p.paneEntries(p.postedPane(w, EmulationPane));
    ASSERT_EQ(entries.size(), 5u);
    // The replay runs: "Interrupt" is offered.
    EXPECT_NE(p.grab(entries[InterruptEntry]).rgb, interruptOff.rgb);

    // "Interrupt": the pane goes with the click, whose command runs in the same turn.
    p.moveTo(entries[InterruptEntry], -1, -1);
    p.sync();
    p.press();
    p.release();
    const double interruptMs = msUntil([&] { return p.postedPane(w, EmulationPane) == 0; });
    std::printf("pane posted %.0f ms at worst after the press, gone %.0f ms after Interrupt\n",
                menuMs, interruptMs);
    EXPECT_GE(interruptMs, 0) << "the pane stayed";
    EXPECT_LT(menuMs, 200);
    EXPECT_LT(interruptMs, 200);

    // The replay waits: the picture stays as it is, "Continue" is offered and "Interrupt" not.
    drel_test::Pixels before = p.grab(w);
    bool still = false;
    for (int i = 0; i < 40 && !still; ++i) {
        usleep(500000);
        const drel_test::Pixels after = p.grab(w);
        still = after.rgb == before.rgb;
        before = after;
    }
    EXPECT_TRUE(still) << "the tree goes on growing";
    entries = p.openMenu(w, EmulationPane);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(p.grab(entries[InterruptEntry]).rgb, interruptOff.rgb);
    EXPECT_NE(p.grab(entries[ContinueEntry]).rgb, continueOff.rgb);
    p.key("Escape");
    EXPECT_TRUE(p.running());
    p.kill();
}

}  // namespace
}  // namespace client_test
