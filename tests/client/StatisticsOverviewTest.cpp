// View > Statistics and View > Overview on a loaded tree: the numbers against counts made here,
// the chart's colours, the subtree of a picked node, and the overview's rectangle and pans.

#include "TreeClientTest.h"

#include <Xm/Xm.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "frontend/DrawArea.h"
#include "frontend/ViewCmds.h"
#include "tests/support/FakeInput.h"
#include "tree/Corvane.h"
#include "tree/ShowDialogCmd.h"
#include "tree/OverviewDiag.h"
#include "tree/StatisticsDiag.h"

namespace client_test {
namespace {

using StatisticsWindow = TreeClientTest;
using OverviewWindow = TreeClientTest;

// Nodes, leaves and the deepest depth of the subtree of `top`, by walking child lists built
// from the parent links.
struct Counted {
    int nodes = 0, leaves = 0, deepest = -1;
    std::map<int, int> perDepth;
};

Counted countByWalk(drel::tree& t, int top)
{
    const int n = t.get_count();
    std::vector<std::vector<int>> children(static_cast<std::size_t>(n) + 1);
    for (int k = 2; k <= n; ++k)
        if (int p = t.get_node(k)->parent; p >= 1)
            children[static_cast<std::size_t>(p)].push_back(k);
    int depth = 0;
    for (int k = top; k != 1; k = t.get_node(k)->parent)
        ++depth;
    Counted c;
    std::vector<std::pair<int, int>> stack{{top, depth}};
    while (!stack.empty()) {
        auto [k, d] = stack.back();
        stack.pop_back();
        ++c.nodes;
        ++c.perDepth[d];
        c.deepest = std::max(c.deepest, d);
        if (children[static_cast<std::size_t>(k)].empty())
            ++c.leaves;
        for (int child : children[static_cast<std::size_t>(k)])
            stack.push_back({child, d + 1});
    }
    return c;
}

void expectCounts(const drel::tree_statistics& s, const Counted& c)
{
    EXPECT_EQ(s.nodes, c.nodes);
    EXPECT_EQ(s.leaves, c.leaves);
    EXPECT_EQ(s.inner, c.nodes - c.leaves);
    EXPECT_EQ(s.max_depth, c.deepest);
    for (const auto& [depth, nodes] : c.perDepth)
        EXPECT_EQ(s.nodes_at(depth), nodes) << "depth " << depth;
}

TEST_F(StatisticsWindow, CountsTheTreeOrThePickedSubtreeAndFollowsGrowth)
{
    start();
    load(examplePath("knapsack-node-limit.tree"));
    drel::tree& t = client->getTree();
    // A node with children, picked with button 3 before any window covers the canvas.
    int picked = 0;
    for (int k = 2; k <= t.get_count() && !picked; ++k)
        if (t.get_node(k)->firstchild)
            picked = k;
    ASSERT_NE(picked, 0);
    pointerToNode(picked);
    pointerButton(3, true);
    pointerButton(3, false);
    ASSERT_EQ(client->pickedNode(), picked);

    app.press(app.menuEntry("View", "Statistics"));
    drel::StatisticsDiag& stats = *client->statisticsCmd()->dialog();
    ASSERT_TRUE(stats.isPosted());
    EXPECT_EQ(stats.statistics().top, 1);
    expectCounts(stats.statistics(), countByWalk(t, 1));
    EXPECT_NE(stats.summary().find("Nodes: " + std::to_string(t.get_count())), std::string::npos)
        << stats.summary();

    // The chart shows the colour that most nodes have (the "branched" blue of colour 5 here).
    std::map<int, int> perColour;
    for (int k = 1; k <= t.get_count(); ++k)
        ++perColour[t.get_under_colour(k)];
    ASSERT_EQ(std::max_element(perColour.begin(), perColour.end(),
                               [](auto& a, auto& b) { return a.second < b.second; })->first,
              5);
    ASSERT_TRUE(app.waitUntil([&] { return app.grab(stats.chartWidget()).count(colour("blue")) > 0; }));

    // The picked node's subtree, chosen by a click on its toggle, and back to the whole tree.
    EXPECT_TRUE(drel_test::GuiApp::isSensitive(stats.subtreeToggle()));
    EXPECT_EQ(drel_test::GuiApp::labelOf(stats.subtreeToggle()),
              "Subtree of node " + std::to_string(picked));
    drel_test::fakeClick(stats.subtreeToggle());
    ASSERT_TRUE(app.waitUntil([&] { return stats.statistics().top == picked; }));
    expectCounts(stats.statistics(), countByWalk(t, picked));
    EXPECT_GT(stats.statistics().min_depth, 0);
    drel_test::fakeClick(stats.wholeToggle());
    ASSERT_TRUE(app.waitUntil([&] { return stats.statistics().top == 1; }));

    // Growth is followed while the window is up, not while it is down.
    const int n = t.get_count();
    client->AddNode(1, n + 1, 3);
    ASSERT_TRUE(app.waitUntil([&] { return stats.statistics().nodes == n + 1; }));
    expectCounts(stats.statistics(), countByWalk(t, 1));
    app.press(stats.dialogChild(XmDIALOG_OK_BUTTON));
    ASSERT_FALSE(stats.isPosted());
    client->AddNode(1, n + 2, 3);
    app.waitUntil([] { return false; }, 3 * drel::StatisticsDiag::CheckInterval);
    EXPECT_EQ(stats.statistics().nodes, n + 1);

    // A new tree forgets the pick; the window counts it whole when posted again.
    load(examplePath("assignment.tree"));
    EXPECT_EQ(client->pickedNode(), 0);
    app.press(app.menuEntry("View", "Statistics"));
    expectCounts(stats.statistics(), countByWalk(t, 1));
    EXPECT_FALSE(drel_test::GuiApp::isSensitive(stats.subtreeToggle()));
    if (const char* dir = std::getenv("CORVANE_SCREENSHOT_DIR"))
        app.grab(stats.widget()).savePpm(std::string(dir) + "/statistics.ppm");
}

TEST_F(OverviewWindow, RectangleFollowsZoomAndScrollAndPointerInputMovesTheMainView)
{
    start();
    load(examplePath("knapsack-node-limit.tree"));
    drel::DrawArea& area = *drel::theDrawArea;
    app.press(app.menuEntry("View", "Overview"));
    drel::OverviewDiag& overview = *client->overviewCmd()->dialog();
    ASSERT_TRUE(overview.isPosted());
    ASSERT_TRUE(app.waitUntil([&] { return overview.rebuilds() > 0; }));
    const drel::overview_map& map = overview.map();
    ASSERT_TRUE(map.valid());
    auto expectRectangleOfView = [&] {
        const drel::overview_map::box want = map.pixels_of(area.visibleRect());
        const drel::overview_map::box got = overview.rectangle();
        EXPECT_EQ(got.x0, want.x0);
        EXPECT_EQ(got.y0, want.y0);
        EXPECT_EQ(got.x1, want.x1);
        EXPECT_EQ(got.y1, want.y1);
        // Drawn: its top left corner is black on the window.
        const drel_test::Pixels p = app.grab(overview.imageWidget());
        ASSERT_FALSE(p.empty());
        EXPECT_EQ(p.at(got.x0, got.y0), colour("black"));
    };

    // Every node is in the image, under a pixel that is not the background.
    drel::tree& t = client->getTree();
    int counted = 0;
    for (int y = 0; y < overview.grid().map().height; ++y)
        for (int x = 0; x < overview.grid().map().width; ++x)
            counted += overview.grid().count(x, y);
    EXPECT_EQ(counted, t.get_count());
    const int rootX = static_cast<int>(map.px(t.get_Xcoord(1)));
    const int rootY = static_cast<int>(map.py(t.get_Ycoord(1)));
    EXPECT_GE(overview.grid().count(rootX, rootY), 1);
    // The background: a pixel without nodes, away from the rectangle's lines.
    const drel_test::Pixels image = app.grab(overview.imageWidget());
    std::uint32_t background = 0;
    bool found = false;
    for (int y = 3; y < map.height - 3 && !found; ++y)
        for (int x = 3; x < map.width - 3 && !found; ++x)
            if (overview.grid().count(x, y) == 0) {
                background = image.at(x, y);
                found = true;
            }
    ASSERT_TRUE(found);
    EXPECT_NE(image.at(rootX, rootY), background);

    // The whole tree in view: the rectangle takes in the whole tree's pixels.
    expectRectangleOfView();
    const drel::overview_map::box whole = overview.rectangle();
    EXPECT_LE(whole.x0, rootX);
    EXPECT_GE(whole.x1, rootX);

    // Zoomed in around the window's centre: a smaller rectangle.
    const drel::Rect<int> device = area.deviceRect();
    const drel::Point<int> centre((device.p1().x() + device.p2().x()) / 2,
                                  (device.p1().y() + device.p2().y()) / 2);
    for (int i = 0; i < 4; ++i)
        area.wheelZoomCmd()->step(true, centre, 1000 + 10 * i);
    app.processEvents();
    expectRectangleOfView();
    const drel::overview_map::box zoomed = overview.rectangle();
    // (The fitted world may reach past the tree on one axis, where the rectangle stays clipped.)
    auto boxArea = [](const drel::overview_map::box& b) { return (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1); };
    EXPECT_LT(boxArea(zoomed), boxArea(whole) * 2 / 3);

    // Scrolled to the right with the arrow keys' scroll: the rectangle moves right.
    area.draggingCmd()->scrollBy(60, 0);
    app.processEvents();
    expectRectangleOfView();
    EXPECT_GT(overview.rectangle().x0, zoomed.x0);

    // A click left of the rectangle centres the main view there (as far as the world allows).
    const drel::overview_map::box before = overview.rectangle();
    const int clickX = std::max(0, before.x0 - 20), clickY = (before.y0 + before.y1) / 2;
    drel_test::fakeMotion(overview.imageWidget(), clickX, clickY);
    drel_test::fakeButton(app.display(), 1, true);
    app.processEvents();
    const drel::Rect<double> v = area.visibleRect();
    const drel::Rect<double> f = area.fittedWorldRect();
    const double wantX = map.world_x(clickX + 0.5);
    const double centreX = (v.p1().x() + v.p2().x()) / 2;
    if (v.p1().x() > f.p1().x() + 1e-9)
        EXPECT_NEAR(centreX, wantX, 1e-6);
    else
        EXPECT_LT(centreX, wantX + v.width() / 2 + 1e-6);  // stopped at the world's left edge
    expectRectangleOfView();

    // Dragging on: the main view follows the pointer's way, scaled to the world.
    const double x0 = area.visibleRect().p1().x();
    drel_test::fakeMotion(overview.imageWidget(), clickX + 10, clickY);
    app.processEvents();
    drel_test::fakeButton(app.display(), 1, false);
    app.processEvents();
    EXPECT_NEAR(area.visibleRect().p1().x() - x0, 10 / map.sx, 1e-6);
    expectRectangleOfView();

    // A wheel step zooms the main view around the place under the pointer.
    const double width = area.visibleRect().width();
    const int wheelX = (overview.rectangle().x0 + overview.rectangle().x1) / 2;
    drel_test::fakeMotion(overview.imageWidget(), wheelX, clickY);
    drel_test::fakeButton(app.display(), 5, true);
    drel_test::fakeButton(app.display(), 5, false);
    app.processEvents();
    EXPECT_NEAR(area.visibleRect().width(), width * drel::WheelZoomCmd::Factor, 1e-6);
    expectRectangleOfView();

    if (const char* dir = std::getenv("CORVANE_SCREENSHOT_DIR"))
        app.grab(overview.imageWidget()).savePpm(std::string(dir) + "/overview.ppm");

    // A window larger than the grid can be: the grid counts blocks of pixels, the image and the
    // rectangle still fill the whole window.
    XtVaSetValues(overview.imageWidget(), XmNwidth, 900, XmNheight, 640, nullptr);
    ASSERT_TRUE(app.waitUntil([&] { return overview.map().width == 900; }));
    EXPECT_EQ(overview.grid().map().width, 450);
    EXPECT_EQ(overview.grid().map().height, 320);
    expectRectangleOfView();
    const drel_test::Pixels big = app.grab(overview.imageWidget());
    ASSERT_EQ(big.width, 900);
    const int lastX = static_cast<int>(overview.map().px(t.get_Xcoord(t.get_count())));
    const int lastY = static_cast<int>(overview.map().py(t.get_Ycoord(t.get_count())));
    EXPECT_GT(overview.grid().count(lastX / 2, lastY / 2), 0);
    EXPECT_NE(big.at(lastX, lastY), background);

    // Growth makes a new image; closed, the window neither listens nor draws.
    const int rebuilds = overview.rebuilds();
    client->AddNode(1, t.get_count() + 1, 3);
    ASSERT_TRUE(app.waitUntil([&] { return overview.rebuilds() > rebuilds; }));
    app.press(overview.dialogChild(XmDIALOG_OK_BUTTON));
    ASSERT_FALSE(overview.isPosted());
    const auto& listeners = area.repaintCallbackClientData();
    EXPECT_EQ(std::count(listeners.begin(), listeners.end(), static_cast<void*>(&overview)), 0);
    const int closedAt = overview.rebuilds();
    client->AddNode(1, t.get_count() + 1, 3);
    app.waitUntil([] { return false; }, 3 * drel::OverviewDiag::RebuildInterval);
    EXPECT_EQ(overview.rebuilds(), closedAt);
}

TEST_F(OverviewWindow, ImageFollowsAPictureMadeInPieces)
{
    start();
    app.press(app.menuEntry("View", "Overview"));
    drel::OverviewDiag& overview = *client->overviewCmd()->dialog();
    ASSERT_TRUE(overview.isPosted());
    const int before = overview.rebuilds();
    // Every tree drawn in pieces between other work, as big trees are.
    client->setPiecewise(1, 0.0);
    const char* big = std::getenv("CORVANE_OVERVIEW_TREE");  // a look at a big tree by hand
    load(big ? big : examplePath("knapsack-node-limit.tree"));
    ASSERT_TRUE(client->frameInProgress());
    // The pieces run from the toolkit's idle time, as in the main loop; no image is made of a
    // picture half laid out.
    int turns = 0;
    while (client->frameInProgress() && turns < 1000000) {
        bool fired = false;
        XtAppAddTimeOut(app.appContext(), 1,
                        [](XtPointer p, XtIntervalId*) { *static_cast<bool*>(p) = true; }, &fired);
        while (!fired)
            XtAppProcessEvent(app.appContext(), XtIMAll);
        ++turns;
        if (client->frameInProgress()) {
            ASSERT_EQ(overview.rebuilds(), before) << "after " << turns << " turns";
        }
    }
    ASSERT_FALSE(client->frameInProgress());
    ASSERT_TRUE(app.waitUntil([&] { return overview.rebuilds() > before; }));
    int counted = 0;
    for (int y = 0; y < overview.grid().map().height; ++y)
        for (int x = 0; x < overview.grid().map().width; ++x)
            counted += overview.grid().count(x, y);
    EXPECT_EQ(counted, client->getTree().get_count());
    if (const char* dir = std::getenv("CORVANE_SCREENSHOT_DIR"))
        app.grab(overview.imageWidget()).savePpm(std::string(dir) + "/overview-pieces.ppm");
}

}  // namespace
}  // namespace client_test
