// Applications > "Scaler...": the four sliders show the shown tree's separations and radius;
// Apply gives the layout that the new separations give when computed directly, stretches only
// the levels when only the level separation moved, keeps the radius within what the
// separations leave room for, and brings the tree into view with 5 % margins.

#include "TreeClientTest.h"

#include <X11/Xlib.h>
#include <Xm/Scale.h>
#include <Xm/SelectioB.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/CompoundStrings.h"
#include "tree/Corvane.h"
#include "frontend/DrawArea.h"
#include "graph/GraphInformation.h"
#include "graph/NodeEdge.h"
#include "graph/NodeInformation.h"
#include "tree/TreeScalerCmd.h"
#include "tree/TreeScalerDiag.h"
#include "tree/core/tree.h"
#include "tree/core/tree_reader.h"

namespace client_test {
namespace {

struct ScaleState {
    int value, minimum, maximum;
    short decimalPoints;
    std::string title;
};

ScaleState stateOf(Widget scale)
{
    ScaleState s{};
    XmString title = nullptr;
    XtVaGetValues(scale, XmNvalue, &s.value, XmNminimum, &s.minimum, XmNmaximum, &s.maximum,
                  XmNdecimalPoints, &s.decimalPoints, XmNtitleString, &title, nullptr);
    s.title = title ? drel::textOf(title) : "";
    if (title)
        XmStringFree(title);
    return s;
}

class Scaler : public TreeClientTest {
public:
    drel::TreeScalerDiag& dialog() const { return *client->scalerCmd()->dialog(); }

    void open()
    {
        // The entry's widget name holds dots, which widget paths cannot name.
        EXPECT_EQ(app.menuEntries("Applications")[1], "Scaler...");
        client->scalerCmd()->execute();
        app.processEvents();
        ASSERT_TRUE(dialog().isPosted());
    }
    // The sliders as a user leaves them; level and sibling and subtree in layout units, the
    // radius in tenths.
    void set(int level, int sibling, int subtree, int radius)
    {
        XmScaleSetValue(dialog().levelScale(), level);
        XmScaleSetValue(dialog().siblingScale(), sibling);
        XmScaleSetValue(dialog().subtreeScale(), subtree);
        XmScaleSetValue(dialog().radiusScale(), radius);
    }
    void apply() { app.press(dialog().dialogChild(XmDIALOG_APPLY_BUTTON)); }

    // The client's tree and the picture model hold the positions that a layout of the same file
    // with these separations gives.
    void expectLayoutOf(const std::string& path, int sibling, int level, int subtree)
    {
        drel::tree direct;
        direct.set_separations(sibling, level, subtree);
        drel::read_complete_tree(path.c_str(), direct);
        ASSERT_FALSE(direct.is_empty());
        double maxX = 0, maxY = 0;
        direct.position_tree(maxX, maxY);
        const drel::tree& shown = client->getTree();
        ASSERT_EQ(shown.get_count(), direct.get_count());
        EXPECT_EQ(shown.max_x, maxX);
        EXPECT_EQ(shown.max_y, maxY);
        const drel::NodeInformation* nodes = client->graphInformation()->nodeInformation();
        for (int k = 1; k <= direct.get_count(); ++k) {
            EXPECT_EQ(shown.get_Xcoord(k), direct.get_Xcoord(k)) << k;
            EXPECT_EQ(shown.get_Ycoord(k), direct.get_Ycoord(k)) << k;
            ASSERT_NE(nodes->node(k), nullptr);
            EXPECT_EQ(nodes->node(k)->x, direct.get_Xcoord(k)) << k;
            EXPECT_EQ(nodes->node(k)->y, direct.get_Ycoord(k)) << k;
        }
    }

    // The world rectangle holds the tree with margins of 5 % on every side.
    void expectFittedWithFivePercent() const
    {
        const drel::tree& t = client->getTree();
        const double r = client->nodeRadius();
        const double w = t.max_x + 2 * r, h = t.max_y + 2 * r;
        const drel::Rect<double> world = drel::theDrawArea->worldRect();
        EXPECT_DOUBLE_EQ(world.p1().x(), -0.05 * w);
        EXPECT_DOUBLE_EQ(world.p1().y(), -0.05 * h);
        EXPECT_DOUBLE_EQ(world.p2().x(), 1.05 * w);
        EXPECT_DOUBLE_EQ(world.p2().y(), 1.05 * h);
    }

