// The wheel and the keys on the canvas, with real events through XTest: buttons 4 and 5 zoom
// around the pointer, a burst of them is one step for Undo, "+" and "-" zoom around the centre,
// "Home" and "f" fit, the arrows scroll. The world (0, 0)-(20, 10) fills 201 x 101 pixels: ten
// pixels per world unit, world y = (100 - pixel y) / 10.

#include "DrawAreaSupport.h"

#include "tests/support/FakeInput.h"
#include "framework/UndoCmd.h"
#include "frontend/ViewCmds.h"

#include <X11/extensions/XTest.h>

#include <cmath>
#include <unistd.h>

namespace {

using drel::Rect;
using drel::WheelZoomCmd;
using drel_test::DrawAreaFixture;
using drel_test::Raw;

void expectRect(const Rect<double>& r, const Rect<double>& e, double tolerance = 1e-9)
{
    EXPECT_NEAR(r.p1().x(), e.p1().x(), tolerance);
    EXPECT_NEAR(r.p1().y(), e.p1().y(), tolerance);
    EXPECT_NEAR(r.p2().x(), e.p2().x(), tolerance);
    EXPECT_NEAR(r.p2().y(), e.p2().y(), tolerance);
}

// The world rectangle r zoomed by k around the world point (x, y).
Rect<double> scaled(const Rect<double>& r, double x, double y, double k)
{
    return Rect<double>(x + (r.p1().x() - x) * k, y + (r.p1().y() - y) * k,
                        x + (r.p2().x() - x) * k, y + (r.p2().y() - y) * k);
}

class WheelKeys : public DrawAreaFixture {
protected:
    void wheel(bool in, int clicks = 1)
    {
        for (int i = 0; i < clicks; ++i) {
            button(in ? 4 : 5, true);
            button(in ? 4 : 5, false);
        }
    }
    void key(const char* name)
    {
        drel_test::fakeKey(display(), name);
        XSync(display(), False);
        app.processEvents();
    }
    bool undoAvailable() const { return drel::theUndoCmd->isActive(); }
    void undo() { app.press(app.menuEntry("Edit", "Undo")); }
    // The main window focused as a window manager focuses it, and the pointer moved onto the
    // canvas from outside.
    void focusCanvas()
    {
        XSetInputFocus(display(), XtWindow(app.shell()), RevertToParent, CurrentTime);
        XTestFakeMotionEvent(display(), -1, 0, 0, 0);
        XSync(display(), False);
        app.processEvents();
        pointerTo(100, 50);
        XSync(display(), False);
        app.processEvents();
    }

    // Every checkerboard cell whose centre is on the screen shows its colour where the view
    // `expected` (aspect 2:1, filling the window) puts that centre.
    void expectCellsWhere(const Rect<double>& expected)
    {
        const Raw shown = windowPixels();
        const double s = 200.0 / expected.width();
        int checked = 0;
        for (int i = 0; i < 20; ++i)
            for (int j = 0; j < 10; ++j) {
                const double px = (i + 0.5 - expected.p1().x()) * s;
                const double py = 100 - (j + 0.5 - expected.p1().y()) * s;
                if (px < 1 || py < 1 || px > 199 || py > 99)
                    continue;
                const unsigned long colour = pixelOf((i + j) % 2 ? picture.dark : picture.light);
                EXPECT_EQ(shown.at(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py))),
                          colour)
                    << "cell " << i << "," << j;
                ++checked;
            }
        EXPECT_GT(checked, 0);
    }
};

TEST_F(WheelKeys, ABurstZoomsAroundThePointerAndUndoesInOneStep)
{
    startWindow();
    const Raw before = windowPixels();
    pointerTo(60, 40);  // world (6, 6)
    wheel(true, 3);
    const double k = std::pow(WheelZoomCmd::Factor, -3);
    const Rect<double> expected = scaled(Rect<double>(0, 0, 20, 10), 6, 6, k);
    expectRect(area()->visibleRect(), expected);
    // The world point under the pointer stayed under it.
    EXPECT_EQ(area()->worldToDeviceX(6), 60);
    EXPECT_EQ(area()->worldToDeviceY(6), 40);
    expectCellsWhere(expected);
    EXPECT_TRUE(windowPixels() == pixmapPixels());
    EXPECT_TRUE(area()->fitImageCmd()->isActive());
    ASSERT_TRUE(undoAvailable());

    undo();
    expectRect(area()->visibleRect(), Rect<double>(0, 0, 20, 10));
    const Raw back = windowPixels();
    EXPECT_TRUE(back == before) << back.firstDifference(before);
    EXPECT_FALSE(undoAvailable());
}

