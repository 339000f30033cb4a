// The built program with the scip preset replaying a real solver run: key c with the pointer on
// the root folds the whole tree into one glyph under it, E brings the same picture back.

#include "TreeClientTest.h"

#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/support/ProgramDriver.h"

namespace client_test {
namespace {

constexpr int EmulationPane = 5, StartEntry = 0;
constexpr std::uint32_t RoyalBlue = 0x4169E1;  // solved
constexpr std::uint32_t GlyphFill = 0xD9D9D9;  // gray85

// The window's picture once it has stopped changing for a while.
drel_test::Pixels settled(drel_test::Program& p, Window w)
{
    drel_test::Pixels last = p.grab(w);
    int still = 0;
    for (int i = 0; i < 100 && still < 5; ++i) {
        usleep(100000);
        p.sync();
        drel_test::Pixels now = p.grab(w);
        still = now.rgb == last.rgb ? still + 1 : 0;
        last = std::move(now);
    }
    return last;
}

TEST(FoldingEndToEnd, KeyCOnTheRootFoldsTheSolverTreeAndEUnfoldsIt)
{
    TempDir home;
    drel_test::Program::Options options;
    options.resourceDirectory = "";  // the preset's directory, found beside the program
    options.workingDirectory = home.path();
    options.args = {"-xrm", "*Corvane.geometry: 900x700+0+0", "-preset", "scip"};
    drel_test::Program p(options);
    ASSERT_TRUE(p.started());
    Window w = p.waitForWindow("Corvane");
    ASSERT_NE(w, 0u) << p.errorOutput();

    // A recorded run of 113 nodes and 2.4 s, replayed to its end.
    ASSERT_TRUE(p.loadThroughDialog(
        w, std::string(CORVANE_SOLVER_OUTPUT) + "/p1650-2.txt.default_release.tree"));
    ASSERT_TRUE(p.selectMenu(w, EmulationPane, StartEntry));
    const auto started = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - started < std::chrono::milliseconds(3000))
        usleep(100000);
    const drel_test::Pixels whole = settled(p, w);
    p.keepScreenshot("folding-whole");
    ASSERT_GT(whole.count(RoyalBlue), 200);
    EXPECT_EQ(whole.count(GlyphFill), 0);

    // The root: the topmost solved pixel of the canvas, below the menu bar.
    int rootX = -1, rootY = -1;
    for (int y = 40; y < whole.height && rootY < 0; ++y)
        for (int x = 0; x < whole.width; ++x)
            if (whole.at(x, y) == RoyalBlue) {
                rootX = x;
                rootY = y;
                break;
            }
    ASSERT_GE(rootY, 0);
    XTestFakeMotionEvent(p.display(), -1, rootX, rootY + 2, CurrentTime);
    p.focus(w);
    p.key("c");
    const drel_test::Pixels folded = p.grabUntil(w, [](const drel_test::Pixels& s) {
        return s.count(GlyphFill) > 100;
    });
    p.keepScreenshot("folding-root-folded");
    EXPECT_GT(folded.count(GlyphFill), 100);
    // Above the glyph only the root is left: one block of its colour, no edge below it.
    int apexY = -1;
    for (int y = 0; y < folded.height && apexY < 0; ++y)
        for (int x = 0; x < folded.width; ++x)
            if (folded.at(x, y) == GlyphFill) {
                apexY = y;
                break;
            }
    ASSERT_GT(apexY, 0);
    int rows = 0;
    for (int y = 0; y < apexY; ++y)
        for (int x = 0; x < folded.width; ++x)
            if (folded.at(x, y) == RoyalBlue) {
                ++rows;
                break;
            }
    int top = -1;
    for (int y = 0; y < apexY && top < 0; ++y)
        for (int x = 0; x < folded.width; ++x)
            if (folded.at(x, y) == RoyalBlue) {
                top = y;
                break;
            }
    EXPECT_GE(rows, apexY - top - 2) << "solved pixels in one block down to the glyph";

    p.key("E");
    const drel_test::Pixels back = p.grabUntil(w, [&](const drel_test::Pixels& s) {
        return s.rgb == whole.rgb;
    });
    EXPECT_TRUE(back.rgb == whole.rgb);
    EXPECT_TRUE(p.running()) << p.errorOutput();
    p.kill();
}

}  // namespace
}  // namespace client_test