    // Every node is drawn at its place in its own colour.
    void expectNodesDrawn() const
    {
        const std::map<int, std::uint32_t> colours = {
            {3, 0xFFFF00}, {4, 0xFFA500}, {5, 0x0000FF}, {6, 0xFF00FF}, {14, 0x00FF00}};
        const drel_test::Pixels p = picture();
        const drel::tree& t = client->getTree();
        for (int k = 1; k <= t.get_count(); ++k)
            EXPECT_EQ(nodePixel(p, k), colours.at(t.get_node_colour(k))) << k;
    }

    std::unique_ptr<ResourceDir> resources;
};

TEST_F(Scaler, SlidersShowTheTreeAndTheRangesFromStartUp)
{
    resources = std::make_unique<ResourceDir>(
        (testResourceText() + "TreeSiblingSeparationValue: 2\n").c_str());
    start(*resources);
    load(examplePath("assignment.tree"));
    open();
    const drel::tree& t = client->getTree();
    ASSERT_GT(t.get_max_level(), 0);
    const int levelMax = static_cast<int>(t.max_x / t.get_max_level()) + 1;
    struct Expected {
        Widget scale;
        ScaleState state;
    } expected[] = {
        {dialog().levelScale(), {2, 0, std::max(levelMax, 2), 0, "Level Separation"}},
        {dialog().siblingScale(), {2, 0, 16, 0, "Sibling Separation"}},
        {dialog().subtreeScale(), {4, 0, 32, 0, "Subtree Separation"}},
        // sibling 2 leaves room for a radius of 2.0
        {dialog().radiusScale(), {10, 5, 20, 1, "Radius of Nodes"}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.state.title);
        const ScaleState s = stateOf(e.scale);
        EXPECT_EQ(s.value, e.state.value);
        EXPECT_EQ(s.minimum, e.state.minimum);
        EXPECT_EQ(s.maximum, e.state.maximum);
        EXPECT_EQ(s.decimalPoints, e.state.decimalPoints);
        EXPECT_EQ(s.title, e.state.title);
    }
    EXPECT_TRUE(drel_test::GuiApp::isManaged(dialog().dialogChild(XmDIALOG_APPLY_BUTTON)));
    EXPECT_FALSE(drel_test::GuiApp::isSensitive(dialog().dialogChild(XmDIALOG_HELP_BUTTON)));

    // Another file takes the dialog down; it comes back with the new tree's values.
    load(dataPath("../tree/standard.tree"));
    EXPECT_FALSE(dialog().isPosted());
}

TEST_F(Scaler, ApplyGivesTheLayoutOfTheNewSeparations)
{
    start();
    const std::string path = examplePath("assignment.tree");
    load(path);
    open();
    const drel::tree& t = client->getTree();

    // Only the level separation: y stretched by 8 / 4, x kept.
    std::vector<double> xs, ys;
    for (int k = 1; k <= t.get_count(); ++k) {
        xs.push_back(t.get_Xcoord(k));
        ys.push_back(t.get_Ycoord(k));
    }
    set(6, 4, 4, 10);
    apply();
    EXPECT_EQ(t.get_level_distance(), 8);
    for (int k = 1; k <= t.get_count(); ++k) {
        EXPECT_EQ(t.get_Xcoord(k), xs[k - 1]) << k;
        EXPECT_EQ(t.get_Ycoord(k), ys[k - 1] * 2) << k;
    }
    expectLayoutOf(path, 4, 6, 4);
    expectFittedWithFivePercent();
    expectNodesDrawn();

    // Each of the other separations lays the whole tree out anew.
    struct Case {
        int level, sibling, subtree;
    };
    for (Case c : {Case{6, 0, 4}, Case{6, 0, 12}, Case{1, 9, 2}}) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.sibling) + " " +
                     std::to_string(c.subtree));
        set(c.level, c.sibling, c.subtree, stateOf(dialog().radiusScale()).value);
        apply();
        expectLayoutOf(path, c.sibling, c.level, c.subtree);
        expectFittedWithFivePercent();
        expectNodesDrawn();
    }

    // OK applies too and closes the dialog.
    set(2, 4, 4, stateOf(dialog().radiusScale()).value);
    app.press(dialog().dialogChild(XmDIALOG_OK_BUTTON));
    EXPECT_FALSE(dialog().isPosted());
    expectLayoutOf(path, 4, 2, 4);
}

