/*
 * Checks the mapping between world rectangles and window pixels. WorldTransform::make derives a
 * scale and an offset for each axis; x, y and length round to whole pixels, while worldX and
 * worldY go back without rounding. fitAspect comes before make when a view has to fill a window of
 * another shape, since it widens the view until both axes share one scale.
 */
#include <gtest/gtest.h>

#include "frontend/core/WorldTransform.h"

using drel::fitAspect;
using drel::Rect;
using drel::roundAway;
using drel::WorldTransform;

namespace {

TEST(WorldTransform, RoundsHalvesAwayFromZero)
{
    // The last two cases show the limit: values too large for an int stop at plus or minus
    // 1000000000 instead of overflowing in the conversion.
    const struct {
        double v;
        int r;
    } cases[] = {{0.5, 1}, {-0.5, -1}, {1.49, 1}, {-1.49, -1}, {2.5, 3}, {-2.5, -3}, {0, 0},
                 {199.9999, 200}, {1e12, 1000000000}, {-1e12, -1000000000}};
    for (const auto& c : cases)
        EXPECT_EQ(roundAway(c.v), c.r) << c.v;
}

TEST(WorldTransform, MapsTheWorldOntoA201By101Window)
{
    const Rect<double> world(0, 0, 10, 5);
    // The device rectangle holds the first and last pixel, not a size: 201 pixels run from 0 to
    // 200, so the scale is 200 / 10 = 20.
    const Rect<int> device(0, 0, 200, 100);

    const WorldTransform up = WorldTransform::make(world, device, true);
    EXPECT_FALSE(up.invalid);
    EXPECT_DOUBLE_EQ(up.sx, 20.0);
    // With y up the scale is negative and the offset is the bottom pixel: world y 5 gives 100 - 5
    // * 20 = 0, and pixel 30 goes back to (100 - 30) / 20 = 3.5.
    EXPECT_DOUBLE_EQ(up.sy, -20.0);
    EXPECT_EQ(up.x(0), 0);
    EXPECT_EQ(up.y(0), 100);
    EXPECT_EQ(up.x(10), 200);
    EXPECT_EQ(up.y(5), 0);
    EXPECT_EQ(up.length(0.025), 1);  // 0.5 pixel rounds up
    EXPECT_DOUBLE_EQ(up.worldX(30), 1.5);
    EXPECT_DOUBLE_EQ(up.worldY(30), 3.5);  // no rounding on the way back

    const WorldTransform down = WorldTransform::make(world, device, false);
    EXPECT_EQ(down.x(0), 0);
    EXPECT_EQ(down.y(0), 0);
    EXPECT_EQ(down.x(10), 200);
    EXPECT_EQ(down.y(5), 100);
    EXPECT_DOUBLE_EQ(down.worldY(30), 1.5);
}

TEST(WorldTransform, EmptyRectanglesGiveAnInvalidTransform)
{
    const Rect<int> device(0, 0, 200, 100);
    const WorldTransform a = WorldTransform::make(Rect<double>(), device, true);
    // One side of length zero is enough to make the transform invalid, here the window's width.
    const WorldTransform b = WorldTransform::make(Rect<double>(0, 0, 10, 5), Rect<int>(0, 0, 0, 100), false);
    for (const WorldTransform& t : {a, b}) {
        EXPECT_TRUE(t.invalid);
        EXPECT_EQ(t.sx, 0.0);
        EXPECT_EQ(t.ox, 0.0);
        EXPECT_EQ(t.x(123.4), 0);
        EXPECT_EQ(t.y(-7), 0);
        // The way back must not divide by the zero scale; it answers 0 as the way forward does.
        EXPECT_EQ(t.worldX(10), 0.0);
    }
}

TEST(WorldTransform, FittingWidensSymmetricallyToTheWindowsAspect)
{
    struct Case {
        Rect<double> r;
        Rect<int> d;
        double x1, y1, x2, y2;
    };
    // The missing extent is split evenly over both sides. A 1 x 1 view in a 300 x 100 window needs
    // width 3, so 2 is added, 1 on each side, giving -1 to 2. The other axis is never shrunk, so
    // all that was asked for stays visible.
    const Case cases[] = {
        // 1:1 view in a 3:1 window: wider in x about its centre
        {Rect<double>(0, 0, 1, 1), Rect<int>(0, 0, 300, 100), -1, 0, 2, 1},
        // 4:1 view in a 2:1 window: taller in y
        {Rect<double>(0, 0, 4, 1), Rect<int>(0, 0, 200, 100), 0, -0.5, 4, 1.5},
        // already fitting: unchanged
        {Rect<double>(0, 0, 10, 5), Rect<int>(0, 0, 200, 100), 0, 0, 10, 5},
        // empty window: unchanged
        {Rect<double>(2, 3, 4, 5), Rect<int>(0, 0, 0, 100), 2, 3, 4, 5},
    };
    for (const Case& c : cases) {
        // fitAspect changes its argument in place, so it works on a copy of the constant case.
        Rect<double> r(c.r);
        fitAspect(r, c.d);
        EXPECT_DOUBLE_EQ(r.p1().x(), c.x1);
        EXPECT_DOUBLE_EQ(r.p1().y(), c.y1);
        EXPECT_DOUBLE_EQ(r.p2().x(), c.x2);
        EXPECT_DOUBLE_EQ(r.p2().y(), c.y2);
    }
}

TEST(WorldTransform, FittedViewFillsTheWindowExactly)
{
    // A 201 x 101 window has the ratio 200 : 100; a square view is widened in x.
    Rect<double> visible(0, 0, 1, 1);
    const Rect<int> device(0, 0, 200, 100);
    fitAspect(visible, device);
    // The fitted view runs from -0.5 to 1.5 in x, so the scale is 200 / 2 = 100 and the centre 0.5
    // lands on (0.5 + 0.5) * 100 = 100.
    const WorldTransform t = WorldTransform::make(visible, device, true);
    EXPECT_EQ(t.x(visible.p1().x()), 0);
    EXPECT_EQ(t.x(visible.p2().x()), 200);
    EXPECT_EQ(t.y(visible.p1().y()), 100);
    EXPECT_EQ(t.y(visible.p2().y()), 0);
    EXPECT_EQ(t.x(0.5), 100);  // the view's centre stays in the middle
}

}  // namespace
