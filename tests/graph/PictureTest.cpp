// The picture model on the real drawing area: storing, drawing, erasing and finding nodes, adding
// and recolouring edges, and the repaints, read back as pixels.

#include "GraphFixture.h"

#include "frontend/DrawContext.h"

#include <X11/Xlib.h>

#include <fstream>
#include <iterator>
#include <set>

using namespace drel;
using drel_test::GraphFixture;
using drel_test::Pixels;

namespace {

// Red filled circles, green filled squares, blue outlined circles, black outlined squares;
// orange edges (category 1), magenta edges (category 2).
const char* const looks = "Nodes 1: red white TimesMedium -nyy -Red\n"
                          "Nodes 2: green white TimesMedium -nyn -Green\n"
                          "Nodes 3: blue white TimesMedium -nny -Blue\n"
                          "Nodes 4: black white TimesMedium -nnn -Black\n"
                          "Edges 1: orange -Orange\n"
                          "Edges 2: magenta -Magenta\n";

// Gives all node categories the same radius in world units, which are two pixels each. It goes
// through thePlexor, so it can only be called after start().
void setRadius(double r)
{
    for (int i = 1; i <= thePlexor->maxNodeCategories(); ++i)
        thePlexor->nodeCategory(i)->setRadius(r);
}

// How many pixels of the square of side 2h + 1 around a window pixel have the colour.
long around(const Pixels& p, int cx, int cy, int h, std::uint32_t colour)
{
    // Positions outside the image are skipped, so the square may reach over the border. With h = 1
    // it covers 3 x 3 pixels, which allows for an outline that lies one pixel off its computed
    // place.
    long n = 0;
    for (int y = cy - h; y <= cy + h; ++y)
        for (int x = cx - h; x <= cx + h; ++x)
            if (x >= 0 && y >= 0 && x < p.width && y < p.height && p.at(x, y) == colour)
                ++n;
    return n;
}

}  // namespace

// One node of each look, far enough apart that the boxes of radius 8 do not overlap. Pixels at the
// centre tell filled from outlined, pixels near a corner tell square from circle.
TEST_F(GraphFixture, EachCategoryDrawsItsOwnShapeAndColour)
{
    start(looks, new drel_test::TestPlexor(20, 2));
    setRadius(8);
    // The count creates the slots 1 to 5 and drops what was stored earlier, so it has to come
    // before the first setNode().
    nodes()->setNodeCount(5);
    nodes()->setNode(1, 1, 20, 20, true, -1);
    nodes()->setNode(2, 2, 60, 20, true, -1);
    nodes()->setNode(3, 3, 20, 60, true, -1);
    nodes()->setNode(4, 4, 60, 60, true, -1);
    // A red circle with the mark of the green category inside.
    nodes()->setNode(1, 5, 85, 85, true, 2);
    area()->repaint();
    const Pixels p = pixels();
    const std::uint32_t bg = widgetBackground();
    const std::uint32_t red = colour("red"), green = colour("green"), blue = colour("blue"),
                        black = colour("black");

    EXPECT_EQ(p.at(px(20), py(20)), red);
    // (7, 7) from the centre is about 9.9 units away: outside a circle of radius 8, but inside the
    // square of the same radius.
    EXPECT_EQ(p.at(px(20 + 7), py(20 + 7)), bg) << "a circle leaves its box's corners";
    EXPECT_EQ(p.at(px(60), py(20)), green);
    EXPECT_EQ(p.at(px(60 + 7), py(20 + 7)), green) << "a square fills its corners";
    EXPECT_EQ(p.at(px(20), py(60)), bg) << "outlines are not filled";
    EXPECT_GT(around(p, px(20 + 8), py(60), 1, blue), 0);
    EXPECT_EQ(p.at(px(60), py(60)), bg);
    EXPECT_GT(around(p, px(60 + 8), py(60 + 8), 1, black), 0) << "the outline's corner";
    EXPECT_EQ(p.at(px(85), py(85)), green) << "the second category's mark";
    // Six units out lies between the mark's radius of 4 and the node's radius of 8, so the first
    // category shows; three units out is still inside the mark.
    EXPECT_EQ(p.at(px(85 + 6), py(85)), red);
    EXPECT_EQ(p.at(px(85 + 3), py(85)), green) << "the mark has half the radius";
}

