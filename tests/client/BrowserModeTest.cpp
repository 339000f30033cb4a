// Browser mode: dragging with button 1 highlights the node nearest to the pointer and shows its
// title on the status panel, hands each node back when the pointer moves on or the button is
// released, and leaves nodes alone whose information window is open. Real pointer input on the
// canvas.

#include "TreeClientTest.h"

#include <string>

#include "tree/Corvane.h"
#include "tree/NodeWindowPool.h"
#include "tree/NormalModeCmd.h"
#include "tree/SwitchToSearcherCmd.h"
#include "tree/TreeDiagManager.h"
#include "tree/TreeSearcherCmd.h"

namespace client_test {
namespace {

constexpr std::uint32_t Red = 0xFF0000;     // highlight
constexpr std::uint32_t Yellow = 0xFFFF00;  // open
constexpr std::uint32_t Blue = 0x0000FF;    // branched

class BrowserMode : public TreeClientTest {
public:
    // Fifteen nodes numbered as a heap; odd nodes open (yellow), even ones branched (blue).
    void loadHeap()
    {
        std::string text = "#TYPE: COMPLETE TREE\n-\n-\n#INFORMATION: STANDARD\n#NODE_NUMBER: NONE\n";
        for (int k = 1; k <= 15; ++k) {
            const std::string n = std::to_string(k);
            text += "c " + n + (k % 2 ? " 3" : " 5") + "\nn " + n + " \\inode " + n + "\\itext\n";
            if (k > 1)
                text += "e " + std::to_string(k / 2) + " " + n + "\n";
        }
        load(dir.write("heap.tree", text));
        ASSERT_EQ(client->getTree().get_count(), 15);
    }
    static std::uint32_t own(int k) { return k % 2 ? Yellow : Blue; }

    void dragTo(int k) { pointerToNode(k); }
    void pressAt(int k)
    {
        pointerToNode(k);
        pointerButton(1, true);
    }
    void release() { pointerButton(1, false); }

    TempDir dir;
};

TEST_F(BrowserMode, DragHighlightsEachNodeInTurnAndReleaseHandsTheLastBack)
{
    start();
    loadHeap();
    drel::tree& t = client->getTree();
    ASSERT_TRUE(active(client->browserCmd()));
    client->browserCmd()->execute();
    ASSERT_TRUE(active(client->searcherCmd()));
    ASSERT_TRUE(active(client->normalCmd()));
    // Titles are shown as text.
    client->SetNodeInformation(12, "\\i12% of %s\\i");

    // Node 6 has its information window open.
    client->button3Press(drel::Point<double>(t.get_Xcoord(6), t.get_Ycoord(6)));
    ASSERT_EQ(t.is_displayed(6), 1);

    pressAt(4);
    dragTo(9);  // the first motion: nothing was highlighted before
    EXPECT_EQ(status(), "node 9");
    drel_test::Pixels p = picture();
    EXPECT_EQ(nodePixel(p, 9), Red);
    EXPECT_EQ(nodePixel(p, 4), own(4));

    dragTo(12);
    EXPECT_EQ(status(), "12% of %s");
    p = picture();
    EXPECT_EQ(nodePixel(p, 9), own(9));
    EXPECT_EQ(nodePixel(p, 12), Red);
    EXPECT_EQ(t.get_node_colour(9), 3);
    EXPECT_EQ(t.is_highlighted(9), 0);

    // Over the node of the open window: its title, its highlight left alone.
    dragTo(6);
    EXPECT_EQ(status(), "node 6");
    p = picture();
    EXPECT_EQ(nodePixel(p, 12), own(12));
    EXPECT_EQ(nodePixel(p, 6), Red);
    EXPECT_EQ(client->searcherCmd()->foundHighlighted(), 1);

    // Back to the node before: highlighted and named again.
    dragTo(12);
    EXPECT_EQ(status(), "12% of %s");
    p = picture();
    EXPECT_EQ(nodePixel(p, 12), Red);
    EXPECT_EQ(nodePixel(p, 6), Red);

    dragTo(7);
    p = picture();
    EXPECT_EQ(nodePixel(p, 12), own(12));
    EXPECT_EQ(nodePixel(p, 7), Red);
    EXPECT_EQ(nodePixel(p, 6), Red);

    release();
    p = picture();
    EXPECT_EQ(nodePixel(p, 7), own(7));
    EXPECT_EQ(t.is_highlighted(7), 0);
    EXPECT_EQ(client->searcherCmd()->lastNode(), 0);
    // The window's node keeps its highlight until its OK.
    EXPECT_EQ(nodePixel(p, 6), Red);
    EXPECT_EQ(t.is_highlighted(6), 1);
    for (int k = 1; k <= 15; ++k) {
        if (k != 6) {
            EXPECT_EQ(nodePixel(p, k), own(k)) << k;
        }
    }
}

TEST_F(BrowserMode, NormalModeHighlightsNothing)
{
    start();
    loadHeap();
    clearPanels();
    // Before browser mode, and after it again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        pressAt(2);
        dragTo(5);
        dragTo(10);
        drel_test::Pixels p = picture();
        release();
        EXPECT_EQ(status(), "");
        for (int k = 1; k <= 15; ++k)
            EXPECT_EQ(nodePixel(p, k), own(k)) << k;
        client->browserCmd()->execute();
        client->normalCmd()->execute();
        EXPECT_TRUE(active(client->browserCmd()));
        EXPECT_FALSE(active(client->searcherCmd()));
        EXPECT_FALSE(active(client->normalCmd()));
    }
}

TEST_F(BrowserMode, ExceptionTreesShowNumbersAndEmptyTreesNothing)
{
    start();
    load(dataPath("../tree/exception.tree"));
    client->browserCmd()->execute();
    pressAt(3);
    dragTo(2);
    EXPECT_EQ(status(), "node: 2\n");
    release();

    // A node of a tree with texts that has none of its own (a run's node before its first text)
    // is titled by its number, as its window is.
    load(dir.write("untold.tree", "#TYPE: COMPLETE TREE\n-\n-\n#INFORMATION: STANDARD\n"
                                  "#NODE_NUMBER: NONE\nc 1 3\nn 1 \\iroot\\itext\nc 2 3\n"
                                  "e 1 2\nc 3 3\nn 3 \\ithird\\itext\ne 1 3\n"));
    ASSERT_EQ(client->getTree().get_count(), 3);
    client->browserCmd()->execute();
    pressAt(1);
    dragTo(3);
    EXPECT_EQ(status(), "third");
    dragTo(2);
    EXPECT_EQ(status(), "node: 2\n");
    release();

    // A rejected file leaves no tree: the search finds nothing and shows nothing.
    load(dataPath("corrupt.tree"));
    ASSERT_TRUE(client->getTree().is_empty());
    clearPanels();
    client->searcherCmd()->searchAt(drel::Point<double>(0, 0));
    EXPECT_EQ(status(), "");
    EXPECT_EQ(client->searcherCmd()->foundNode(), 0);
}

}  // namespace
}  // namespace client_test
