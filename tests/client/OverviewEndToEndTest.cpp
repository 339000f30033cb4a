// View > Overview in the built program: zoomed far into one corner of the tree, the best node is
// out of sight; a click on it in the overview brings it back into the main window, and dragging
// in the overview moves the main view with the pointer.

#include "TreeClientTest.h"

#include <X11/extensions/XTest.h>

#include "tests/support/ProgramDriver.h"

namespace client_test {
namespace {

constexpr std::uint32_t Blue = 0x0000FF;   // branched
constexpr std::uint32_t Green = 0x00FF00;  // best
constexpr int ViewPane = 2;

struct Spot {
    long n = 0;
    int x = 0, y = 0;                          // centre
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // bounding box
};

Spot spotOf(const drel_test::Pixels& p, std::uint32_t colour)
{
    Spot s;
    long sx = 0, sy = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) == colour) {
                ++s.n;
                sx += x;
                sy += y;
                s.x0 = std::min(s.x0, x);
                s.y0 = std::min(s.y0, y);
                s.x1 = std::max(s.x1, x);
                s.y1 = std::max(s.y1, y);
            }
    if (s.n) {
        s.x = static_cast<int>(sx / s.n);
        s.y = static_cast<int>(sy / s.n);
    }
    return s;
}

TEST(OverviewEndToEnd, ClickBringsANodeIntoViewAndDragMovesTheMainView)
{
    ResourceDir resources(testResourceText().c_str());
    drel_test::Program::Options options;
    options.resourceDirectory = resources.path();
    options.args = {"-xrm", "*Corvane.geometry: 900x700+0+0", examplePath("knapsack-node-limit.tree")};
    drel_test::Program p(options);
    ASSERT_TRUE(p.started());
    Window w = p.waitForWindow("Corvane");
    ASSERT_NE(w, 0u) << p.errorOutput();
    Display* d = p.display();

    drel_test::Pixels whole = p.grabSettled(w);
    for (int i = 0; i < 50 && whole.count(Blue) == 0; ++i)
        whole = p.grabSettled(w);
    const Spot tree = spotOf(whole, Blue), best = spotOf(whole, Green);
    ASSERT_GT(best.n, 0);
    // Ten wheel steps in at the corner of the tree farthest from the best node.
    const int cx = best.x > (tree.x0 + tree.x1) / 2 ? tree.x0 : tree.x1;
    const int cy = best.y > (tree.y0 + tree.y1) / 2 ? tree.y0 : tree.y1;
    p.moveTo(w, cx, cy);
    for (int i = 0; i < 10; ++i) {
        XTestFakeButtonEvent(d, 4, True, CurrentTime);
        XTestFakeButtonEvent(d, 4, False, CurrentTime);
    }
    XFlush(d);
    ASSERT_EQ(p.grabSettled(w).count(Green), 0);

    ASSERT_TRUE(p.selectMenu(w, ViewPane, p.menuEntryCount(w, ViewPane) - 2));
    Window overview = p.waitForWindow("Overview");
    ASSERT_NE(overview, 0u);
    // Beside the main window, which it would cover.
    XMoveWindow(d, overview, 920, 0);
    p.sync();
    const drel_test::Pixels map = p.grabUntil(overview, [](const drel_test::Pixels& g) {
        return g.count(Green) > 0;
    });
    const Spot bestThere = spotOf(map, Green);
    ASSERT_GT(bestThere.n, 0);

    p.click(overview, bestThere.x, bestThere.y);
    const drel_test::Pixels found = p.grabSettled(w);
    EXPECT_GT(found.count(Green), 0);
    p.keepScreenshot("overview-e2e");

    // A drag of 30 pixels to the left in the overview: the best node moves right in the main
    // window (the view goes left), unless the world's edge stops it.
    const Spot before = spotOf(found, Green);
    p.moveTo(overview, bestThere.x, bestThere.y);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XFlush(d);
    p.sync();
    p.moveTo(overview, bestThere.x - 30, bestThere.y);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XFlush(d);
    const Spot after = spotOf(p.grabSettled(w), Green);
    ASSERT_GT(after.n, 0);
    EXPECT_GT(after.x, before.x);

    EXPECT_TRUE(p.running()) << p.errorOutput();
    p.kill();
}

}  // namespace
}  // namespace client_test
