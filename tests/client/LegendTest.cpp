// View > Legend: a row per node colour the tree uses, with the category's look, its name from the
// resource file and how many nodes have it; kept up to date while it is up.

#include "TreeClientTest.h"

#include <cstdlib>
#include <map>

#include "tree/Corvane.h"
#include "tree/ShowDialogCmd.h"
#include "tree/LegendDiag.h"
#include "frontend/DrawArea.h"
#include "frontend/DrawColor.h"
#include "frontend/DrawContext.h"
#include "graph/NodeEdge.h"

#include <Xm/Xm.h>

namespace client_test {
namespace {

using Legend = TreeClientTest;

// Colour -> count, as the rows show them.
std::map<int, int> shown(const drel::LegendDiag& legend)
{
    std::map<int, int> counts;
    for (const auto& row : legend.rows())
        counts[row.colour] = row.count;
    return counts;
}

// Colour -> count, by looking at every node.
std::map<int, int> scanned(drel::Corvane& client)
{
    std::map<int, int> counts;
    drel::tree& t = client.getTree();
    for (int k = 1; k <= t.get_count(); ++k)
        ++counts[t.get_under_colour(k)];
    return counts;
}

TEST_F(Legend, ShowsEveryColourInUseWithItsLookNameAndCountAndFollowsChanges)
{
    start();
    load(examplePath("assignment.tree"));
    app.press(app.menuEntry("View", "Legend"));
    drel::LegendDiag& legend = *client->legendCmd()->dialog();
    ASSERT_TRUE(legend.isPosted());

    EXPECT_EQ(shown(legend), scanned(*client));
    EXPECT_EQ(legend.total(), client->getTree().get_count());
    const std::map<int, std::string> names = {{4, "pruned"}, {5, "branched"}, {6, "infeasible"},
                                              {14, "best"}};
    const std::map<int, const char*> colours = {{4, "orange"}, {5, "blue"}, {6, "magenta"},
                                                {14, "green"}};
    ASSERT_EQ(legend.rows().size(), names.size());
    for (std::size_t i = 0; i < legend.rows().size(); ++i) {
        const auto& row = legend.rows()[i];
        EXPECT_EQ(row.name, names.at(row.colour));
        // The small node is drawn in the category's colour.
        const drel_test::Pixels swatch = app.grab(legend.swatch(static_cast<int>(i)));
        ASSERT_FALSE(swatch.empty());
        EXPECT_EQ(swatch.at(swatch.width / 2, swatch.height / 2), colour(colours.at(row.colour)))
            << row.name;
    }

    // A recoloured node and a new one in a colour not used before.
    const int n = client->getTree().get_count();
    const int best = shown(legend)[14];
    client->PaintNode(2, 14);
    client->AddNode(1, n + 1, 3);
    ASSERT_TRUE(app.waitUntil([&] { return legend.total() == n + 1; }));
    EXPECT_EQ(shown(legend), scanned(*client));
    EXPECT_EQ(shown(legend)[14], best + 1);
    EXPECT_EQ(shown(legend)[3], 1);
    EXPECT_EQ(legend.rows().front().name, "open");  // rows in colour order

    // A changed look is drawn again: colour 3 becomes a square in the colour of 6.
    auto pixelOf = [&](int c) -> unsigned long& {
        return drel::theDrawArea->getContext(client->nodeCategory(c)->contextId())->color->pixel;
    };
    client->nodeCategory(3)->setCircles(false);
    pixelOf(3) = pixelOf(6);
    ASSERT_TRUE(app.waitUntil([&] {
        const drel_test::Pixels s = app.grab(legend.swatch(0));
        return !s.empty() && s.at(1, 1) == colour("magenta");  // a square reaches the corner
    }));
    if (const char* dir = std::getenv("CORVANE_SCREENSHOT_DIR"))
        app.grab(legend.widget()).savePpm(std::string(dir) + "/legend.ppm");
}

TEST_F(Legend, IdleWhileDownAndCurrentWhenPostedAgain)
{
    start();
    load(examplePath("knapsack-node-limit.tree"));
    app.press(app.menuEntry("View", "Legend"));
    drel::LegendDiag& legend = *client->legendCmd()->dialog();
    const auto before = shown(legend);
    app.press(legend.dialogChild(XmDIALOG_OK_BUTTON));
    ASSERT_FALSE(legend.isPosted());

    client->PaintNode(1, 6);
    app.waitUntil([] { return false; }, 3 * drel::LegendDiag::CheckInterval);
    EXPECT_EQ(shown(legend), before);  // nothing looked at while down

    app.press(app.menuEntry("View", "Legend"));
    EXPECT_EQ(shown(legend), scanned(*client));

    // A tree loaded anew, and no tree at all.
    load(dataPath("corrupt.tree"));
    ASSERT_TRUE(app.waitUntil([&] { return legend.rows().empty(); }));
    EXPECT_EQ(legend.total(), 0);
}

}  // namespace
}  // namespace client_test
