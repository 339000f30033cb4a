// The wheel and the view keys in the built program, started on a file: "plus" zooms and "Home"
// fits again while the pointer rests on the canvas, the wheel zooms where the pointer is, and
// Edit > Undo takes the whole burst back.

#include "TreeClientTest.h"

#include <X11/extensions/XTest.h>

#include <algorithm>
#include <unistd.h>

#include "tests/support/ProgramDriver.h"

namespace client_test {
namespace {

constexpr std::uint32_t Blue = 0x0000FF;   // branched
constexpr std::uint32_t Green = 0x00FF00;  // best
constexpr int EditPane = 1, UndoEntry = 0;

using drel_test::centreOf;

TEST(WheelKeysEndToEnd, WheelZoomsAtThePointerUndoTakesTheBurstBackKeysZoomAndFit)
{
    ResourceDir resources(testResourceText().c_str());
    drel_test::Program::Options options;
    options.resourceDirectory = resources.path();
    options.args = {"-xrm", "*Corvane.geometry: 900x700+0+0", examplePath("assignment.tree")};
    drel_test::Program p(options);
    ASSERT_TRUE(p.started());
    Window w = p.waitForWindow("Corvane");
    ASSERT_NE(w, 0u) << p.errorOutput();
    Display* d = p.display();

    drel_test::Pixels whole = p.grabSettled();
    for (int i = 0; i < 50 && whole.count(Blue) == 0; ++i)
        whole = p.grabSettled();
    int gx = 0, gy = 0;
    ASSERT_TRUE(centreOf(whole, Green, gx, gy));
    const long greenBefore = whole.count(Green);

    // Keys, with the pointer resting on the canvas and the main window focused as a window
    // manager focuses it: no click needed.
    XTestFakeMotionEvent(d, -1, gx, gy, CurrentTime);
    p.focus(w);
    p.key("plus");
    EXPECT_GT(p.grabSettled().count(Green), greenBefore * 5 / 4);
    p.key("Home");
    EXPECT_EQ(p.grabSettled().count(Green), greenBefore);

    // Three clicks of the wheel with the pointer on the best node.
    XTestFakeMotionEvent(d, -1, gx, gy, CurrentTime);
    p.sync();
    for (int i = 0; i < 3; ++i) {
        XTestFakeButtonEvent(d, 4, True, CurrentTime);
        XTestFakeButtonEvent(d, 4, False, CurrentTime);
    }
    XFlush(d);
    const drel_test::Pixels zoomed = p.grabSettled();
    int zx = 0, zy = 0;
    ASSERT_TRUE(centreOf(zoomed, Green, zx, zy));
    // The node stays under the pointer and is drawn 1.25^3 times as large.
    EXPECT_NEAR(zx, gx, 2);
    EXPECT_NEAR(zy, gy, 2);
    EXPECT_GT(zoomed.count(Green), greenBefore * 3);

    ASSERT_TRUE(p.selectMenu(w, EditPane, UndoEntry));
    const drel_test::Pixels undone = p.grabSettled();
    EXPECT_EQ(undone.count(Green), greenBefore);
    int ux = 0, uy = 0;
    ASSERT_TRUE(centreOf(undone, Green, ux, uy));
    EXPECT_EQ(ux, gx);
    EXPECT_EQ(uy, gy);

    EXPECT_TRUE(p.running());
    p.kill();
}

}  // namespace
}  // namespace client_test
