/*
 * Checks the arithmetic that places a picture on paper, without a display or a file. The tests
 * follow the order in which a page is worked out: sheet sizes, margins typed in centimetres, the
 * area left inside them, and the transform that fits a world region into that area. Lengths are
 * whole points, and y grows upwards on the sheet. Rectangles are compared as text, so a mismatch
 * shows all four corners at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "postscript/core/PageGeometry.h"
#include "postscript/core/PaperFormats.h"

using drel::Rect;

namespace {

std::string corners(const Rect<int>& r)
{
    // Empty rectangles compare alike whatever corners they hold.
    if (r.isEmpty())
        return "empty";
    return std::to_string(r.p1().x()) + " " + std::to_string(r.p1().y()) + " " +
           std::to_string(r.p2().x()) + " " + std::to_string(r.p2().y());
}

TEST(PaperFormats, UprightThenTurnedA2ToA6)
{
    const drel::PaperFormats table;
    // The global pointer is expected to lead to the table just constructed.
    ASSERT_EQ(drel::paperFormats, &table);
    const char* expected[] = {"0 0 1184 1680", "0 0 840 1184", "0 0 592 840", "0 0 420 592",
                              "0 0 296 420",   "0 0 1680 1184", "0 0 1184 840", "0 0 840 592",
                              "0 0 592 420",   "0 0 420 296"};
    // Formats 0 to 4 are upright and 5 to 9 the same sheets turned, so format i + 5 swaps the
    // width and height of format i. The page area cases below pick sheets by these indices.
    for (int i = 0; i < drel::PaperFormats::count; ++i)
        EXPECT_EQ(corners(table[i]), expected[i]) << "format " << i;
}

TEST(Margins, CentimetreTextsBecomePoints)
{
    // A centimetre is 72 / 2.54 = 28.35 points, so "2" is 56.69 and becomes 57. For "-1" the
    // expected -27 fits adding a half and cutting towards zero: -28.35 + 0.5 = -27.85. Text with
    // no finite number counts as one centimetre, trailing letters are ignored, and huge values
    // stop at marginLimit.
    const struct {
        const char* text;
        int points;
    } cases[] = {
        {"2.54", 72},       {"1.52", 43},      {" 1.52", 43},   {"2", 57},
        {"0", 0},           {"abc", 28},       {"", 28},        {"-1", -27},
        {"3cm", 85},        {"nan", 28},       {"inf", 28},     {"1e300", drel::marginLimit},
        {"-1e300", -drel::marginLimit},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drel::marginPoints(c.text), c.points) << '"' << c.text << '"';
    EXPECT_EQ(drel::marginPoints(nullptr), 28);
}

TEST(Margins, ShownInCentimetresWithTwoDecimals)
{
    // 43 points are 1.517 cm. Two decimals are off by at most 0.005 cm, or 0.14 points, too little
    // to reach another whole point when read back.
    EXPECT_EQ(drel::marginText(43), " 1.52");
    EXPECT_EQ(drel::marginText(57), " 2.01");
    EXPECT_EQ(drel::marginText(28), " 0.99");
    EXPECT_EQ(drel::marginText(0), " 0.00");
    // Typed again, what the dialog shows gives the same margin back.
    for (int points : {0, 28, 43, 57, 72, 1000})
        EXPECT_EQ(drel::marginPoints(drel::marginText(points).c_str()), points) << points;
}

TEST(PageArea, InsideTheMarginsOfEachSheet)
{
    const drel::PaperFormats table;
    const struct {
        int format;
        int left, right, top, bottom;
        const char* area;
    } cases[] = {
        {2, 43, 43, 43, 43, "43 43 549 797"},   // A4 upright, default margins
        {7, 43, 43, 43, 43, "43 43 797 549"},   // A4 turned
        {6, 43, 43, 43, 43, "43 43 1141 797"},  // A3 turned: 1184 x 840
        {2, 0, 0, 0, 0, "0 0 592 840"},
        {2, 72, 28, 100, 10, "72 10 564 740"},
        {2, -28, -28, 0, 0, "-28 0 620 840"},   // negative margins reach past the sheet
        {2, 296, 296, 43, 43, "empty"},         // the margins meet
        {2, 400, 400, 43, 43, "empty"},         // they cross: nothing is left, not a turned area
        {2, 43, 43, 500, 500, "empty"},
        {4, drel::marginLimit, drel::marginLimit, drel::marginLimit, drel::marginLimit, "empty"},
    };
    // The bottom margin sets the lower y and the top margin the upper one. With margins 72, 28,
    // 100 and 10 on A4 the area ends at 592 - 28 = 564 and 840 - 100 = 740.
    for (const auto& c : cases)
        EXPECT_EQ(corners(drel::pageArea(table[c.format], c.left, c.right, c.top, c.bottom)),
                  c.area)
            << "format " << c.format << " margins " << c.left << " " << c.right << " " << c.top
            << " " << c.bottom;
}

TEST(PageArea, ShrinksByTwoAndAHalfPercentOnEverySide)
{
    // 506 x 754: 12.65 and 18.85 points, each corner truncated.
    EXPECT_EQ(corners(drel::shrinkPageArea(Rect<int>(43, 43, 549, 797))), "55 61 536 778");
    EXPECT_EQ(corners(drel::shrinkPageArea(Rect<int>())), "empty");
}

TEST(PageTransform, AWideViewFillsTheWidthAndIsCentredVertically)
{
    // The area is 506 x 754, so a 200 x 100 world could be scaled by 2.53 across or 7.54 up. The
    // smaller factor serves both directions, or the picture would overflow the width.
    const Rect<int> page(43, 43, 549, 797);
    for (bool yDown : {false, true}) {
        const drel::WorldTransform t =
            drel::pageTransform(Rect<double>(0, 0, 200, 100), page, yDown);
        ASSERT_FALSE(t.invalid);
        EXPECT_EQ(t.x(0), 43);
        EXPECT_EQ(t.x(200), 549);
        // Worked out from scale and offset directly, so that a shift of far less than a point is
        // noticed; 420 is midway between 43 and 797.
        const double centre = (t.sy * 50 + t.oy);
        EXPECT_NEAR(centre, 420, 1e-9);
        // 100 world units are 253 points high, half above and half below the centre.
        EXPECT_EQ(std::abs(t.y(100) - t.y(0)), 253);
        // A world whose y grows downwards is mirrored: its top is at the page's top.
        EXPECT_EQ(t.y(0) > t.y(100), yDown) << "yDown " << yDown;
    }
}

TEST(PageTransform, ATallViewFillsTheHeightAndIsCentredHorizontally)
{
    // Here the height decides: 754 / 50 = 15.08 against 506 / 10 = 50.6. The picture is 150.8
    // points wide, centred on 296, midway between 43 and 549.
    const drel::WorldTransform t =
        drel::pageTransform(Rect<double>(10, 10, 20, 60), Rect<int>(43, 43, 549, 797), false);
    EXPECT_EQ(t.y(10), 43);
    EXPECT_EQ(t.y(60), 797);
    EXPECT_NEAR(t.sx * 15 + t.ox, 296, 1e-9);
}

TEST(PageTransform, InvalidWithoutARegionOrAPage)
{
    const Rect<int> page(43, 43, 549, 797);
    // An empty world or page leaves nothing to scale by. Such a transform maps everything to 0,
    // and the nonzero arguments below would show up any scale or offset left in it.
    for (const auto& t : {drel::pageTransform(Rect<double>(), page, false),
                          drel::pageTransform(Rect<double>(0, 0, 1, 1), Rect<int>(), true)}) {
        EXPECT_TRUE(t.invalid);
        EXPECT_EQ(t.x(123.4), 0);
        EXPECT_EQ(t.y(-5), 0);
        EXPECT_EQ(t.length(9), 0);
    }
}

}  // namespace
