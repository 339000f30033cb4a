// View > Progress as a user meets it: during the replay of a recorded SCIP run, open the window,
// interrupt the replay and click a later time on the chart; the main window then shows the tree
// of that moment, and Continue goes on from there.

#include "TreeClientTest.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/ProgramDriver.h"

namespace client_test {
namespace {

constexpr int ViewPane = 2, EmulationPane = 5;
constexpr int StartEntry = 0, InterruptEntry = 2, ContinueEntry = 3;
constexpr std::uint32_t RoyalBlue = 0x4169E1;  // solved (colour 2 of the scip preset)
constexpr std::uint32_t Orange = 0xFFA500;     // unsolved (colour 3)

long treePixels(const drel_test::Pixels& p)
{
    return p.count(RoyalBlue) + p.count(Orange);
}

TEST(ProgressEndToEnd, OpenTheWindowDuringAReplayAndClickATime)
{
    TempDir home;
    drel_test::Program::Options options;
    options.resourceDirectory = "";  // the preset's directory, found beside the program
    options.workingDirectory = home.path();
    options.args = {"-xrm", "*Corvane.geometry: 900x700", "-preset", "scip"};
    drel_test::Program p(options);
    ASSERT_TRUE(p.started());
    Window w = p.waitForWindow("Corvane");
    ASSERT_NE(w, 0u) << p.errorOutput();

    // A run of almost four minutes, replayed in its own time: its start is all that is seen.
    ASSERT_TRUE(p.loadThroughDialog(w, std::string(CORVANE_SOLVER_OUTPUT) + "/p18.default_feature.tree"));
    ASSERT_TRUE(p.selectMenu(w, EmulationPane, StartEntry));
    ASSERT_TRUE(p.selectMenu(w, ViewPane, p.menuEntryCount(w, ViewPane) - 1));
    Window chart = p.waitForWindow("Search Progress");
    ASSERT_NE(chart, 0u);
    p.sync();
    XWindowAttributes a;
    XGetWindowAttributes(p.display(), chart, &a);
    // The whole run's curves are there (faint) while the replay is at its beginning.
    const drel_test::Pixels drawn = p.grabUntil(chart, [](const drel_test::Pixels& g) {
        return g.count(0xFFFFFF) > 1000;
    });
    EXPECT_GT(drawn.count(0xFFFFFF), 1000);

    ASSERT_TRUE(p.selectMenu(w, EmulationPane, InterruptEntry));
    p.sync();
    const long before = treePixels(p.grab(w));

    // A click at four fifths of the chart's width, in the bounds panel: about three minutes in.
    p.click(chart, a.width * 4 / 5, a.height / 3);
    p.sync();
    // The window covers the tree; out of the way with it.
    XUnmapWindow(p.display(), chart);
    p.sync();
    const drel_test::Pixels after = p.grabUntil(w, [&](const drel_test::Pixels& g) {
        return treePixels(g) > before + 500;
    });
    if (const char* dir = std::getenv("CORVANE_SCREENSHOT_DIR"))
        p.saveScreenshot(std::string(dir) + "/progress-jump.ppm");
    EXPECT_GT(treePixels(after), before + 500);

    // Continue goes on from the moment: the program keeps running and drawing.
    ASSERT_TRUE(p.selectMenu(w, EmulationPane, ContinueEntry));
    p.sync();
    usleep(300000);
    EXPECT_TRUE(p.running()) << p.errorOutput();
    EXPECT_GE(treePixels(p.grab(w)), treePixels(after) / 2);
    p.kill();
}

}  // namespace
}  // namespace client_test
