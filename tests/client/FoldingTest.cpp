// Folded subtrees in the client: key c on the canvas folds the nearest node's subtree into a
// glyph and E unfolds everything (the picture then is the one before, pixel for pixel), a node
// in a glyph is neither drawn nor found, button 3 on a glyph tells what it holds, and the Tree
// menu's rules on a real solver tree with the scip preset.

#include "TreeClientTest.h"

#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <string>

#include "frontend/DrawArea.h"
#include "frontend/ViewCmds.h"
#include "graph/GraphInformation.h"
#include "graph/NodeInformation.h"
#include "tests/support/FakeInput.h"
#include "tree/Corvane.h"
#include "tree/FoldGlyphs.h"
#include "tree/FoldSummaryDiag.h"
#include "tree/FoldTreeCmd.h"
#include "tree/ShowDialogCmd.h"
#include "tree/LegendDiag.h"
#include "tree/VisualizeAlgoCmd.h"
#include "tree/core/fold_glyph.h"
#include "tree/core/tree_picture.h"

namespace client_test {
namespace {

constexpr std::uint32_t GlyphFill = 0xD9D9D9;  // gray85

class Folding : public TreeClientTest {
protected:
    // A real solver tree as its replay ends, drawn as the client draws a tree.
    void startWithSolverTree(const char* file)
    {
        start(std::string(CORVANE_SOURCE_DIR) + "/resources/presets/scip/");
        ASSERT_TRUE(drel::read_final_timed_tree(
            (std::string(CORVANE_SOLVER_OUTPUT) + "/" + file).c_str(), client->getTree()));
        client->PaintTree(true);
        app.processEvents();
    }
    drel::NodeInformation* nodes() const
    {
        return client->graphInformation()->nodeInformation();
    }
    // The child of the root with the largest subtree, and that subtree's size.
    std::pair<int, int> largestChildSubtree()
    {
        drel::tree& t = client->getTree();
        int target = 0, largest = -1;
        for (int c = t.get_node(1)->firstchild; c; c = t.get_node(c)->rightsib) {
            t.folds.fold(t, c);
            if (t.folds.summary(c)->nodes > largest) {
                largest = t.folds.summary(c)->nodes;
                target = c;
            }
            t.folds.unfold(t, c);
        }
        return {target, largest};
    }
    // Until the picture in the making (of a tree drawn in pieces) is shown.
    void settle()
    {
        app.processEvents();
        for (int turns = 0; client->frameInProgress() && turns < 100000; ++turns)
            XtAppProcessEvent(app.appContext(), XtIMAll);
        ASSERT_FALSE(client->frameInProgress());
        app.processEvents();
    }
    // Key c with the pointer on node k.
    void foldAt(int k)
    {
        pointerToNode(k);
        drel_test::fakeKey(app.display(), "c");
        settle();
    }
};

TEST_F(Folding, KeyCFoldsTheNearestSubtreeAndEUnfoldsToTheSamePicture)
{
    startWithSolverTree("p1650-2.txt.default_release.tree");
    drel::tree& t = client->getTree();
    const drel_test::Pixels before = picture();
    EXPECT_EQ(before.count(GlyphFill), 0);
    const auto counts = t.colour_counts();

    const auto [target, largest] = largestChildSubtree();
    ASSERT_GT(largest, 2);

    foldAt(target);
    ASSERT_TRUE(t.folds.is_folded(target));
    const drel_test::Pixels folded = canvas();
    EXPECT_GT(folded.count(GlyphFill), 20) << "the glyph is drawn";
    // The nodes inside are not in the picture: not drawn where the picture has them, and the
    // nearest-node search finds visible nodes only.
    for (int k = 1; k <= t.get_count(); ++k) {
        EXPECT_EQ(client->NodeHidden(k), t.folds.hidden(k));
        if (!t.folds.hidden(k))
            continue;
        EXPECT_EQ(nodes()->node(k), nullptr) << k;
        const int found = nodes()->nodeNearest(drel::Point<double>(t.get_Xcoord(k), t.get_Ycoord(k)));
        EXPECT_FALSE(t.folds.hidden(found)) << "node " << k << " found as " << found;
    }
    // The legend goes on counting the whole tree.
    EXPECT_EQ(t.colour_counts(), counts);
    client->legendCmd()->execute();
    app.processEvents();
    client->legendCmd()->dialog()->refresh();
    EXPECT_EQ(client->legendCmd()->dialog()->total(), t.get_count());

    // The count stands in black inside the triangle.
    const drel::glyph_shape g = drel::glyph_geometry(t, target, client->nodeRadius());
    long black = 0;
    for (int y = py(g.label_box.p1().y()); y <= py(g.label_box.p2().y()); ++y)
        for (int x = px(g.label_box.p1().x()); x <= px(g.label_box.p2().x()); ++x)
            black += folded.at(x, y) == 0x000000;
    EXPECT_GT(black, 5);

    // Button 3 on the glyph: the window of the subtree's summary.
    const double gx = g.apex_x, gy = (g.apex_y + 2 * g.base_y) / 3;
    ASSERT_EQ(client->foldGlyphs()->glyphAt(drel::Point<double>(gx, gy)), target);
    drel_test::fakeMotion(drel::theDrawArea->drawingWidget(), px(gx), py(gy));
    app.processEvents();
    pointerButton(3, true);
    pointerButton(3, false);
    drel::FoldSummaryDiag* summary = client->foldGlyphs()->summaryWindow();
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->isPosted());
    EXPECT_NE(summary->text().find("Nodes: " + drel::grouped_count(largest)), std::string::npos)
        << summary->text();
    std::vector<std::string> names(21);
    for (int c = 1; c <= 20; ++c)
        names[c] = client->nodeCategory(c)->name();
    EXPECT_EQ(summary->text(), drel::fold_summary_text(t, target, names));
    for (int c = 1; c <= 20; ++c) {
        if (t.folds.summary(target)->colours[c] > 0) {
            EXPECT_NE(summary->text().find(std::to_string(c) + " " + names[c] + ": "),
                      std::string::npos) << "colour " << c << " by its name";
        }
    }