TEST_F(GraphFixture, EdgesLieUnderTheirNodes)
{
    start(looks, new drel_test::TestPlexor(20, 2));
    setRadius(5);
    nodes()->setNodeCount(3);
    nodes()->setNode(1, 1, 20, 50, true, -1);
    nodes()->setNode(2, 2, 80, 50, true, -1);
    nodes()->setNode(2, 3, 50, 50, true, -1);
    // The edge spans x = 20 to 80 at y = 50. With radius 5 the nodes cover 15 to 25, 45 to 55 and
    // 75 to 85, so x = 35 shows the bare edge and the three centres show whether a node lies on
    // top.
    edges()->draw(1, 1, 2);  // runs right through node 3
    area()->repaint();
    const Pixels p = pixels();
    EXPECT_EQ(p.at(px(35), py(50)), colour("orange"));
    EXPECT_EQ(p.at(px(20), py(50)), colour("red"));
    EXPECT_EQ(p.at(px(80), py(50)), colour("green"));
    EXPECT_EQ(p.at(px(50), py(50)), colour("green"));
}

TEST_F(GraphFixture, SamePairInEitherOrderIsOneEdgeRecoloured)
{
    // Two edge categories are needed here, as TestPlexor has one by default and recolouring needs
    // a second.
    start(looks, new drel_test::TestPlexor(20, 2));
    nodes()->setNodeCount(4);
    nodes()->setNode(1, 1, 10, 50, false, -1);
    nodes()->setNode(1, 2, 90, 50, false, -1);
    nodes()->setNode(1, 3, 50, 10, false, -1);

    edges()->draw(1, 1, 2);
    EXPECT_EQ(at(50, 50), colour("orange")) << "drawn at once";
    // The reversed pair must find the stored edge and change its category; a second entry would
    // raise the size to 2.
    edges()->draw(2, 1, 2);
    EXPECT_EQ(edges()->size(), 1);
    ASSERT_NE(edges()->edge(2, 1), nullptr);
    EXPECT_EQ(edges()->edge(2, 1)->category, plexor()->edgeCategory(2));
    edges()->draw(1, 2, 1);
    EXPECT_EQ(edges()->size(), 1);
    EXPECT_EQ(edges()->edge(1, 2)->category, plexor()->edgeCategory(1));
    EXPECT_EQ(edges()->edge(1, 2)->from, 1) << "kept as first stored";

    // Ignored: equal ends, node 0, a node above the count, unknown categories.
    const int ignored[][3] = {{1, 3, 3}, {1, 0, 3}, {1, 3, 0}, {1, 1, 5}, {1, -1, 2},
                              {0, 1, 3}, {3, 1, 3}, {-1, 1, 3}};
    // Each row is category, from, to. With four slots and two edge categories, node 5 and category
    // 3 are the first values past the end. The size stays 1 only if a row neither adds an edge nor
    // is taken for a new one.
    for (const auto& c : ignored) {
        edges()->draw(c[0], c[1], c[2]);
        EXPECT_EQ(edges()->size(), 1) << c[0] << " " << c[1] << " " << c[2];
    }
    // The rows with a bad category all name the pair 1-3, which is otherwise valid, so it would
    // exist if one of them had been accepted.
    EXPECT_EQ(edges()->edge(1, 3), nullptr);

    // Node 4 has a slot but no node: the edge is kept and has nothing to connect.
    edges()->draw(2, 3, 4);
    EXPECT_EQ(edges()->size(), 2);
    clear();
    area()->repaint();
    // Edge 1-2 was last set to category 1, so magenta could only come from the edge between 3 and
    // the empty slot 4.
    EXPECT_EQ(pixels().count(colour("magenta")), 0);
}

