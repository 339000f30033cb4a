// The overview without a display: the world fitted into the image, the rectangle of the visible
// part after zooms and scrolls, the density image and the pans it asks of the main view.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "tree/core/overview.h"

namespace {

using drel::overview_map;
using drel::Rect;

TEST(OverviewMap, StretchesTheWorldOverTheWholeImage) {
    struct Case {
        const char* what;
        Rect<double> world;
        int w, h;
        double sx, sy;
    } cases[] = {
        {"wide world", Rect<double>(0, 0, 4000, 100), 200, 150, 0.05, 1.5},
        {"tall world, off the origin", Rect<double>(-10, -10, 90, 390), 200, 100, 2, 0.25},
        {"same aspect", Rect<double>(5, 5, 25, 20), 40, 30, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const overview_map m = overview_map::make(c.world, c.w, c.h);
        ASSERT_TRUE(m.valid());
        EXPECT_DOUBLE_EQ(m.sx, c.sx);
        EXPECT_DOUBLE_EQ(m.sy, c.sy);
        // The world's corners on the image's corners.
        EXPECT_NEAR(m.px(c.world.p1().x()), 0, 1e-12);
        EXPECT_NEAR(m.py(c.world.p1().y()), 0, 1e-12);
        EXPECT_NEAR(m.px(c.world.p2().x()), c.w, 1e-12);
        EXPECT_NEAR(m.py(c.world.p2().y()), c.h, 1e-12);
        EXPECT_DOUBLE_EQ(m.world_x(m.px(17.25)), 17.25);
        EXPECT_DOUBLE_EQ(m.world_y(m.py(-3.5)), -3.5);
    }
    EXPECT_FALSE(overview_map::make(Rect<double>(), 100, 100).valid());
    EXPECT_FALSE(overview_map::make(Rect<double>(0, 0, 10, 10), 0, 100).valid());
}

TEST(OverviewMap, ShrunkMapPutsEachBlockOfPixelsIntoOnePixel) {
    const overview_map m = overview_map::make(Rect<double>(-50, 0, 950, 300), 1000, 700);
    for (int k : {1, 2, 3, 7}) {
        SCOPED_TRACE(k);
        const overview_map s = m.shrunk(k);
        EXPECT_EQ(s.width, (1000 + k - 1) / k);
        EXPECT_EQ(s.height, (700 + k - 1) / k);
        // World points anywhere in the picture land in the block of the pixel they land in.
        for (double x : {-50.0, -49.9, 0.0, 123.4, 949.9})
            for (double y : {0.0, 0.1, 150.0, 299.9}) {
                EXPECT_EQ(static_cast<int>(s.px(x)), static_cast<int>(m.px(x)) / k) << x;
                EXPECT_EQ(static_cast<int>(s.py(y)), static_cast<int>(m.py(y)) / k) << y;
            }
    }
}

TEST(OverviewMap, VisibleRectangleFollowsZoomAndScroll) {
    // A world of 400 x 300 in an image of 200 x 150: two world units a pixel.
    const overview_map m = overview_map::make(Rect<double>(0, 0, 400, 300), 200, 150);
    struct Case {
        const char* what;
        Rect<double> visible;
        int x0, y0, x1, y1;
    } cases[] = {
        {"whole world", Rect<double>(0, 0, 400, 300), 0, 0, 199, 149},
        {"zoomed in twice, centred", Rect<double>(100, 75, 300, 225), 50, 37, 149, 112},
        {"scrolled right and down", Rect<double>(200, 150, 400, 300), 100, 75, 199, 149},
        {"partly past the world", Rect<double>(-50, 250, 50, 350), 0, 125, 24, 149},
        {"smaller than a pixel", Rect<double>(10.2, 10.2, 10.4, 10.4), 5, 5, 5, 5},
        {"past the world", Rect<double>(500, 0, 600, 100), 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const overview_map::box b = m.pixels_of(c.visible);
        EXPECT_EQ(b.x0, c.x0);
        EXPECT_EQ(b.y0, c.y0);
        EXPECT_EQ(b.x1, c.x1);
        EXPECT_EQ(b.y1, c.y1);
        EXPECT_EQ(b.empty(), c.x1 < c.x0);
    }
}

TEST(DensityGrid, CountsNodesPerPixelAndFindsTheDominantColour) {
    drel::density_grid g;
    ASSERT_TRUE(g.reset(overview_map::make(Rect<double>(0, 0, 10, 10), 10, 10)));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Node {
        double x, y;
        int colour;
    } nodes[] = {
        {2.5, 3.5, 4}, {2.1, 3.9, 4}, {2.9, 3.0, 7},      // pixel (2, 3): 4 leads
        {5.5, 5.5, 7}, {5.5, 5.5, 3},                       // pixel (5, 5): a tie, 3 wins
        {10.0, 10.0, 2}, {99, -99, 2},                      // edges and beyond: clamped
        {nan, 4.5, 25}, {-1e300, 4.5, 0},                   // broken places: left edge, "other"
    };
    for (const Node& n : nodes) g.add(n.x, n.y, n.colour);
    struct Expect {
        int px, py, count, dominant;
    } expected[] = {{2, 3, 3, 4}, {5, 5, 2, 3}, {9, 9, 1, 2}, {9, 0, 1, 2},
                    {0, 4, 2, 0}, {1, 1, 0, -1}, {-1, 0, 0, -1}, {10, 10, 0, -1}};
    for (const Expect& e : expected) {
        SCOPED_TRACE(::testing::Message() << e.px << "," << e.py);
        EXPECT_EQ(g.count(e.px, e.py), e.count);
        EXPECT_EQ(g.dominant(e.px, e.py), e.dominant);
    }
    EXPECT_EQ(g.densest(), 3);

    // Too big or no world: refused, and adding does nothing.
    EXPECT_FALSE(g.reset(overview_map::make(Rect<double>(0, 0, 10, 10), 600, 600)));
    g.add(1, 1, 1);
    EXPECT_EQ(g.count(0, 0), 0);
}

double luminance(drel::rgb c) {
    return 0.299 * ((c >> 16) & 0xff) + 0.587 * ((c >> 8) & 0xff) + 0.114 * (c & 0xff);
}

TEST(DensityGrid, ImageIsDarkerWhereMoreNodesStandInTheDominantColour) {
    drel::density_grid g;
    ASSERT_TRUE(g.reset(overview_map::make(Rect<double>(0, 0, 8, 1), 8, 1)));
    // Pixel x holds 2^x - 1 nodes of colour 5 (none in pixel 0), pixel 7 also a few of colour 6.
    for (int x = 1; x < 8; ++x)
        for (int i = 0; i < (1 << x) - 1; ++i) g.add(x + 0.5, 0.5, 5);
    for (int i = 0; i < 3; ++i) g.add(7.5, 0.5, 6);
    std::array<drel::rgb, 21> palette{};
    palette[5] = 0x2060ff;
    palette[6] = 0xff0000;
    const drel::rgb background = 0xffffff;
    std::vector<drel::rgb> image;
    g.render(palette, background, image);
    ASSERT_EQ(image.size(), 8u);
    EXPECT_EQ(image[0], background);
    for (int x = 2; x < 8; ++x) EXPECT_LT(luminance(image[x]), luminance(image[x - 1])) << x;
    // Every pixel in colour 5's hue: blue strongest, red weakest.
    for (int x = 1; x < 8; ++x) {
        const drel::rgb c = image[static_cast<std::size_t>(x)];
        EXPECT_GT(c & 0xff, (c >> 16) & 0xff) << x;
    }
    // The densest pixel is darker than the colour itself, a single node lighter.
    EXPECT_LT(luminance(image[7]), luminance(palette[5]));
    EXPECT_GT(luminance(image[1]), luminance(palette[5]));
}

// Priority colours (3 open, then 14 solution): a pixel holding one of their nodes shows it
// however many nodes of other colours stand there; other pixels show their majority.
TEST(DensityGrid, PriorityColoursShowWhereverTheyAre) {
    drel::density_grid g;
    ASSERT_TRUE(g.reset(overview_map::make(Rect<double>(0, 0, 5, 1), 5, 1)));
    g.set_priority({3, 14, 25, 3});  // out of range and repeated: ignored
    // Pixel by pixel, (colour, nodes): counted by hand.
    const std::vector<std::vector<std::pair<int, int>>> pixels = {
        {{4, 1000}, {3, 1}},            // one open node among a thousand pruned
        {{4, 1000}, {14, 2}, {3, 1}},   // open before solution
        {{4, 1000}, {14, 2}},           // a solution among pruned
        {{4, 3}, {5, 7}},               // no priority colour: the majority
        {},
    };
    const int shown[] = {3, 3, 14, 5, -1};
    std::array<drel::rgb, 21> palette{};
    palette[3] = 0xff8000;
    palette[4] = 0xff0000;
    palette[5] = 0x00a000;
    palette[14] = 0x0000ff;
    for (std::size_t x = 0; x < pixels.size(); ++x)
        for (auto [colour, nodes] : pixels[x])
            for (int i = 0; i < nodes; ++i) g.add(x + 0.5, 0.5, colour);
    const drel::rgb background = 0xffffff;
    std::vector<drel::rgb> image;
    g.render(palette, background, image);
    ASSERT_EQ(image.size(), pixels.size());
    for (std::size_t x = 0; x < pixels.size(); ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(g.dominant(static_cast<int>(x), 0), shown[x]);
        const int count = g.count(static_cast<int>(x), 0);
        EXPECT_EQ(image[x], shown[x] < 0 ? background
                                         : drel::density_shade(palette[shown[x]], background,
                                                               count, g.densest()));
    }
    // Without priorities the majority everywhere.
    g.set_priority({});
    EXPECT_EQ(g.dominant(0, 0), 4);
    EXPECT_EQ(g.dominant(2, 0), 4);
}

TEST(DensityGrid, PriorityColoursFromTheResources) {
    const std::uint32_t open = 1u << 3 | 1u << 4, solutions = 1u << 5;
    const struct {
        const char* value;
        std::vector<int> colours;
    } cases[] = {
        {nullptr, {3, 4, 5}},  // no key: the open colours, then the solution colours
        {"14 3", {14, 3}},     // in the order given
        {"", {}},              // none: the majority everywhere
        {"0 21 x 7", {7}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drel::overview_priority(c.value, open, solutions), c.colours)
            << (c.value ? c.value : "(none)");
}

TEST(OverviewPan, CentresTheVisiblePartWithinTheWorld) {
    const Rect<double> fitted(0, 0, 1000, 800);
    struct Case {
        const char* what;
        Rect<double> visible;
        double cx, cy;
        double dx, dy;
    } cases[] = {
        {"free", Rect<double>(100, 100, 300, 250), 500, 400, 300, 225},
        {"stopped at the left and top", Rect<double>(100, 100, 300, 250), 20, 10, -100, -100},
        {"stopped at the right and bottom", Rect<double>(100, 100, 300, 250), 990, 790, 700, 550},
        {"whole world shown", Rect<double>(0, 0, 1000, 800), 100, 100, 0, 0},
        {"wider than the world", Rect<double>(-100, 200, 1100, 400), 900, 100, 0, -200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const drel::pan p = drel::pan_to_centre(c.visible, fitted, c.cx, c.cy);
        EXPECT_DOUBLE_EQ(p.dx, c.dx);
        EXPECT_DOUBLE_EQ(p.dy, c.dy);
    }
}

}  // namespace