    // E unfolds: the picture is the one before folding.
    drel_test::fakeKey(app.display(), "E");
    app.processEvents();
    EXPECT_TRUE(t.folds.empty());
    EXPECT_TRUE(picture().rgb == before.rgb);

    // c on the folded node unfolds it again.
    foldAt(target);
    foldAt(target);
    EXPECT_TRUE(t.folds.empty());
    EXPECT_TRUE(picture().rgb == before.rgb);
}

// The count stands in the glyph whenever a small font fits: at glyph widths from where the
// smallest font just fits up to a glyph filling much of the window.
TEST_F(Folding, GlyphCountShowsAtModerateZoom)
{
    start(std::string(CORVANE_SOURCE_DIR) + "/resources/presets/scip/");
    drel::tree& t = client->getTree();
    drel::DrawArea* area = drel::theDrawArea;
    // Node 2 over a binary tree of 12,345 nodes, beside 400 leaves that make the picture wide.
    client->AddNode(0, 1, 2, 0);
    client->AddNode(1, 2, 2, 0);
    for (int k = 3; k <= 12347; ++k)
        client->AddNode(2 + (k - 3) / 2, k, 4, 0);
    for (int k = 12348; k < 12348 + 400; ++k)
        client->AddNode(1, k, 4, 0);
    client->PaintTree(true);
    settle();
    const int target = 2;
    client->FoldNode(target);
    settle();
    ASSERT_TRUE(t.folds.is_folded(target));
    const std::string label = drel::grouped_count(t.folds.summary(target)->nodes);
    ASSERT_GE(label.size(), 3u);
    for (const int pixels : {60, 90, 200}) {
        SCOPED_TRACE(std::to_string(pixels) + " pixels wide");
        drel::glyph_shape g = drel::glyph_geometry(t, target, client->nodeRadius());
        // A view that makes the glyph `pixels` wide, centred on it.
        const double scale = pixels / (2 * g.half_width);
        const drel::Rect<int> device = area->deviceRect();
        const double w = device.width() / scale / 2, h = device.height() / scale / 2;
        const double cx = g.apex_x, cy = (g.apex_y + g.base_y) / 2;
        area->setViewRect(drel::Rect<double>(cx - w, cy - h, cx + w, cy + h));
        area->rescale(drel::RESCALE_ZOOM);
        app.processEvents();
        ASSERT_NEAR(2 * g.half_width * area->transform().sx, pixels, 2);
        const drel_test::Pixels shown = canvas();
        long black = 0;
        for (int y = py(g.apex_y); y <= py(g.base_y); ++y)
            for (int x = px(g.apex_x - g.half_width); x <= px(g.apex_x + g.half_width); ++x) {
                const drel::WorldTransform& tr = area->transform();
                if (drel::glyph_contains(g, tr.worldX(x), tr.worldY(y)) && tr.worldY(y) < g.bar_y1
                    && shown.at(x, y) == 0x000000)
                    ++black;
            }
        EXPECT_GT(black, 4 * static_cast<long>(label.size()))
            << "the count " << label << " in a box of " << px(g.label_box.p2().x()) - px(g.label_box.p1().x())
            << " x " << py(g.label_box.p2().y()) - py(g.label_box.p1().y()) << " pixels";
    }
}

TEST_F(Folding, FoldsKeepAZoomedInView)
{
    startWithSolverTree("p1650-2.txt.default_release.tree");
    drel::tree& t = client->getTree();
    drel::DrawArea* area = drel::theDrawArea;
    const int target = largestChildSubtree().first;
    ASSERT_GT(target, 0);
    // The picture made at once, and in pieces from the toolkit's idle time as for a big tree.
    for (const int piecewiseFrom : {1 << 30, 100}) {
        SCOPED_TRACE(piecewiseFrom);
        client->setPiecewise(piecewiseFrom, 0.0);
        client->ExpandAll();
        area->fitImageCmd()->execute();
        settle();
        // Zoomed in fourfold around the node.
        const double w = area->worldRect().width() / 8, h = area->worldRect().height() / 8;
        const double cx = t.get_Xcoord(target), cy = t.get_Ycoord(target);
        area->setViewRect(drel::Rect<double>(cx - w, cy - h, cx + w, cy + h));
        area->rescale(drel::RESCALE_ZOOM);
        app.processEvents();
        const double zoom = area->transform().sx;
        const int x0 = px(cx), y0 = py(cy);
        const drel_test::Pixels zoomed = picture();

        foldAt(target);
        ASSERT_TRUE(t.folds.is_folded(target));
        EXPECT_NE(t.get_Xcoord(target), cx) << "the fold moves the node in the world";
        EXPECT_DOUBLE_EQ(area->transform().sx, zoom);
        EXPECT_EQ(px(t.get_Xcoord(target)), x0);
        EXPECT_EQ(py(t.get_Ycoord(target)), y0);
        foldAt(target);
        EXPECT_TRUE(t.folds.empty());
        EXPECT_TRUE(picture().rgb == zoomed.rgb) << "unfolding gives the zoomed picture back";

        // Expand All and the rules keep the zoom and the node amid the view where it was.
        foldAt(target);
        app.press(app.menuEntry("Tree", "Expand All"));
        settle();
        EXPECT_DOUBLE_EQ(area->transform().sx, zoom);
        EXPECT_TRUE(picture().rgb == zoomed.rgb);
        app.press(app.menuEntry("Tree", "Collapse Finished"));
        settle();
        ASSERT_GT(t.folds.folded_count(), 0);
        EXPECT_DOUBLE_EQ(area->transform().sx, zoom);
    }
}

// A rule run in a zoomed view keeps the zoom; Fit To Window afterwards shows the folded tree as a
// rule run in the fitted view does, not the room the kept view took.
TEST_F(Folding, FitToWindowAfterARuleInAZoomedViewShowsTheWholeFoldedTree)
{
    startWithSolverTree("p18.default_feature.tree");
    drel::tree& t = client->getTree();
    drel::DrawArea* area = drel::theDrawArea;
    app.press(app.menuEntry("Tree", "Collapse Finished"));
    settle();
    ASSERT_GT(t.folds.folded_count(), 0);
    const drel_test::Pixels fitted = picture();
    const drel::Rect<double> fittedWorld = area->worldRect();
    app.press(app.menuEntry("Tree", "Expand All"));
    settle();

    // Zoomed in by the wheel on the right and on the left part of the tree.
    for (const double at : {0.8, 0.2}) {
        SCOPED_TRACE(at);
        client->ExpandAll();
        area->fitImageCmd()->execute();
        settle();
        const drel::Rect<int> device = area->deviceRect();
        const drel::Point<int> point(static_cast<int>(device.p1().x() + at * device.width()),
                                     (device.p1().y() + device.p2().y()) / 2);
        for (int i = 0; i < 6; ++i)
            area->wheelZoomCmd()->step(true, point, 1000 + 10 * i);
        app.processEvents();
        const double zoom = area->transform().sx;

        app.press(app.menuEntry("Tree", "Collapse Finished"));
        settle();
        EXPECT_DOUBLE_EQ(area->transform().sx, zoom) << "the rule keeps the zoom";
        area->fitImageCmd()->execute();
        settle();
        EXPECT_TRUE(area->worldRect() == fittedWorld) << "the world is the folded tree's";
        EXPECT_TRUE(picture().rgb == fitted.rgb) << "the fitted folded tree";
    }
}

TEST_F(Folding, TreeMenuRulesOnASolverTree)
{
    startWithSolverTree("p18.default_feature.tree");
    drel::tree& t = client->getTree();
    const drel_test::Pixels before = picture();
    ASSERT_TRUE(active(client->collapseFinishedCmd())) << "the scip preset names open colours";
    ASSERT_TRUE(active(client->foldAsTheyFinishCmd()));

    app.press(app.menuEntry("Tree", "Collapse Finished"));
    ASSERT_GT(t.folds.folded_count(), 0);
    for (int v : t.folds.visible_folds())
        EXPECT_EQ(t.folds.summary(v)->colours[3], 0) << "open node in glyph " << v;
    const drel_test::Pixels collapsed = canvas();
    EXPECT_GT(collapsed.count(GlyphFill), 0);
    // The folded picture is narrower: finished subtrees take a glyph's width.
    drel::tree unfolded;
    drel::read_final_timed_tree(
        (std::string(CORVANE_SOLVER_OUTPUT) + "/p18.default_feature.tree").c_str(), unfolded);
    double mx, my;
    unfolded.position_tree(mx, my);
    EXPECT_LT(t.max_x, mx);

    // A node inside a glyph comes out with its ancestors' glyphs opened.
    int inside = 0;
    for (int k = 1; k <= t.get_count() && !inside; ++k)
        if (t.folds.hidden(k) && t.folds.hidden(t.get_node(k)->parent))
            inside = k;
    ASSERT_GT(inside, 0);
    client->RevealNode(inside);
    EXPECT_FALSE(client->NodeHidden(inside));
    ASSERT_NE(nodes()->node(inside), nullptr);
    EXPECT_DOUBLE_EQ(nodes()->node(inside)->x, t.get_Xcoord(inside));

    app.press(app.menuEntry("Tree", "Expand All"));
    EXPECT_TRUE(t.folds.empty());
    EXPECT_TRUE(picture().rgb == before.rgb);

    // Collapse Below Depth... folds every node with children at the depth given.
    // (The entry's name holds dots, which widget paths cannot name.)
    client->collapseDepthCmd()->execute();
    app.processEvents();
    drel::FoldDepthDiag* dialog = client->collapseDepthCmd()->dialog();
    ASSERT_NE(dialog, nullptr);
    for (const char* bad : {"", "-1", "two", "3x"}) {
        XmTextFieldSetString(dialog->depthField(), const_cast<char*>(bad));
        dialog->okPressed();
        EXPECT_TRUE(t.folds.empty()) << bad;
    }
    XmTextFieldSetString(dialog->depthField(), const_cast<char*>("2"));
    dialog->okPressed();
    app.processEvents();
    for (int k = 1; k <= t.get_count(); ++k) {
        int depth = 0;
        for (int a = t.get_node(k)->parent; a; a = t.get_node(a)->parent)
            ++depth;
        EXPECT_EQ(t.folds.is_folded(k), depth == 2 && t.get_node(k)->firstchild != 0) << k;
    }
}

TEST_F(Folding, AWalkOverAFoldedTreeKeepsTheGlyphsCounts)
{
    startWithSolverTree("p18.default_feature.tree");
    drel::tree& t = client->getTree();
    app.press(app.menuEntry("Tree", "Collapse Finished"));
    ASSERT_GT(t.folds.folded_count(), 0);
    // What a summary made afresh from the tree's colours counts.
    auto expectRescanned = [&t] {
        for (int v : t.folds.visible_folds()) {
            drel::fold_set fresh;
            fresh.fold(t, v);
            EXPECT_EQ(t.folds.summary(v)->colours, fresh.summary(v)->colours) << "glyph " << v;
        }
    };
    drel::VisualizeAlgoCmd* walk = client->visualizeCmd();
    walk->execute();  // every node in colour 3
    expectRescanned();
    // Halfway the glyphs hold nodes of three colours: visited, being visited, waiting.
    for (int step = 0; step < t.get_count() / 2; ++step)
        walk->step();
    expectRescanned();
    while (walk->running())
        walk->step();
    expectRescanned();
}

TEST_F(Folding, WithoutOpenColoursCollapseFinishedIsInactive)
{
    start();
    EXPECT_FALSE(active(client->collapseFinishedCmd()));
    EXPECT_FALSE(active(client->foldAsTheyFinishCmd()));
    EXPECT_TRUE(active(client->expandAllCmd()));
}

// A run that recolours nodes folds each subtree as its last open node closes, and nodes added
// inside a glyph go into its count.
TEST_F(Folding, SubtreesFoldAsTheyFinishAndGlyphsGrow)
{
    start(std::string(CORVANE_SOURCE_DIR) + "/resources/presets/scip/");
    // The menu entry is a toggle button.
    Widget toggle = app.menuEntry("Tree", "Fold Finished As They Finish");
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(XmToggleButtonGetState(toggle));
    XmToggleButtonSetState(toggle, True, True);  // as a click does: set and notify
    app.processEvents();
    ASSERT_TRUE(client->foldAsTheyFinish());
    EXPECT_TRUE(XmToggleButtonGetState(toggle));
    drel::tree& t = client->getTree();
    // 1 over 2 and 3; 2 over 4 and 5. Colour 3 is open, 2 solved, 4 cut off.
    client->AddNode(0, 1, 2);
    client->AddNode(1, 2, 2);
    client->AddNode(1, 3, 3);
    client->AddNode(2, 4, 3);
    client->AddNode(2, 5, 3);
    client->PaintNode(4, 4);
    EXPECT_TRUE(t.folds.empty()) << "node 5 is still open";
    client->PaintNode(5, 14);
    app.processEvents();
    ASSERT_TRUE(t.folds.is_folded(2));
    EXPECT_GT(canvas().count(GlyphFill), 0);
    EXPECT_EQ(t.folds.summary(2)->nodes, 2);
    EXPECT_EQ(t.folds.summary(2)->solutions, 1) << "colour 14 is the preset's solution colour";

    // Nodes added below a folded node count in its glyph without unfolding it.
    client->AddNode(5, 6, 4);
    client->AddNode(6, 7, 4);
    app.processEvents();
    EXPECT_TRUE(t.folds.is_folded(2));
    EXPECT_EQ(t.folds.summary(2)->nodes, 4);
    EXPECT_EQ(t.folds.summary(2)->max_depth, 4);
    EXPECT_EQ(nodes()->node(7), nullptr);
}

// A run written as solvers write it colours a node as branched (2, solved) before it adds the
// node's children: the subtree around it is not finished then, and the children land in the
// picture; once their leaves close, the subtree folds.
TEST_F(Folding, FoldingAsTheyFinishWaitsForABranchedNodesChildren)
{
    start(std::string(CORVANE_SOURCE_DIR) + "/resources/presets/scip/");
    client->setFoldAsTheyFinish(true);
    drel::tree& t = client->getTree();
    client->AddNode(0, 1, 3);
    client->PaintNode(1, 2);
    client->AddNode(1, 2, 3);
    client->AddNode(1, 3, 3);
    client->AddNode(1, 4, 3);
    client->PaintNode(2, 2);
    client->PaintNode(3, 4);
    client->AddNode(2, 5, 3);
    client->AddNode(2, 6, 3);
    client->PaintNode(5, 2);
    client->PaintNode(6, 4);  // node 2's subtree holds no open node now
    app.processEvents();
    EXPECT_TRUE(t.folds.empty()) << "node 5 waits for its children";
    client->AddNode(5, 7, 3);
    client->AddNode(5, 8, 3);
    app.processEvents();
    for (int k : {5, 7, 8}) {
        EXPECT_FALSE(client->NodeHidden(k)) << k;
        EXPECT_NE(nodes()->node(k), nullptr) << k;
    }
    client->PaintNode(7, 4);
    client->PaintNode(8, 14);
    app.processEvents();
    ASSERT_TRUE(t.folds.is_folded(2));
    EXPECT_EQ(t.folds.summary(2)->nodes, 4);
    EXPECT_FALSE(t.folds.hidden(4)) << "node 4 is open";
}

}  // namespace
}  // namespace client_test
