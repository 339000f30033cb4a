// Node information windows: pointer button 3 on the canvas opens the window of the nearest node,
// the node stays highlighted while it is open, OK gives it back; ten windows at most; new texts
// show in open windows; loading another file closes them all. The texts are a real solver's.

#include "TreeClientTest.h"

#include <X11/StringDefs.h>
#include <Xm/SelectioB.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tree/Corvane.h"
#include "frontend/DrawArea.h"
#include "tests/support/FakeInput.h"
#include "tree/NodeWindowPool.h"
#include "tree/TreeDiagManager.h"

namespace client_test {
namespace {

constexpr std::uint32_t Red = 0xFF0000;     // highlight
constexpr std::uint32_t Orange = 0xFFA500;  // pruned
constexpr std::uint32_t Yellow = 0xFFFF00;  // open

// The complete tree file that holds the tree a time-stamped file ends with: its last colours
// and texts ("A" texts appended).
std::string completeTreeOf(const std::string& timedPath)
{
    std::ifstream in(timedPath);
    std::string line;
    for (int i = 0; i < 5 && std::getline(in, line); ++i) {
    }
    std::map<int, int> parent, colour;
    std::map<int, std::string> text;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string stamp;
        char letter = 0;
        int node = 0;
        fields >> stamp >> letter;
        if (letter == 'N') {
            int p = 0, c = 0;
            fields >> p >> node >> c;
            parent[node] = p;
            colour[node] = c;
        } else if (letter == 'P') {
            fields >> node >> colour[node];
        } else if (letter == 'I' || letter == 'A') {
            fields >> node;
            std::string rest;
            std::getline(fields, rest);
            if (letter == 'I')
                text[node] = rest.empty() ? rest : rest.substr(1);
            else
                text[node] += rest;
        }
    }
    std::string out = "#TYPE: COMPLETE TREE\n#TIME: NOT SET\n#BOUNDS: SET\n"
                      "#INFORMATION: STANDARD\n#NODE_NUMBER: NONE\n";
    for (const auto& [k, c] : colour) {
        out += "c " + std::to_string(k) + " " + std::to_string(c) + "\n";
        out += "n " + std::to_string(k) + " " + text[k] + "\n";
        if (parent[k] != 0)
            out += "e " + std::to_string(parent[k]) + " " + std::to_string(k) + "\n";
    }
    return out;
}

// A complete tree file of n nodes numbered as a heap, node k titled "node k".
std::string heap(int n)
{
    std::string out = "#TYPE: COMPLETE TREE\n-\n-\n#INFORMATION: STANDARD\n#NODE_NUMBER: NONE\n";
    for (int k = 1; k <= n; ++k) {
        const std::string number = std::to_string(k);
        out += "c " + number + " 3\nn " + number + " \\inode " + number + "\\itext " + number + "\n";
        if (k > 1)
            out += "e " + std::to_string(k / 2) + " " + number + "\n";
    }
    return out;
}

class NodeWindows : public TreeClientTest {
public:
    // The last information texts of the solver's gap8_4 run: nine nodes.
    void loadSolverTree()
    {
        load(dir.write("gap8_4.tree", completeTreeOf(std::string(CORVANE_SOLVER_OUTPUT) +
                                                     "/gap8_4.txt.default_release.tree")));
        ASSERT_EQ(client->getTree().get_count(), 9);
    }

    drel::NodeWindowPool& pool() const { return *client->infoWindows(); }
    drel::TreeDiagManager& window(int slot) const { return *pool().window(slot); }
    std::string title(int slot) const { return textIn(window(slot).numberText()); }
    std::string info(int slot) const { return textIn(window(slot).infoText()); }

    void ok(int slot) { app.press(window(slot).dialogChild(XmDIALOG_OK_BUTTON)); }
    // Button 3 as the front end passes it on: at the world point of node k.
    void button3At(int k)
    {
        drel::tree& t = client->getTree();
        client->button3Press(drel::Point<double>(t.get_Xcoord(k), t.get_Ycoord(k)));
        app.processEvents();
    }