TEST_F(GraphFixture, OnlyStoredNodesAreDrawnAndOnlyVisibleOnesErased)
{
    start(looks, new drel_test::TestPlexor(20, 2));
    setRadius(6);
    nodes()->setNodeCount(10);
    // The untouched canvas is the reference: comparing whole images also catches drawing at places
    // the test does not name.
    const Pixels blank = pixels();

    // Invalid numbers and categories leave the picture unchanged.
    nodes()->setNode(1, 0, 50, 50, true, -1);
    // 11 is one past the ten slots, as 21 below is one past the twenty categories.
    nodes()->setNode(1, 11, 50, 50, true, -1);
    nodes()->setNode(0, 5, 50, 50, true, -1);
    nodes()->setNode(21, 5, 50, 50, true, -1);
    // The loop runs from 0 to 11 to take in the numbers just outside the slots at both ends.
    for (int n = 0; n <= 11; ++n)
        EXPECT_EQ(nodes()->node(n), nullptr) << n;

    nodes()->drawNode(1, 7, -1);  // never stored
    EXPECT_EQ(nodes()->node(7), nullptr);
    EXPECT_EQ(pixels().rgb, blank.rgb);

    // An invisible node over an edge: erasing it must not touch the edge.
    nodes()->setNode(1, 1, 20, 50, false, -1);
    nodes()->setNode(1, 2, 80, 50, false, -1);
    nodes()->setNode(2, 3, 50, 50, false, 25);
    ASSERT_NE(nodes()->node(3), nullptr);
    // 25 is above the twenty categories. A bad second category is dropped and the node is still
    // stored, whereas a bad first category refuses the node.
    EXPECT_EQ(nodes()->node(3)->secondCategory, nullptr);
    edges()->draw(1, 1, 2);
    const Pixels withEdge = pixels();
    nodes()->eraseNode(3);
    EXPECT_FALSE(nodes()->node(3)->visible);
    // The node's place lies on the edge, so painting background there would cut a gap into the
    // line and change the image.
    EXPECT_EQ(pixels().rgb, withEdge.rgb);
    nodes()->eraseNode(0);
    nodes()->eraseNode(11);
    nodes()->eraseNode(9);  // a slot without a node

    nodes()->drawNode(2, 3, -1);
    // drawNode() makes a stored node visible again and takes over the category it is given, here
    // the same one as before.
    EXPECT_TRUE(nodes()->node(3)->visible);
    EXPECT_EQ(at(50, 50), colour("green"));
    nodes()->drawNode(0, 3, -1);  // a bad category changes nothing
    EXPECT_EQ(nodes()->node(3)->category, plexor()->nodeCategory(2));
    nodes()->drawNode(1, 3, 2);
    EXPECT_EQ(nodes()->node(3)->category, plexor()->nodeCategory(1));
    EXPECT_EQ(nodes()->node(3)->secondCategory, plexor()->nodeCategory(2));
    EXPECT_EQ(at(50, 50), colour("green"));
    // With radius 6 the mark reaches 3 units out, so the point 4 units from the centre shows the
    // first category.
    EXPECT_EQ(at(50 + 4, 50), colour("red"));
}

TEST_F(GraphFixture, EraseWithoutBackgroundColourUsesTheWidgetsBackground)
{
    start(looks);
    setRadius(6);
    nodes()->setNodeCount(2);
    // Stored invisible, so the image taken next is empty and can be compared with the one after
    // erasing.
    nodes()->setNode(1, 1, 50, 50, false, -1);
    const Pixels blank = pixels();
    // 0 stands for a colour that was not registered; the looks have no background line, which
    // makes erasing fall back to the widget's own colour.
    ASSERT_EQ(area()->findColor("Background"), 0);
    nodes()->drawNode(1, 1, -1);
    const long red = pixels().count(colour("red"));
    // Radius 6 is 12 pixels, so the full circle has about 450 red ones; 100 is a loose lower bound
    // that does not depend on how the circle is rasterised.
    EXPECT_GT(red, 100);
    nodes()->eraseNode(1);
    EXPECT_FALSE(nodes()->node(1)->visible);
    EXPECT_EQ(pixels().rgb, blank.rgb);
    // The category's own colour is back for the next drawing.
    nodes()->drawNode(1, 1, -1);
    // Erasing paints the node's shape in another colour. The equal count shows that this did not
    // stay behind in the category's drawing state.
    EXPECT_EQ(pixels().count(colour("red")), red);
}

