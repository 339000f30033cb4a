// Painting: the world rectangle around the tree, growing the tree node by node, recolouring.

#include "TreeClientTest.h"

#include <X11/Intrinsic.h>

#include <algorithm>
#include <functional>
#include <string>

#include "tree/Corvane.h"
#include "frontend/DrawArea.h"
#include "graph/GraphInformation.h"
#include "graph/NodeInformation.h"

namespace client_test {
namespace {

constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Yellow = 0xFFFF00;
constexpr std::uint32_t Orange = 0xFFA500;
constexpr std::uint32_t Blue = 0x0000FF;
constexpr std::uint32_t Red = 0xFF0000;

using TreeClientPaint = TreeClientTest;

// A complete tree file of n nodes: the root and n - 1 children.
std::string star(int n)
{
    std::string text = "#TYPE: COMPLETE TREE\n-\n-\n#INFORMATION: STANDARD\n#NODE_NUMBER: AVAILABLE\n";
    text += std::to_string(n) + "\n" + std::to_string(n - 1) + "\n";
    for (int k = 2; k <= n; ++k)
        text += "e 1 " + std::to_string(k) + "\n";
    return text;
}

struct WorldCase {
    int nodes;
    double margin;  // share of width and height added on every side
    double extra;   // radii added to the tree's extent
};

TEST_F(TreeClientPaint, WorldRectangleHoldsTheTreeWithAMargin)
{
    start();
    TempDir dir;
    for (WorldCase c : {WorldCase{1, 0.5, 4}, WorldCase{3, 0.5, 4}, WorldCase{4, 0.125, 2},
                        WorldCase{12, 0.125, 2}, WorldCase{13, 0.05, 2}}) {
        SCOPED_TRACE(c.nodes);
        load(dir.write("star" + std::to_string(c.nodes) + ".tree", star(c.nodes)));
        drel::tree& t = client->getTree();
        ASSERT_EQ(t.get_count(), c.nodes);
        const double r = client->nodeRadius();
        const double w = t.max_x + c.extra * r, h = t.max_y + c.extra * r;
        // The share, but never less than a node and its outline (nor a glyph's overhang of a
        // layout unit sideways) beyond the outermost centres.
        const double mx = std::max({c.margin * w, 1.25 * r, 1.0});
        const double my = std::max(c.margin * h, 1.25 * r);
        drel::Rect<double> world = drel::theDrawArea->worldRect();
        EXPECT_DOUBLE_EQ(world.p1().x(), -mx);
        EXPECT_DOUBLE_EQ(world.p1().y(), -my);
        EXPECT_DOUBLE_EQ(world.p2().x(), w + mx);
        EXPECT_DOUBLE_EQ(world.p2().y(), h + my);
        EXPECT_LE(world.p1().y(), -r) << "the root is drawn whole";
        EXPECT_FALSE(drel::theDrawArea->yUp());
    }
    // One node with radius 1: 4 by 4, margins of 2.
    load(dir.write("one.tree", star(1)));
    drel::Rect<double> world = drel::theDrawArea->worldRect();
    EXPECT_EQ(world.p1().x(), -2.0);
    EXPECT_EQ(world.p1().y(), -2.0);
    EXPECT_EQ(world.p2().x(), 6.0);
    EXPECT_EQ(world.p2().y(), 6.0);
}

TEST_F(TreeClientPaint, AddNodeGrowsAndRedrawsTheTree)
{
    start();
    client->AddNode(0, 1, 3);
    client->AddNode(1, 2, 4);
    EXPECT_EQ(client->paintedNodes(), 2);
    drel_test::Pixels p = canvas();
    EXPECT_EQ(nodePixel(p, 1), Yellow);
    EXPECT_EQ(nodePixel(p, 2), Orange);

    // Without redraw the tree grows but the picture stays as it was.
    client->AddNode(1, 3, 5, 0);
    EXPECT_EQ(client->getTree().get_count(), 3);
    EXPECT_EQ(client->paintedNodes(), 2);
    client->AddNode(1, 4, 5, 1);
    EXPECT_EQ(client->paintedNodes(), 4);
    p = canvas();
    for (int k : {3, 4})
        EXPECT_EQ(nodePixel(p, k), Blue) << k;
    EXPECT_EQ(nodePixel(p, 1), Yellow);
}

TEST_F(TreeClientPaint, PaintNodeRecoloursAtOnce)
{
    start();
    load(examplePath("assignment.tree"));
    drel::tree& t = client->getTree();
    ASSERT_EQ(t.get_node_colour(5), 14);

    clearPanels();
    drel_test::Pixels before = canvas();
    client->PaintNode(5, 21);
    client->PaintNode(5, 0);
    EXPECT_EQ(messages(), "Corvane: Not Accessible Colour was chosen.\n"
                          "Corvane: Not Accessible Colour was chosen.\n");
    EXPECT_EQ(t.get_node_colour(5), 14);
    EXPECT_EQ(t.get_under_colour(5), 14);
    EXPECT_EQ(canvas().rgb, before.rgb);

    client->PaintNode(5, 3);
    EXPECT_EQ(t.get_node_colour(5), 3);
    EXPECT_EQ(t.get_under_colour(5), 3);
    EXPECT_EQ(nodePixel(canvas(), 5), Yellow);
    // A full repaint keeps the new colour.
    client->RepaintTree();
    EXPECT_EQ(nodePixel(canvas(), 5), Yellow);

    // A highlighted node keeps its look and takes the colour when the highlight ends.
    t.highlight(5, 1);
    client->PaintNode(5, 2);
    EXPECT_EQ(nodePixel(canvas(), 5), Yellow);
    EXPECT_EQ(t.get_node_colour(5), 3);
    EXPECT_EQ(t.get_under_colour(5), 2);
}

TEST_F(TreeClientPaint, ErasedNodeShowsTheBackground)
{
    start();
    load(examplePath("assignment.tree"));
    // A leaf: nothing else is drawn at its centre.
    drel::NodeInformation* nodes = client->graphInformation()->nodeInformation();
    nodes->eraseNode(9);
    EXPECT_EQ(nodePixel(canvas(), 9), White);
    client->PaintNode(9, 2);
    EXPECT_EQ(nodePixel(canvas(), 9), Red);
}

// Runs the event loop as the main loop does (timers, X events and work procedures) until a
// 1 ms timer fires: the frame's pieces run only from the toolkit's idle time.
void spinOnce(XtAppContext context)
{
    bool fired = false;
    XtAppAddTimeOut(context, 1, [](XtPointer p, XtIntervalId*) { *static_cast<bool*>(p) = true; },
                    &fired);
    while (!fired)
        XtAppProcessEvent(context, XtIMAll);
}

TEST_F(TreeClientPaint, FrameInPiecesShowsThePictureOfOnePieceWhenComplete)
{
    start();
    TempDir dir;
    load(dir.write("star.tree", star(3000)));
    const drel_test::Pixels before = picture();
    // The smallest pieces, from 100 nodes on.
    client->setPiecewise(100, 0.0);
    for (int k = 3001; k <= 4000; ++k)
        client->AddNode(k % 7 + 1, k, 4, 0);
    drel::paint_pacer pacer;
    pacer.start(drel::paint_pacer::now_ms());
    client->PaintTreePaced(true, pacer);
    ASSERT_TRUE(client->frameInProgress());
    // Nothing is drawn before the toolkit is idle, and nothing shows before the frame is whole;
    // an exposure meanwhile shows the last picture.
    app.processEvents();
    EXPECT_TRUE(client->frameInProgress());
    EXPECT_TRUE(picture().rgb == before.rgb);
    int turns = 0;
    while (client->frameInProgress() && turns < 100000) {
        spinOnce(app.appContext());
        ++turns;
        if (client->frameInProgress() && turns % 4 == 0) {
            XClearArea(XtDisplay(drel::theDrawArea->drawingWidget()),
                       XtWindow(drel::theDrawArea->drawingWidget()), 0, 0, 0, 0, True);
            app.processEvents();
            ASSERT_TRUE(canvas().rgb == before.rgb) << "after " << turns << " turns";
        }
    }
    ASSERT_FALSE(client->frameInProgress());
    EXPECT_EQ(client->paintedNodes(), 4000);
    const drel_test::Pixels pieced = canvas();
    EXPECT_FALSE(pieced.rgb == before.rgb);
    EXPECT_TRUE(picture().rgb == pieced.rgb);
    // The same tree painted in one piece.
    client->setPiecewise(1 << 30, 0.0);
    client->RepaintTree();
    app.processEvents();
    EXPECT_TRUE(canvas().rgb == pieced.rgb);
}

TEST_F(TreeClientPaint, AFrameShowsTheTreeOfItsBeginningWithTheColoursOfItsEnd)
{
    // A run goes on while a frame is made: nodes added meanwhile wait for the next frame, and
    // a node recoloured after the frame took its colour has the new one once the frame is shown.
    start();
    TempDir dir;
    const std::string path = dir.write("star.tree", star(20000));
    auto growTo = [this](int from, int to) {
        for (int k = from; k <= to; ++k)
            client->AddNode(k % 7 + 1, k, 4, 0);
    };
    load(path);
    growTo(20001, 25000);
    client->setPiecewise(100, 0.0);
    drel::paint_pacer pacer;
    client->PaintTreePaced(true, pacer);
    // The pieces are made one by one, the run's events between them, as the event loop
    // interleaves them.
    int next = 25001, turns = 0;
    bool handed = false;
    while (client->frameInProgress() && turns < 100000) {
        // The piece after the one that hands the picture its nodes takes node 2's colour: 3.
        client->PaintNode(2, handed ? 6 : 3);
        handed = client->paintedNodes() == 25000;
        if (next <= 26000)
            client->AddNode(next % 7 + 1, next, 4, 0), ++next;
        client->stepFrame();
        ++turns;
    }
    ASSERT_FALSE(client->frameInProgress());
    ASSERT_GT(next, 25010) << "the tree grew under the frame";
    EXPECT_EQ(client->paintedNodes(), 25000);
    app.processEvents();
    const drel_test::Pixels shown = canvas();
    growTo(next, 26000);
    client->PaintTreePaced(false, pacer);
    while (!client->stepFrame()) {
    }
    app.processEvents();
    EXPECT_EQ(client->paintedNodes(), 26000);
    const drel_test::Pixels next_frame = canvas();

    // The same trees painted at once, node 2 recoloured after the paint as it was after the
    // frame's nodes.
    client->setPiecewise(1 << 30, 0.0);
    load(path);
    growTo(20001, 25000);
    client->PaintNode(2, 3);
    client->RepaintTree();
    client->PaintNode(2, 6);
    app.processEvents();
    EXPECT_TRUE(shown.rgb == canvas().rgb);
    growTo(25001, 26000);
    client->RepaintTree();
    app.processEvents();
    EXPECT_TRUE(next_frame.rgb == canvas().rgb);
}

TEST_F(TreeClientPaint, NodesRecolouredDuringAFrameAreDrawnInPiecesOfTheFrame)
{
    // Solvers recolour chains of ancestors, the same nodes again and again, while a frame is
    // made: the frame draws them again in pieces of its own, not all in the piece that shows
    // it, and shows the last colours. Each piece's share is counted in X requests.
    start();
    TempDir dir;
    const std::string path = dir.write("star.tree", star(20000));
    load(path);
    client->setPiecewise(100, 0.0);
    Display* display = XtDisplay(drel::theDrawArea->drawingWidget());
    unsigned long mark = 0, most = 0;
    int pieces = 0;
    bool again = false;
    std::function<void()> piece = [&] {
        most = std::max(most, XNextRequest(display) - mark);
        ++pieces;
        // The picture has its nodes: the even ones change once more, after it took their colours.
        if (!again && client->paintedNodes() == 20000) {
            again = true;
            for (int k = 2; k <= 20000; k += 2)
                client->PaintNode(k, 6);
        }
        mark = XNextRequest(display);
        client->afterFramePiece(&piece, piece);
    };
    bool shown = false;
    drel::paint_pacer pacer;
    client->PaintTreePaced(true, pacer);
    ASSERT_TRUE(client->frameInProgress());
    client->afterFramePiece(&piece, piece);
    client->whenFrameDone(&shown, [&] {
        piece();
        shown = true;
    });
    // Every node recoloured twice before the frame's first piece.
    for (int colour : {6, 3})
        for (int k = 2; k <= 20000; ++k)
            client->PaintNode(k, colour);
    mark = XNextRequest(display);
    while (!shown)
        spinOnce(app.appContext());
    client->forgetAfterFramePiece(&piece);
    ASSERT_TRUE(again);
    EXPECT_LT(most, 20000u) << "X requests of the largest piece";
    const drel_test::Pixels pieced = canvas();

    // The same colours painted at once.
    client->setPiecewise(1 << 30, 0.0);
    load(path);
    for (int k = 2; k <= 20000; ++k)
        client->PaintNode(k, k % 2 == 0 ? 6 : 3);
    app.processEvents();
    EXPECT_TRUE(canvas().rgb == pieced.rgb);
}

TEST_F(TreeClientPaint, ZoomDuringAFrameRedrawsItForTheNewView)
{
    start();
    TempDir dir;
    // Big enough that drawing it takes many of the smallest pieces.
    load(dir.write("star.tree", star(20000)));
    client->setPiecewise(100, 0.0);
    for (int k = 20001; k <= 25000; ++k)
        client->AddNode(1, k, 4, 0);
    drel::paint_pacer pacer;
    client->PaintTreePaced(true, pacer);
    // Through the layout (the new world is set at its end), then a zoom into a corner.
    while (client->frameInProgress() && client->paintedNodes() != 25000)
        client->stepFrame();
    ASSERT_TRUE(client->frameInProgress());
    const drel_test::Pixels before = canvas();
    const drel::Rect<double> world = drel::theDrawArea->worldRect();
    const drel::Rect<double> corner(world.p1().x(), world.p1().y(),
                                    world.p1().x() + world.width() / 4,
                                    world.p1().y() + world.height() / 4);
    drel::theDrawArea->setViewRect(corner);
    drel::theDrawArea->rescale(drel::RESCALE_ZOOM);
    EXPECT_TRUE(client->frameInProgress());
    while (client->frameInProgress())
        spinOnce(app.appContext());
    const drel_test::Pixels zoomed = canvas();
    // What a repaint of that view draws from the finished picture.
    drel::theDrawArea->repaint();
    app.processEvents();
    EXPECT_TRUE(canvas().rgb == zoomed.rgb);
    EXPECT_FALSE(zoomed.rgb == before.rgb);
    EXPECT_LT(zoomed.count(White), static_cast<long>(zoomed.rgb.size()));
}

TEST_F(TreeClientPaint, NodeInformationIsStoredThroughTheClient)
{
    start();
    load(examplePath("assignment.tree"));
    drel::tree& t = client->getTree();
    EXPECT_EQ(client->SetNodeInformation(3, "\\ipruned\\iLP bound: 47"), 1);
    EXPECT_STREQ(t.get_node_short(3), "pruned");
    EXPECT_STREQ(t.get_node_info(3), "LP bound: 47");
    EXPECT_EQ(client->AddNodeInformation(3, " (by bound)"), 1);
    EXPECT_STREQ(t.get_node_info(3), "LP bound: 47 (by bound)");
    EXPECT_EQ(client->SetNodeInformation(10, "x"), 0);
    EXPECT_EQ(client->AddNodeInformation(0, "x"), 0);
}

}  // namespace
}  // namespace client_test