TEST_F(Scaler, ApplyWithoutAChangeDrawsNothing)
{
    start();
    load(examplePath("assignment.tree"));
    open();
    const drel::Rect<double> world = drel::theDrawArea->worldRect();
    // A mark only a redraw would remove.
    Display* d = app.display();
    GC gc = XCreateGC(d, drel::theDrawArea->pixmap(), 0, nullptr);
    XSetForeground(d, gc, BlackPixel(d, DefaultScreen(d)));
    XFillRectangle(d, drel::theDrawArea->pixmap(), gc, 0, 0, 3, 3);
    XFreeGC(d, gc);
    apply();
    EXPECT_EQ(picture().at(1, 1), 0x000000u);
    EXPECT_EQ(drel::theDrawArea->worldRect(), world);
}

TEST_F(Scaler, RadiusStaysWithinTheRoomTheSeparationsLeave)
{
    start();
    load(examplePath("assignment.tree"));
    open();
    ASSERT_EQ(stateOf(dialog().radiusScale()).maximum, 20);

    // A radius alone: new circles, and the view refitted.
    set(2, 4, 4, 15);
    apply();
    EXPECT_DOUBLE_EQ(client->nodeRadius(), 1.5);
    for (int i = 1; i <= 20; ++i)
        EXPECT_DOUBLE_EQ(client->nodeCategory(i)->radius(), 1.5) << i;
    expectFittedWithFivePercent();

    // Sibling separation 0 leaves room for 1.0 only: radius and slider follow.
    set(2, 0, 4, 15);
    apply();
    EXPECT_DOUBLE_EQ(client->nodeRadius(), 1.0);
    EXPECT_DOUBLE_EQ(client->nodeCategory(5)->radius(), 1.0);
    ScaleState radius = stateOf(dialog().radiusScale());
    EXPECT_EQ(radius.value, 10);
    EXPECT_EQ(radius.maximum, 10);
    expectFittedWithFivePercent();

    // Room again: the slider's end rises, the radius stays.
    set(2, 4, 4, 10);
    apply();
    radius = stateOf(dialog().radiusScale());
    EXPECT_EQ(radius.maximum, 20);
    EXPECT_EQ(radius.value, 10);
    EXPECT_DOUBLE_EQ(client->nodeRadius(), 1.0);
}

TEST_F(Scaler, LevelSliderEndForWideDeepFlatAndEmptyTrees)
{
    struct Case {
        double maxX;
        int maxLevel, levelDistance, maximum;
    } cases[] = {
        {60, 5, 4, 13},   // 60 wide, 5 levels deep
        {4, 5, 4, 2},     // narrow and deep: the current separation is the end
        {0, 0, 4, 32},    // a single node
        {0, 0, 34, 32},   // ... with the largest separation the resources allow
        {0, 0, 40, 38},   // ... or a larger one set elsewhere: never below the value
    };
    for (const Case& c : cases)
        EXPECT_EQ(drel::TreeScalerDiag::levelMaximum(c.maxX, c.maxLevel, c.levelDistance),
                  c.maximum)
            << c.maxX << " " << c.maxLevel;

    // A one-node tree and an empty one: the slider takes the value.
    start();
    TempDir dir;
    load(dir.write("one.tree",
                   "#TYPE: COMPLETE TREE\n-\n-\n#INFORMATION: STANDARD\n#NODE_NUMBER: NONE\nc 1 3\n"));
    ASSERT_EQ(client->getTree().get_count(), 1);
    open();
    ScaleState level = stateOf(dialog().levelScale());
    EXPECT_EQ(level.value, 2);
    EXPECT_EQ(level.maximum, 32);
    load(dataPath("corrupt.tree"));
    open();
    level = stateOf(dialog().levelScale());
    EXPECT_EQ(level.value, 2);
    EXPECT_GE(level.maximum, 2);
}

}  // namespace
}  // namespace client_test