TEST_F(GraphFixture, EraseUsesTheRegisteredBackgroundColour)
{
    // The joined string is a temporary that lives until the call returns, which is long enough for
    // start() to write it to the file.
    start((std::string(looks) + "DrawAreaBackgroundColor: yellow\n").c_str());
    setRadius(6);
    nodes()->setNodeCount(2);
    nodes()->setNode(1, 1, 20, 50, true, -1);
    nodes()->setNode(1, 2, 80, 50, true, -1);
    edges()->draw(1, 1, 2);
    area()->repaint();
    const std::uint32_t yellow = colour("yellow");
    ASSERT_NE(area()->findColor("Background"), 0);
    ASSERT_EQ(at(50, 20), yellow);

    nodes()->eraseNode(1);
    const Pixels p = pixels();
    // Half a side of 14 pixels covers the whole circle of 12 pixels radius with a small margin, so
    // a leftover rim would be counted.
    EXPECT_EQ(around(p, px(20), py(50), 14, colour("red")), 0);
    EXPECT_EQ(p.at(px(20), py(50)), yellow);
    EXPECT_EQ(p.at(px(50), py(50)), colour("orange")) << "only the node is erased";

    edges()->edge(1, 2)->erase(nodes());
    EXPECT_EQ(pixels().count(colour("orange")), 0);
    EXPECT_EQ(at(50, 50), yellow);
    // Erasing only removed the pixels; the pair is still stored, and drawing it again with its old
    // category must paint it even though nothing in the model changes.
    edges()->draw(1, 1, 2);
    EXPECT_EQ(at(50, 50), colour("orange"));
}

// Node boxes need a shared area with the repainted rectangle, while edges count as soon as they
// touch it. The three rectangles put node 2 and edge 1-2 just on either side of that rule.
TEST_F(GraphFixture, ABoxTouchingAnAreaIsNotRedrawnAnEdgeTouchingItIs)
{
    start(looks, new drel_test::TestPlexor(20, 2));
    setRadius(5);
    nodes()->setNodeCount(3);
    nodes()->setNode(1, 1, 20, 50, true, -1);
    nodes()->setNode(2, 2, 40, 50, true, -1);  // box 35..45
    nodes()->setNode(3, 3, 70, 30, true, -1);
    edges()->draw(1, 1, 2);

    // Clears first, so that what shows afterwards was drawn by these two calls alone. The empty
    // second rectangle ends the list, and edges go before nodes to lie under them.
    auto repaintOnly = [this](const Rect<double>& area) {
        clear();
        Rect<double> areas[2] = {area, Rect<double>()};
        EdgeInformation::repaint(areas, edges());
        NodeInformation::repaint(areas, nodes());
    };

    // The area begins at x = 45, exactly where the box of node 2 ends, and 5 units right of the
    // edge's end at 40.
    repaintOnly(Rect<double>(45, 0, 100, 100));
    Pixels p = pixels();
    EXPECT_EQ(around(p, px(40), py(50), 8, colour("green")), 0) << "box only touches";
    EXPECT_EQ(p.at(px(30), py(50)), widgetBackground()) << "the edge ends left of the area";
    EXPECT_GT(around(p, px(70 + 5), py(30), 1, colour("blue")), 0) << "node inside";

    repaintOnly(Rect<double>(40, 0, 100, 100));
    p = pixels();
    // x = 30 lies outside the area that starts at 40: an edge that is selected is drawn in full,
    // not clipped to the area.
    EXPECT_EQ(p.at(px(30), py(50)), colour("orange")) << "an end on the border";
    EXPECT_EQ(p.at(px(40), py(50)), colour("green"));
    EXPECT_EQ(p.count(colour("red")), 0) << "node 1 lies outside";

    // Crossing without an end inside: the edge 1-2 passes through (30, 50).
    repaintOnly(Rect<double>(28, 45, 32, 55));
    // x = 25 is left of the area 28 to 32 and no node is redrawn there, so the colour comes from
    // the whole edge being drawn.
    EXPECT_EQ(at(25, 50), colour("orange"));

    // An empty first area ends the list.
    clear();
    // The second rectangle covers the whole world and would bring everything back if the list were
    // read past its empty first entry.
    Rect<double> none[2] = {Rect<double>(), Rect<double>(0, 0, 100, 100)};
    EdgeInformation::repaint(none, edges());
    NodeInformation::repaint(none, nodes());
    EXPECT_EQ(pixels().count(colour("orange")) + pixels().count(colour("red")), 0);
}