    TempDir dir;
};

TEST_F(NodeWindows, ButtonThreeOpensTheNearestNodesWindowAndOkGivesItsColourBack)
{
    start();
    loadSolverTree();
    drel::tree& t = client->getTree();
    ASSERT_EQ(nodePixel(picture(), 5), Orange);

    // A press a little off the node's centre still finds it.
    pointerToNode(5);
    drel_test::fakeMotion(drel::theDrawArea->drawingWidget(), px(t.get_Xcoord(5)) + 2,
                          py(t.get_Ycoord(5)) + 1);
    pointerButton(3, true);
    pointerButton(3, false);

    ASSERT_EQ(pool().openCount(), 1);
    drel::TreeDiagManager& w = window(0);
    EXPECT_TRUE(w.isPosted());
    EXPECT_EQ(w.node(), 5);
    char* shellTitle = nullptr;
    XtVaGetValues(XtParent(w.widget()), XtNtitle, &shellTitle, nullptr);
    EXPECT_STREQ(shellTitle, "Node Information Window");
    EXPECT_FALSE(drel_test::GuiApp::isManaged(w.dialogChild(XmDIALOG_CANCEL_BUTTON)));
    // The solver's texts, tabs and line feeds as they were written.
    EXPECT_EQ(title(0), "node:\t5 (0x55ee18044758)");
    EXPECT_EQ(info(0), "depth:\t2\nvar:\tt_x#3#48 [-0,1] <= 0.000000\nbound:\t1117.800000\nnr:\t2");
    EXPECT_EQ(nodePixel(picture(), 5), Red);
    EXPECT_EQ(t.is_displayed(5), 1);
    EXPECT_EQ(t.is_highlighted(5), 1);
    EXPECT_EQ(t.get_under_colour(5), 4);

    // Again on the same node: nothing new.
    pointerButton(3, true);
    pointerButton(3, false);
    EXPECT_EQ(pool().openCount(), 1);
    EXPECT_FALSE(window(1).isPosted());

    // A colour event while the window is open waits for OK.
    client->PaintNode(5, 3);
    EXPECT_EQ(nodePixel(picture(), 5), Red);
    ok(0);
    EXPECT_FALSE(w.isPosted());
    EXPECT_EQ(pool().openCount(), 0);
    EXPECT_EQ(nodePixel(picture(), 5), Yellow);
    EXPECT_EQ(t.get_node_colour(5), 3);
    EXPECT_EQ(t.is_displayed(5), 0);
    EXPECT_EQ(t.is_highlighted(5), 0);
    // A full repaint agrees.
    client->RepaintTree();
    EXPECT_EQ(nodePixel(picture(), 5), Yellow);
}

TEST_F(NodeWindows, TenWindowsAtMostAndFreedWindowsAreReusedInTurn)
{
    start();
    const std::string fifteen = dir.write("heap.tree", heap(15));
    load(fifteen);
    drel::tree& t = client->getTree();
    ASSERT_EQ(t.get_count(), 15);
    button3At(2);
    EXPECT_EQ(title(0), "node 2");
    EXPECT_EQ(info(0), "text 2");
    ok(0);
    // Window 0 went to the end of the free windows.
    for (int k = 1; k <= 10; ++k)
        button3At(k);
    for (int slot = 0; slot < 10; ++slot) {
        EXPECT_EQ(window(slot).node(), slot == 0 ? 10 : slot);
        EXPECT_TRUE(window(slot).isPosted());
    }

    clearPanels();
    button3At(11);
    EXPECT_EQ(messages(), "For further displaying of Node Information:\n"
                          "Please close a Dialog Window first.\n");
    EXPECT_EQ(t.is_displayed(11), 0);
    EXPECT_EQ(t.is_highlighted(11), 0);
    EXPECT_EQ(pool().openCount(), 10);

    // New texts for a node whose window is open show there, with every window taken.
    clearPanels();
    EXPECT_EQ(client->SetNodeInformation(6, "\\inew title\\ifirst\\tline"), 1);
    EXPECT_EQ(title(6), "new title");
    EXPECT_EQ(info(6), "first\tline");
    EXPECT_EQ(client->AddNodeInformation(6, "\\nsecond line"), 1);
    EXPECT_EQ(info(6), "first\tline\nsecond line");
    EXPECT_EQ(messages(), "");

    // Window 3 closed, then window 7: they are taken again in that order.
    ok(3);
    ok(7);
    button3At(11);
    button3At(12);
    EXPECT_EQ(window(3).node(), 11);
    EXPECT_EQ(window(7).node(), 12);
    EXPECT_EQ(t.is_displayed(11), 4);
    EXPECT_EQ(t.is_displayed(3), 0);

    // Another file closes every window; all ten are free again, window 0 first.
    load(fifteen);
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_FALSE(window(slot).isPosted()) << slot;
    EXPECT_EQ(pool().openCount(), 0);
    EXPECT_EQ(pool().freeCount(), 10);
    button3At(9);
    EXPECT_EQ(window(0).node(), 9);
}

TEST_F(NodeWindows, LoadingADirectoryClosesTheWindowsAndGivesTheNodesBack)
{
    start();
    loadSolverTree();
    drel::tree& t = client->getTree();
    button3At(5);
    ASSERT_EQ(nodePixel(picture(), 5), Red);
    // The tree stays on the screen; its node must not stay taken by a window that is gone.
    load(dir.path());
    EXPECT_FALSE(window(0).isPosted());
    EXPECT_EQ(t.is_displayed(5), 0);
    EXPECT_EQ(t.is_highlighted(5), 0);
    EXPECT_EQ(nodePixel(picture(), 5), Orange);
    button3At(5);
    EXPECT_TRUE(window(0).isPosted());
}

TEST_F(NodeWindows, ClosingAWindowFromItsFrameIsLikeOk)
{
    start();
    loadSolverTree();
    drel::tree& t = client->getTree();
    button3At(5);
    ASSERT_TRUE(window(0).isPosted());
    drel_test::closeFromFrame(window(0).widget());
    app.processEvents();

    EXPECT_FALSE(window(0).isPosted());
    EXPECT_EQ(pool().openCount(), 0);
    EXPECT_EQ(t.is_displayed(5), 0);
    EXPECT_EQ(nodePixel(picture(), 5), Orange);
    // The node can be opened again.
    button3At(5);
    EXPECT_EQ(t.is_displayed(5), 2);
}

TEST_F(NodeWindows, TitlesOfExceptionTreesAndTextsShownAsStored)
{
    start();
    load(dataPath("../tree/exception.tree"));
    drel::tree& t = client->getTree();
    ASSERT_GE(t.get_count(), 3);
    button3At(3);
    EXPECT_EQ(title(0), "node: 3\n");
    EXPECT_EQ(info(0), "");

    // "%" and tabs are text, not formats.
    loadSolverTree();
    client->SetNodeInformation(2, "\\i100% done\\t%s %d\\i%n%x");
    button3At(2);
    EXPECT_EQ(title(0), "100% done\t%s %d");
    EXPECT_EQ(info(0), "%n%x");
}

}  // namespace
}  // namespace client_test