TEST_F(WheelKeys, APauseStartsANewBurst)
{
    startWindow();
    pointerTo(150, 30);
    wheel(true, 2);
    const Rect<double> afterFirst = area()->visibleRect();
    usleep((WheelZoomCmd::BurstGap + 300) * 1000);
    wheel(true);
    EXPECT_LT(area()->visibleRect().width(), afterFirst.width());
    undo();
    expectRect(area()->visibleRect(), afterFirst);

    // Another command in between ends a burst as well: a scroll, then the wheel again.
    wheel(true);
    area()->draggingCmd()->scrollBy(5, 0);
    const Rect<double> scrolled = area()->visibleRect();
    wheel(true);
    undo();
    expectRect(area()->visibleRect(), scrolled);
}

TEST_F(WheelKeys, ZoomingOutStopsAtTheWholeWorld)
{
    startWindow();
    pointerTo(30, 80);
    wheel(false);
    expectRect(area()->visibleRect(), Rect<double>(0, 0, 20, 10));
    EXPECT_FALSE(undoAvailable());  // nothing happened, nothing to undo

    wheel(true, 4);
    const Rect<double> in = area()->visibleRect();
    wheel(false);
    // One step out around the same pointer undoes one step in.
    expectRect(area()->visibleRect(), scaled(in, 3, 2, WheelZoomCmd::Factor), 1e-9);
    wheel(false, 10);
    expectRect(area()->visibleRect(), Rect<double>(0, 0, 20, 10), 1e-9);
}

TEST_F(WheelKeys, PlusAndMinusZoomAroundTheCentreArrowsScrollHomeAndFFit)
{
    startWindow();
    focusCanvas();
    key("plus");
    const Rect<double> zoomed = scaled(Rect<double>(0, 0, 20, 10), 10, 5, 1 / WheelZoomCmd::Factor);
    expectRect(area()->visibleRect(), zoomed, 0.06);  // the centre pixel is 100, 50
    key("minus");
    expectRect(area()->visibleRect(), Rect<double>(0, 0, 20, 10), 1e-9);

    key("plus");
    key("plus");
    const Rect<double> z = area()->visibleRect();
    const double s = area()->transform().sx;
    key("Right");
    EXPECT_NEAR(area()->visibleRect().p1().x(), z.p1().x() + 25 / s, 1e-9);  // an eighth
    key("Left");
    key("Left");
    EXPECT_NEAR(area()->visibleRect().p1().x(), z.p1().x() - 25 / s, 1e-9);
    // With y up, Down shows what is below: smaller world y.
    key("Down");
    EXPECT_LT(area()->visibleRect().p1().y(), z.p1().y());
    for (int i = 0; i < 20; ++i)
        key("Up");
    EXPECT_NEAR(area()->visibleRect().p2().y(), 10, 1e-9);  // stops at the world's edge
    expectCellsWhere(area()->visibleRect());

    key("Home");
    expectRect(area()->visibleRect(), Rect<double>(0, 0, 20, 10));
    key("plus");
    key("f");
    expectRect(area()->visibleRect(), Rect<double>(0, 0, 20, 10));
}

TEST_F(WheelKeys, ButtonsOneToThreeAndSpaceAreLeftAlone)
{
    startWindow();
    focusCanvas();
    key("space");
    key("a");
    expectRect(area()->visibleRect(), Rect<double>(0, 0, 20, 10));
    pointerTo(50, 50);
    button(1, true);
    button(1, false);
    button(3, true);
    button(3, false);
    EXPECT_EQ(client->presses1.size(), 1u);
    EXPECT_EQ(client->presses3.size(), 1u);
    expectRect(area()->visibleRect(), Rect<double>(0, 0, 20, 10));
}

TEST_F(WheelKeys, NothingHappensWithoutAPicture)
{
    startWindow("", false);
    focusCanvas();
    wheel(true);
    key("plus");
    key("Right");
    expectRect(area()->visibleRect(), Rect<double>(0, 0, 20, 10));
    EXPECT_FALSE(undoAvailable());
}

}  // namespace