TEST_F(GraphFixture, OnlyRepaintsOfASmallPartBuildTheIndexOfPlaces)
{
    // Building the index of a big picture's places costs more than a repaint of all of it; a
    // wheel step in from the fitted view (two thirds of the picture) must not pay for one that
    // finds too much to be used, a zoom into a corner should.
    start(looks, new drel_test::TestPlexor(20, 2));
    // The grid points are 100 / 59, about 1.7 units, apart. A radius of 0.2 keeps the boxes small,
    // so the share of nodes in an area follows the share of the surface.
    setRadius(0.2);
    const int side = 60;  // 3600 nodes on a grid over 0..100, a chain of edges through them
    nodes()->setNodeCount(side * side);
    for (int i = 0; i < side * side; ++i) {
        // Column is i % 60 and row is i / 60: i = 61 is node 62 in column 1 of row 1, near (1.7,
        // 1.7).
        nodes()->setNode(1, i + 1, 100.0 * (i % side) / (side - 1), 100.0 * (i / side) / (side - 1), true, -1);
        if (i > 0)
            edges()->draw(1, i, i + 1);
    }
    struct Case {
        const char* what;
        Rect<double> area;
        bool indexed;
    };
    // Of the 3600 nodes, the areas hold all, 48 x 48 = 2304 (64 %), 30 x 60 = 1800 (half) and 12 x
    // 12 = 144 (4 %). Only the last share is small enough for the index.
    const Case cases[] = {
        {"the whole picture", Rect<double>(-10, -10, 110, 110), false},
        {"a wheel step in", Rect<double>(10, 10, 90, 90), false},
        {"two halves", Rect<double>(0, 0, 50, 100), false},
        {"a corner", Rect<double>(0, 0, 20, 20), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A node placed again makes the index stale: each case starts without one.
        nodes()->setNode(1, 1, 0, 0, true, -1);
        Rect<double> areas[2] = {c.area, Rect<double>()};
        EdgeInformation::repaint(areas, edges());
        NodeInformation::repaint(areas, nodes());
        EXPECT_EQ(nodes()->areaIndexed(), c.indexed);
        EXPECT_EQ(edges()->areaIndexed(), c.indexed);
    }
}

TEST_F(GraphFixture, OnlyTheFirstFourAreasCount)
{
    start(looks, new drel_test::TestPlexor(20, 2));
    setRadius(2);
    nodes()->setNodeCount(5);
    for (int i = 1; i <= 5; ++i)
        nodes()->setNode(1, i, 10 + 20 * (i - 1), 50, true, -1);
    clear();
    // Five rectangles are filled and the sixth stays empty, so the list has an end even for a
    // reader that goes past four.
    Rect<double> areas[6];
    for (int i = 0; i < 5; ++i)
        areas[i] = Rect<double>(5 + 20 * i, 45, 15 + 20 * i, 55);
    NodeInformation::repaint(areas, nodes());
    const Pixels p = pixels();
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(p.at(px(10 + 20 * (i - 1)), py(50)), colour("red")) << i;
    // Node 5 at x = 90 lies in the middle of the fifth area, 85 to 95, so only the limit of four
    // keeps it away.
    EXPECT_EQ(p.at(px(90), py(50)), widgetBackground());
}

TEST_F(GraphFixture, SetNodeCountDropsEverythingEarlier)
{
    start(looks, new drel_test::TestPlexor(20, 2));
    setRadius(5);
    // Before the first setNodeCount() the count is -1, which differs from the 0 of a picture that
    // was set up without nodes.
    EXPECT_EQ(nodes()->count(), -1);
    EXPECT_EQ(nodes()->nodeNearest(Point<double>(0, 0)), -1);
    nodes()->setNodeCount(3);
    EXPECT_EQ(nodes()->nodeNearest(Point<double>(0, 0)), -1) << "slots but no nodes";
    nodes()->setNode(1, 1, 20, 50, true, -1);
    nodes()->setNode(1, 2, 80, 50, true, -1);
    edges()->draw(1, 1, 2);
    area()->repaint();
    ASSERT_GT(pixels().count(colour("red")), 0);

    // The same count again still empties the slots and the edge list; nothing is kept because the
    // size did not change.
    nodes()->setNodeCount(3);
    EXPECT_EQ(nodes()->node(1), nullptr);
    EXPECT_EQ(edges()->size(), 0);
    EXPECT_EQ(edges()->edge(1, 2), nullptr);
    area()->repaint();
    const Pixels p = pixels();
    EXPECT_EQ(p.count(colour("red")), 0);
    EXPECT_EQ(p.count(colour("orange")), 0);
    // Counting all pixels as background also rules out remains in colours other than the two
    // checked above.
    EXPECT_EQ(p.count(widgetBackground()), static_cast<long>(p.width) * p.height);

    nodes()->setNodeCount(-4);
    // A negative count is taken as 0, and with no slots the edge below has no valid ends and is
    // refused.
    EXPECT_EQ(nodes()->count(), 0);
    edges()->draw(1, 1, 2);
    EXPECT_EQ(edges()->size(), 0);
}

TEST_F(GraphFixture, NearestNodeCountsInvisibleNodesAndTheLowestNumberWinsTies)
{
    start(looks);
    nodes()->setNodeCount(6);
    // Node 4 is stored before node 2, so a tie decided by the order of storing would give 4 where
    // the lowest number gives 2.
    nodes()->setNode(1, 4, 10, 10, true, -1);
    nodes()->setNode(1, 2, 30, 10, false, -1);
    nodes()->setNode(1, 5, 10, 30, true, -1);
    // Before the nodes are indexed (the index is built while the event loop idles), and after.
    for (bool indexed : {false, true}) {
        SCOPED_TRACE(indexed);
        if (indexed)
            nodes()->indexNow();
        // Nothing between setNode() and here runs the event loop, which could build the index
        // early and leave the first round without its unindexed case.
        EXPECT_EQ(nodes()->indexed(), indexed);
        // Squared distances from (28, 12) are 8 to node 2 and 328 to node 4, so the invisible node
        // wins clearly.
        EXPECT_EQ(nodes()->nodeNearest(Point<double>(28, 12)), 2);
        EXPECT_EQ(nodes()->nodeNearest(Point<double>(20, 10)), 2) << "tie between 2 and 4";
        EXPECT_EQ(nodes()->nodeNearest(Point<double>(10, 20)), 4) << "tie between 4 and 5";
        EXPECT_EQ(nodes()->nodeNearest(Point<double>(-1000, 1000)), 5);
    }
    // A node that moves is found where it went.
    nodes()->setNode(1, 2, 100, 100, true, -1);
    // Moving a node must drop the index at once, or the next query would still look for node 2 at
    // (30, 10).
    EXPECT_FALSE(nodes()->indexed());
    EXPECT_EQ(nodes()->nodeNearest(Point<double>(99, 99)), 2);
    nodes()->indexNow();
    EXPECT_EQ(nodes()->nodeNearest(Point<double>(99, 99)), 2);
    // With node 2 gone to (100, 100), node 4 at squared distance 328 beats node 5 at 648.
    EXPECT_EQ(nodes()->nodeNearest(Point<double>(28, 12)), 4);
}

TEST_F(GraphFixture, NumbersAreFittedForTheDigitsOfTheNodeCount)
{
    start("Nodes 1: black white TimesMedium -yyn -Squares\n"
          "Nodes 2: black white TimesMedium -yyy -Circles\n");
    setRadius(10);
    nodes()->setNodeCount(1000);
    nodes()->setNode(1, 7, 25, 50, true, -1);
    nodes()->setNode(2, 8, 75, 50, true, -1);
    nodes()->setNode(1, 1000, 25, 20, true, -1);
    const DrawContext* squares = area()->getContext(plexor()->nodeCategory(1)->fontContextId());
    const DrawContext* circles = area()->getContext(plexor()->nodeCategory(2)->fontContextId());
    // Without a font the checks on fitting below would have nothing to measure, so the test stops
    // here.
    ASSERT_TRUE(squares->hasFont());

    nodes()->drawNode(1, 7, -1);
    EXPECT_EQ(squares->lastCount, 4) << "squares: the four digits of 1000";
    ASSERT_TRUE(squares->fontFits);
    // Kept from the one-digit number to compare with 1000: the size follows the digits of the node
    // count, not those of the number drawn.
    const int heightFor7 = squares->fontHeight;
    nodes()->drawNode(1, 1000, -1);
    EXPECT_EQ(squares->lastCount, 4);
    EXPECT_EQ(squares->fontHeight, heightFor7) << "the same font for every number";
    EXPECT_GT(around(pixels(), px(25), py(50), 8, colour("white")), 0) << "the number is drawn";

    nodes()->drawNode(2, 8, -1);
    // Four digits less two: circles are fitted for 2 characters where squares are fitted for 4.
    EXPECT_EQ(circles->lastCount, 2) << "circles: two characters fewer";
}

TEST_F(GraphFixture, TheSampleResourceFileGivesEveryColourNumberItsOwnLook)
{
    std::ifstream in(CORVANE_SOURCE_DIR "/resources/GRAPHStandardResource.rsc");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string rsc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened also reads as an empty string, so this check covers a missing
    // file.
    ASSERT_FALSE(rsc.empty());
    start(rsc.c_str());
    setRadius(4);
    nodes()->setNodeCount(20);
    // Node i gets category i on a grid five wide and four high: i = 7 lands in column 1 of row 1,
    // at (30, 30).
    for (int i = 1; i <= 20; ++i)
        nodes()->setNode(i, i, 10 + 20 * ((i - 1) % 5), 10 + 20 * ((i - 1) / 5), true, -1);
    area()->repaint();
    const Pixels p = pixels();

    // The background is in the set from the start, so a look that cannot be told from the empty
    // canvas fails like a repeated colour.
    std::set<std::uint32_t> seen{widgetBackground()};
    for (int i = 1; i <= 20; ++i) {
        const NodeCategory* c = plexor()->nodeCategory(i);
        ASSERT_NE(area()->getContext(c->contextId()), nullptr) << "colour of " << i;
        ASSERT_NE(area()->getContext(c->fontContextId()), nullptr) << "number colour of " << i;
        EXPECT_TRUE(area()->getContext(c->fontContextId())->hasFont()) << i;
        EXPECT_FALSE(c->hidden()) << i;
        const double x = 10 + 20 * ((i - 1) % 5), y = 10 + 20 * ((i - 1) / 5);
        const std::uint32_t centre = p.at(px(x), py(y));
        EXPECT_TRUE(seen.insert(centre).second) << "colour " << i << " repeats or is the background";
        // 3.5 units both ways is about 4.9 from the centre, outside a circle of radius 4 but
        // inside the square, so this pixel shows which shape was drawn.
        EXPECT_EQ(p.at(px(x + 3.5), py(y + 3.5)), c->circles() ? widgetBackground() : centre) << i;
    }
    // The highlight is the one red square among the first colours a solver uses.
    EXPECT_EQ(p.at(px(30), py(10)), colour("red"));
    EXPECT_FALSE(plexor()->nodeCategory(2)->circles());
    for (int i : {1, 3, 4, 5})
        EXPECT_TRUE(plexor()->nodeCategory(i)->circles()) << i;
    ASSERT_NE(area()->getContext(plexor()->edgeCategory(1)->contextId()), nullptr);
}
