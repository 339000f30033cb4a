/*
 * Pins down how points, rectangles and lines behave: rectangles sort their corners and count as
 * empty without area, lines order their ends by x and can be clipped to a rectangle. Larger sets
 * of cases are tables of raw coordinates and expected corners, run through one loop. Printed text
 * ends up in the shared string captured, once captureOutput() has put capture() in the place of
 * the message panel. A test that checks printing has to call it first and clear the string between
 * checks.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/core/Line.h"

#include "frontend/core/TextOutput.h"

namespace {

// Text is only ever appended by capture(), so the output of several print() calls gathers here
// until a test clears it.
std::string captured;

// Stands in for the message panel: the geometry prints through the program's printf.
void capture(const char* text) { captured += text; }

// The panel hook and the enabling flag are globals and stay set after the calling test; the
// collected text is the only thing that starts afresh.
void captureOutput()
{
    drel::setTextPanels({capture, nullptr});
    drel::displayAreaEnabled = 1;
    captured.clear();
}

}  // namespace

using drel::Line;
using drel::Point;
using drel::Rect;

namespace {

// The points a and b go in unordered. (x1, y1) is the expected corner with the smaller
// coordinates, (x2, y2) the one with the larger.
struct RectCase {
    int ax, ay, bx, by;
    int x1, y1, x2, y2;
    bool empty;
};

// Each coordinate is sorted on its own: (5, 7) and (2, 9) give the corners (2, 7) and (5, 9),
// neither of which was passed in. Without width or height the rectangle is empty, yet its corners
// can still be read.
TEST(Rect, NormalisedFromTwoPoints)
{
    const RectCase cases[] = {
        {5, 7, 2, 9, 2, 7, 5, 9, false},
        {3, 1, 3, 8, 3, 1, 3, 8, true},
        {9, 9, 1, 1, 1, 1, 9, 9, false},
        {1, 4, 6, 4, 1, 4, 6, 4, true},
        {-2, 3, 4, -5, -2, -5, 4, 3, false},
    };
    for (const RectCase& c : cases) {
        Rect<int> r(Point<int>(c.ax, c.ay), Point<int>(c.bx, c.by));
        EXPECT_EQ(r.p1().x(), c.x1);
        EXPECT_EQ(r.p1().y(), c.y1);
        EXPECT_EQ(r.p2().x(), c.x2);
        EXPECT_EQ(r.p2().y(), c.y2);
        EXPECT_EQ(r.isEmpty(), c.empty) << c.ax << "," << c.ay << " " << c.bx << "," << c.by;
    }
}

// An empty point can be read and gives 0, so callers must ask isEmpty() to tell it from a real
// point at the origin.
TEST(Rect, DefaultIsEmptyWithEmptyPoints)
{
    Rect<double> r;
    EXPECT_TRUE(r.isEmpty());
    EXPECT_TRUE(r.p1().isEmpty());
    EXPECT_TRUE(r.p2().isEmpty());
    Point<double> p;
    EXPECT_TRUE(p.isEmpty());
    EXPECT_EQ(p.x(), 0.0);
    Point<double> q(1.5, 2.5);
    EXPECT_FALSE(q.isEmpty());
    p = Point<double>();  // assignment always yields a point
    EXPECT_FALSE(p.isEmpty());
}

// Since an empty source is ignored, assignment cannot make a filled rectangle empty again; r keeps
// its corners through the first two assignments.
TEST(Rect, AssignmentIgnoresEmptySourceAndCopiesOtherwise)
{
    Rect<double> r(0, 0, 4, 3);
    r = Rect<double>();
    EXPECT_FALSE(r.isEmpty());
    EXPECT_EQ(r.p2().x(), 4.0);
    r = Rect<double>(1, 1, 1, 5);  // degenerate, hence empty: ignored as well
    EXPECT_EQ(r.p1().x(), 0.0);
    // The corners are sorted when the source is built, so r receives (-1, -2) and (7, 8).
    r = Rect<double>(7, 8, -1, -2);
    EXPECT_FALSE(r.isEmpty());
    EXPECT_EQ(r.p1().x(), -1.0);
    EXPECT_EQ(r.p1().y(), -2.0);
    EXPECT_EQ(r.p2().x(), 7.0);
    EXPECT_EQ(r.p2().y(), 8.0);

    Rect<double> e;
    e = r;  // an empty target takes over the source
    EXPECT_FALSE(e.isEmpty());
    EXPECT_FALSE(e.p1().isEmpty());
    EXPECT_TRUE(e == r);

    // copies own their points
    Rect<double> c(r);
    // Moving the copy takes its left edge from -1 to 0 while r stays at -1, which would fail if
    // both shared their points.
    c.translate(1, 1);
    EXPECT_EQ(r.p1().x(), -1.0);
    EXPECT_EQ(c.p1().x(), 0.0);
    EXPECT_EQ(&r, &(r = r));
}

// The expected corners are read only when overlap is true; the zeros in the other rows are
// fillers.
struct IntersectCase {
    Rect<int> a, b;
    bool overlap;
    int x1, y1, x2, y2;
};

// The result runs from the larger of the lower coordinates to the smaller of the upper ones: (0,
// 0, 10, 10) with (-5, 2, 3, 20) gives (0, 2, 3, 10). A shared edge or corner has no area and so
// counts as no overlap.
TEST(Rect, Intersect)
{
    const IntersectCase cases[] = {
        {Rect<int>(0, 0, 10, 10), Rect<int>(5, 5, 15, 15), true, 5, 5, 10, 10},
        {Rect<int>(0, 0, 10, 10), Rect<int>(2, 3, 4, 5), true, 2, 3, 4, 5},
        {Rect<int>(0, 0, 10, 10), Rect<int>(10, 0, 20, 10), false, 0, 0, 0, 0},  // shared edge
        {Rect<int>(0, 0, 10, 10), Rect<int>(10, 10, 20, 20), false, 0, 0, 0, 0},  // corner
        {Rect<int>(0, 0, 10, 10), Rect<int>(-5, 2, 3, 20), true, 0, 2, 3, 10},
        {Rect<int>(0, 0, 10, 10), Rect<int>(11, 0, 20, 10), false, 0, 0, 0, 0},
    };
    for (const IntersectCase& c : cases) {
        // Each pair is tried both ways round, as the result must not depend on which rectangle is
        // asked.
        for (int order = 0; order < 2; ++order) {
            Rect<int> r = order ? c.b.intersect(c.a) : c.a.intersect(c.b);
            EXPECT_EQ(!r.isEmpty(), c.overlap);
            if (c.overlap) {
                EXPECT_EQ(r.p1().x(), c.x1);
                EXPECT_EQ(r.p1().y(), c.y1);
                EXPECT_EQ(r.p2().x(), c.x2);
                EXPECT_EQ(r.p2().y(), c.y2);
            }
        }
    }
}

// Borders belong to the rectangle, so it contains itself. A single side that sticks out is enough
// for false, such as 5.5 above the upper limit 5.
TEST(Rect, ContainsIsInclusive)
{
    Rect<double> r(0, 0, 10, 5);
    EXPECT_TRUE(r.contains(r));
    EXPECT_TRUE(r.contains(Rect<double>(0, 1, 10, 2)));
    EXPECT_FALSE(r.contains(Rect<double>(-0.5, 1, 3, 2)));
    EXPECT_FALSE(r.contains(Rect<double>(1, 1, 3, 5.5)));
    EXPECT_FALSE(Rect<double>(1, 1, 2, 2).contains(r));
}

TEST(Rect, TranslateMovesBothCorners)
{
    Rect<int> r(1, 2, 3, 4);
    r.translate(-5, 10);
    EXPECT_EQ(r.p1().x(), -4);
    EXPECT_EQ(r.p1().y(), 12);
    EXPECT_EQ(r.p2().x(), -2);
    EXPECT_EQ(r.p2().y(), 14);
}

// The ends are swapped as whole points, not sorted by coordinate as in Rect: (4, 0) and (1, 5)
// become (1, 5) and (4, 0), with y still falling.
TEST(Line, OrderedByX)
{
    Line<double> l(Point<double>(4, 0), Point<double>(1, 5));
    EXPECT_FALSE(l.isEmpty());
    EXPECT_EQ(l.p1().x(), 1.0);
    EXPECT_EQ(l.p1().y(), 5.0);
    EXPECT_EQ(l.p2().x(), 4.0);
    EXPECT_EQ(l.p2().y(), 0.0);
    EXPECT_TRUE(Line<double>().isEmpty());
}

// Expected ends are listed in order of x and are read only when empty is false.
struct ClipCase {
    const char* what;
    double ax, ay, bx, by;
    bool empty;
    double x1, y1, x2, y2;
};

// Steep case worked out: from (-1, 1) to (1, 7) the slope is 3, so the line enters at x = 0 with y
// = 4 and reaches y = 5 at x = 1/3. Vertical lines have equal x and keep the direction they were
// given, which is why the downward one runs from 5 to 0.
TEST(Line, ClipToRectangle)
{
    const Rect<double> r(0, 0, 5, 5);
    const double n = 0;
    const ClipCase cases[] = {
        {"inside", 1, 1, 4, 3, false, 1, 1, 4, 3},
        {"touching border", 0, 0, 5, 5, false, 0, 0, 5, 5},
        {"left of it", -10, 1, -1, 4, true, n, n, n, n},
        {"above it", 1, 6, 4, 9, true, n, n, n, n},
        {"horizontal through", -10, 2, 10, 2, false, 0, 2, 5, 2},
        {"vertical through", 3, -7, 3, 12, false, 3, 0, 3, 5},
        {"vertical downwards", 3, 12, 3, -7, false, 3, 5, 3, 0},
        {"diagonal rising", -5, -5, 10, 10, false, 0, 0, 5, 5},
        {"diagonal falling", -5, 10, 10, -5, false, 0, 5, 5, 0},
        {"shallow rising out right", 1, 1, 11, 6, false, 1, 1, 5, 3},
        {"shallow rising out top", 1, 4, 7, 7, false, 1, 4, 3, 5},
        {"shallow falling out bottom", 1, 1, 7, -2, false, 1, 1, 3, 0},
        {"steep rising out top and left", -1, 1, 1, 7, false, 0, 4, 1.0 / 3.0, 5},
        {"steep falling from above", 2, 9, 4, 1, false, 3, 5, 4, 1},
        {"one end inside", 2, 2, 12, 2, false, 2, 2, 5, 2},
    };
    for (const ClipCase& c : cases) {
        Line<double> l(c.ax, c.ay, c.bx, c.by);
        Line<double> s = l.clip(r);
        EXPECT_EQ(s.isEmpty(), c.empty) << c.what;
        if (c.empty)
            continue;
        // The cut points come from floating-point arithmetic, and 1/3 has no exact value, hence
        // the small tolerance.
        EXPECT_NEAR(s.p1().x(), c.x1, 1e-12) << c.what;
        EXPECT_NEAR(s.p1().y(), c.y1, 1e-12) << c.what;
        EXPECT_NEAR(s.p2().x(), c.x2, 1e-12) << c.what;
        EXPECT_NEAR(s.p2().y(), c.y2, 1e-12) << c.what;
        EXPECT_LE(s.p1().x(), s.p2().x()) << c.what;
    }
}

TEST(Line, ClipMissingACornerIsNotDetected)
{
    // The bounding box meets the rectangle, the segment passes outside its corner.
    Line<double> l(4, 7, 7, 4);
    Line<double> s = l.clip(Rect<double>(0, 0, 5, 5));
    EXPECT_FALSE(s.isEmpty());
    // Points of the square have an x + y of at most 10, while the segment runs along x + y = 11.
    EXPECT_GT(s.p1().x() + s.p1().y(), 10.0 - 1e-9);
}

// Integer points are printed with six decimals like the others. Rectangles and lines show their
// sorted form, not the order of the arguments, and empty shapes print one sentence without
// coordinates.
TEST(Geometry, PrintFormats)
{
    captureOutput();
    Point<int>(3, 4).print();
    EXPECT_EQ(captured, "x: 3.000000 y: 4.000000\n");
    captured.clear();
    Point<double>().print();
    Rect<int>().print();
    Line<double>().print();
    EXPECT_EQ(captured, "This Point is empty!\nThis Rect is empty!\nThis Line is empty!\n");
    captured.clear();
    Rect<double>(2, 1, 0, 0).print();
    EXPECT_EQ(captured,
              "The two max points of the Rect are:\nx: 0.000000 y: 0.000000\nx: 2.000000 y: 1.000000\n");
    captured.clear();
    Line<double>(1, 2, 0, 0.5).print();
    EXPECT_EQ(captured,
              "The two end points of the Line are:\nx: 0.000000 y: 0.500000\nx: 1.000000 y: 2.000000\n");
}

}  // namespace
