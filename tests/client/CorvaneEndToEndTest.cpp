// The program as a new user meets it: start it, load an example through File > Load and its file
// dialog, see the tree, zoom into part of it, fit it back into the window, undo the fit.

#include "TreeClientTest.h"

#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>
#include <string>

#include "tests/support/ProgramDriver.h"

namespace client_test {
namespace {

constexpr std::uint32_t Blue = 0x0000FF;     // branched
constexpr std::uint32_t Orange = 0xFFA500;   // pruned
constexpr std::uint32_t Magenta = 0xFF00FF;  // infeasible
constexpr std::uint32_t Green = 0x00FF00;    // best

// Pane and entry positions in the menu bar.
constexpr int EditPane = 1, ViewPane = 2;
constexpr int UndoEntry = 0, AreaZoomEntry = 0, FitEntry = 1;

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    long pixels = 0;
    bool empty() const { return pixels == 0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

// Where the tree's node colours are on the screen.
Box treeBox(const drel_test::Pixels& p)
{
    Box b;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            std::uint32_t c = p.at(x, y);
            if (c == Blue || c == Orange || c == Magenta || c == Green) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
                ++b.pixels;
            }
        }
    return b;
}

bool near(const Box& a, const Box& b, int tolerance)
{
    return std::abs(a.x0 - b.x0) <= tolerance && std::abs(a.y0 - b.y0) <= tolerance &&
           std::abs(a.x1 - b.x1) <= tolerance && std::abs(a.y1 - b.y1) <= tolerance;
}

// Takes screenshots until the tree's place on the screen satisfies `done` and holds still, or
// ten seconds have passed; returns the last one.
template <class Done>
drel_test::Pixels settledShot(drel_test::Program& p, Done done)
{
    return p.grabSettled(0, [&](const drel_test::Pixels& s) { return done(treeBox(s)); }, 100);
}

TEST(TreeClientEndToEnd, LoadAnExampleThenZoomFitAndUndo)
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

    // File > Load, the path into the dialog's selection field, and Return for OK.
    ASSERT_TRUE(p.loadThroughDialog(w, examplePath("assignment.tree")));

    drel_test::Pixels shown = settledShot(p, [](const Box& b) { return !b.empty(); });
    p.keepScreenshot("loaded");
    for (std::uint32_t c : {Blue, Orange, Magenta, Green})
        EXPECT_GT(shown.count(c), 50) << std::hex << c;
    const Box whole = treeBox(shown);
    ASSERT_FALSE(whole.empty());
    // The root (branched, blue) is the top of the tree; the best node (green) is below it.
    Box green;
    for (int y = 0; y < shown.height && green.empty(); ++y)
        for (int x = 0; x < shown.width; ++x)
            if (shown.at(x, y) == Green) {
                green.y0 = y;
                green.pixels = 1;
                break;
            }
    bool blueOnTop = false;
    for (int x = whole.x0; x <= whole.x1; ++x)
        blueOnTop = blueOnTop || shown.at(x, whole.y0) == Blue;
    EXPECT_TRUE(blueOnTop);
    EXPECT_GT(green.y0, whole.y0);

    // View > Area Zoom, then a band dragged with button 1 over the lower left quarter of the tree.
    // On a loaded machine the drag can reach the program before it has switched into zoom mode;
    // then the whole sequence is tried again (a second Area Zoom on an inactive entry is harmless).
    Display* d = p.display();
    const int x0 = whole.x0 - 5, y0 = (whole.y0 + whole.y1) / 2 - 20;
    const int x1 = (whole.x0 + whole.x1) / 2, y1 = whole.y1 + 5;
    drel_test::Pixels zoomed;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        ASSERT_TRUE(p.selectMenu(w, ViewPane, AreaZoomEntry));
        // While the pulldown still holds the pointer a press would go to the menu, not the
        // canvas; the program gives the grab back when it has run the command.
        ASSERT_TRUE(p.waitForNoGrab());
        usleep(200000 * attempt);
        p.sync();
        XTestFakeMotionEvent(d, -1, x0, y0, CurrentTime);
        p.sync();
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        p.sync();
        for (int step = 1; step <= 10; ++step) {
            XTestFakeMotionEvent(d, -1, x0 + (x1 - x0) * step / 10, y0 + (y1 - y0) * step / 10,
                                 CurrentTime);
            XFlush(d);
        }
        p.sync();
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        zoomed = settledShot(p, [&](const Box& b) { return !b.empty() && !near(b, whole, 3); });
        if (!near(treeBox(zoomed), whole, 3))
            break;
    }
    p.keepScreenshot("zoomed");
    const Box zoomedBox = treeBox(zoomed);
    ASSERT_FALSE(zoomedBox.empty());
    // Fewer nodes, each drawn larger: the visible node pixels grow.
    EXPECT_GT(zoomedBox.pixels, whole.pixels * 3 / 2);
    EXPECT_FALSE(near(zoomedBox, whole, 3));

    // View > Fit To Window shows the whole tree as it was loaded.
    ASSERT_TRUE(p.selectMenu(w, ViewPane, FitEntry));
    const Box fitted = treeBox(settledShot(p, [&](const Box& b) { return near(b, whole, 2); }));
    p.keepScreenshot("fitted");
    EXPECT_TRUE(near(fitted, whole, 2));
    EXPECT_NEAR(fitted.pixels, whole.pixels, whole.pixels / 20);

    // Edit > Undo takes the fit back: the zoomed view returns.
    ASSERT_TRUE(p.selectMenu(w, EditPane, UndoEntry));
    const Box undone =
        treeBox(settledShot(p, [&](const Box& b) { return near(b, zoomedBox, 2); }));
    p.keepScreenshot("undone");
    EXPECT_TRUE(near(undone, zoomedBox, 2));
    EXPECT_NEAR(undone.pixels, zoomedBox.pixels, zoomedBox.pixels / 20);

    EXPECT_TRUE(p.running());
    p.kill();
}

}  // namespace
}  // namespace client_test
