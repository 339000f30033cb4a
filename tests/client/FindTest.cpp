// Edit > Find... ("Find Nodes"), its marks and the keys n, N and p; the path to the root from the
// key and from the node information window.

#include "TreeClientTest.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "framework/UndoCmd.h"
#include "frontend/DrawArea.h"
#include "frontend/ViewCmds.h"
#include "graph/GraphInformation.h"
#include "graph/NodeInformation.h"
#include "postscript/Postscript.h"
#include "tests/support/FakeInput.h"
#include "tree/Corvane.h"
#include "tree/ShowDialogCmd.h"
#include "tree/FindDiag.h"
#include "tree/FindMarks.h"
#include "tree/Finder.h"
#include "tree/NodeWindowPool.h"
#include "tree/TreeDiagManager.h"
#include "tree/core/emulation_time.h"
#include "tree/core/tree_format.h"
#include "tree/core/tree_stream.h"

#include <Xm/Xm.h>

namespace client_test {
namespace {

const char* markColour = "cyan";
const char* pathColour = "purple";

std::string findResources()
{
    return testResourceText() + "FindMarkColor: cyan\nPathEdgeColor: purple\nPathEdgeWidth: 5\n";
}

// A complete tree file: a binary tree of n nodes numbered breadth first, every node titled
// "node k" with "x<k mod 7>" in its information text, all in colour 3.
std::string binaryTree(int n)
{
    std::ostringstream out;
    out << "#TYPE: COMPLETE TREE\n#TIME: NOT SET\n#BOUNDS: NONE\n#INFORMATION: STANDARD\n"
           "#NODE_NUMBER: NONE\n";
    for (int k = 1; k <= n; ++k) {
        if (k > 1)
            out << "e " << k / 2 << ' ' << k << '\n';
        out << "c " << k << " 3\n";
        out << "n " << k << " \\inode " << k << "\\ivar:\\tx" << k % 7 << '\n';
    }
    return out.str();
}

bool sameView(const drel::Rect<double>& a, const drel::Rect<double>& b)
{
    const double e = 1e-9 * std::max(b.width(), b.height());
    return std::abs(a.p1().x() - b.p1().x()) <= e && std::abs(a.p1().y() - b.p1().y()) <= e
           && std::abs(a.p2().x() - b.p2().x()) <= e && std::abs(a.p2().y() - b.p2().y()) <= e;
}

// A chain of `depth` nodes, each but the last with a leaf beside its child.
std::string chainTree(int depth)
{
    std::ostringstream out;
    out << "#TYPE: COMPLETE TREE\n#TIME: NOT SET\n#BOUNDS: NONE\n#INFORMATION: STANDARD\n"
           "#NODE_NUMBER: NONE\n";
    out << "c 1 3\nn 1 \\ichain 1\\i\n";
    int next = 2;
    for (int level = 1, top = 1; level < depth; ++level) {
        const int child = next++, leaf = next++;
        out << "e " << top << ' ' << child << "\ne " << top << ' ' << leaf << '\n';
        out << "c " << child << " 3\nn " << child << " \\ichain " << child << "\\i\n";
        out << "c " << leaf << " 4\n";
        top = child;
    }
    return out.str();
}

class Find : public TreeClientTest {
public:
    void SetUp() override
    {
        resources = std::make_unique<ResourceDir>(findResources().c_str());
        start(*resources);
    }

    void loadText(const std::string& name, const std::string& text)
    {
        load(files.write(name, text));
    }

    // The dialog as Edit > Find... brings it up.
    drel::FindDiag& dialog()
    {
        // By its name among the pane's children: XtNameToWidget reads dots as separators.
        Widget entry = nullptr;
        WidgetList children = nullptr;
        Cardinal n = 0;
        XtVaGetValues(app.menuPane("Edit"), XmNchildren, &children, XmNnumChildren, &n, nullptr);
        for (Cardinal i = 0; i < n; ++i)
            if (std::string(XtName(children[i])) == "Find...")
                entry = children[i];
        EXPECT_NE(entry, nullptr);
        if (entry)
            app.press(entry);
        drel::FindDiag* d = client->findCmd()->dialog();
        EXPECT_TRUE(d->isPosted());
        return *d;
    }

    drel::Finder& finder() const { return *client->finder(); }

    // One turn of the event loop with a timer, so that the wait for it runs the work
    // procedures (a load's and a search's pieces).
    void turn()
    {
        bool fired = false;
        XtAppAddTimeOut(app.appContext(), 1,
                        [](XtPointer p, XtIntervalId*) { *static_cast<bool*>(p) = true; }, &fired);
        while (!fired)
            XtAppProcessEvent(app.appContext(), XtIMAll);
    }
    // A text search begun in the smallest slices, so that a big tree takes several.
    drel::FindDiag& beginSlicedSearch(const char* text, bool regex)
    {
        drel::FindDiag& d = dialog();
        d.choose(drel::FindDiag::Text);
        d.setRegex(regex);
        d.setText(text);
        finder().setSliceMs(0);
        d.find();
        return d;
    }
    // Turns of the loop until the search is over; false if it never ends.
    bool searchEnds()
    {
        for (int i = 0; i < 100000 && finder().searching(); ++i)
            turn();
        return !finder().searching();
    }

    const drel::Node* node(int k) const
    {
        return client->graphInformation()->nodeInformation()->node(k);
    }

    // Pixels of the mark colour in the square round node k that holds its ring.
    long markPixels(const drel_test::Pixels& p, int k) const
    {
        const double r = finder().marks()->ringRadius();
        const int reach = static_cast<int>(std::ceil(r * std::abs(drel::theDrawArea->transform().sx))) + 3;
        const int cx = px(node(k)->x), cy = py(node(k)->y);
        long n = 0;
        for (int y = std::max(cy - reach, 0); y <= std::min(cy + reach, p.height - 1); ++y)
            for (int x = std::max(cx - reach, 0); x <= std::min(cx + reach, p.width - 1); ++x)
                n += p.at(x, y) == colour(markColour);
        return n;
    }

    // Where the centre of the canvas is, in window pixels.
    std::pair<int, int> canvasCentre() const
    {
        const drel::Rect<int> d = drel::theDrawArea->deviceRect();
        return {(d.p1().x() + d.p2().x()) / 2, (d.p1().y() + d.p2().y()) / 2};
    }

    // Node k is as central as the canvas allows: in the middle, unless the view stops at the
    // tree's edge; across a tree narrower than the view, the tree is centred as a fit shows it.
    void expectCentred(int k) const
    {
        const drel::Rect<double> v = drel::theDrawArea->visibleRect();
        const drel::Rect<double> w = drel::theDrawArea->worldRect();
        const auto centre = canvasCentre();
        const double e = 1e-6 * w.width();
        if (v.width() >= w.width()) {
            EXPECT_LE(std::abs(px((w.p1().x() + w.p2().x()) / 2) - centre.first), 1) << k;
        } else if (v.p1().x() > w.p1().x() + e && v.p2().x() < w.p2().x() - e) {
            EXPECT_LE(std::abs(px(node(k)->x) - centre.first), 1) << k;
        }
        if (v.height() >= w.height()) {
            EXPECT_LE(std::abs(py((w.p1().y() + w.p2().y()) / 2) - centre.second), 1) << k;
        } else if (v.p1().y() > w.p1().y() + e && v.p2().y() < w.p2().y() - e) {
            EXPECT_LE(std::abs(py(node(k)->y) - centre.second), 1) << k;
        }
        const drel::Rect<int> d = drel::theDrawArea->deviceRect();
        EXPECT_TRUE(px(node(k)->x) >= d.p1().x() && px(node(k)->x) <= d.p2().x()
                    && py(node(k)->y) >= d.p1().y() && py(node(k)->y) <= d.p2().y())
            << k;
    }

    double nodeAcross(int k) const
    {
        return 2 * node(k)->category->radius() * std::abs(drel::theDrawArea->transform().sx);
    }

    void key(const char* name)
    {
        drel_test::focusText(drel::theDrawArea->drawingWidget());
        drel_test::fakeKey(app.display(), name);
        app.processEvents();
    }

    // The number of pixels of the colour in a PNG written by File > Print's writer.
    long printedPixels(const std::string& name, const char* colourName)
    {
        const std::string path = files.file(name);
        static_cast<drel::Postscript*>(drel::theDrawArea->postscript())->print(path.c_str());
        cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
        EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << path;
        const std::uint32_t wanted = colour(colourName);
        long n = 0;
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            cairo_surface_flush(s);
            const unsigned char* data = cairo_image_surface_get_data(s);
            const int stride = cairo_image_surface_get_stride(s);
            for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
                for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
                    std::uint32_t v;
                    std::memcpy(&v, data + y * stride + 4 * x, 4);
                    n += (v & 0xFFFFFF) == wanted;
                }
        }
        cairo_surface_destroy(s);
        return n;
    }

    std::unique_ptr<ResourceDir> resources;
    TempDir files;
};

TEST_F(Find, ANumberIsCentredZoomedInOnlyAsFarAsNeededMarkedAndUndoneInOneStep)
{
    loadText("big.tree", binaryTree(8191));
    drel::FindDiag& d = dialog();
    drel::theDrawArea->fitImageCmd()->execute();
    app.processEvents();
    const drel::Rect<double> fitted = drel::theDrawArea->visibleRect();
    ASSERT_LT(nodeAcross(1), drel::Finder::MinPixels);  // too small to see: the find zooms

    // A node in the middle of the tree (depth 6 of 12, right of the root).
    const int wanted = 97;
    d.choose(drel::FindDiag::NodeNumber);
    d.setText(" #97 ");
    d.find();
    app.processEvents();
    const auto centre = canvasCentre();
    EXPECT_LE(std::abs(px(node(wanted)->x) - centre.first), 1);
    // The tree is wide and flat: down the window it stays whole and centred, as a fit shows it.
    const drel::Rect<double> world = drel::theDrawArea->worldRect();
    ASSERT_GT(drel::theDrawArea->visibleRect().height(), world.height());
    EXPECT_LE(std::abs(py((world.p1().y() + world.p2().y()) / 2) - centre.second), 1);
    EXPECT_GE(nodeAcross(wanted), drel::Finder::MinPixels);
    EXPECT_LT(nodeAcross(wanted), drel::Finder::MinPixels + 2);
    EXPECT_EQ(finder().matches(), std::vector<int>{wanted});
    EXPECT_EQ(d.result(), "Node 97 marked.");
    const drel_test::Pixels shown = picture();
    EXPECT_GT(markPixels(shown, wanted), 0);
    EXPECT_EQ(shown.count(colour(markColour)), markPixels(shown, wanted));
    // A mark leaves the node's own colour alone.
    EXPECT_EQ(nodePixel(shown, wanted), colour("yellow"));
    EXPECT_EQ(client->getTree().get_node_colour(wanted), 3);

    // A node big enough already: centred without zooming.
    const double scale = drel::theDrawArea->transform().sx;
    d.setText("98");
    d.find();
    app.processEvents();
    EXPECT_DOUBLE_EQ(drel::theDrawArea->transform().sx, scale);
    EXPECT_LE(std::abs(px(node(98)->x) - centre.first), 1);

    // Undo takes the last move back.
    drel::theUndoCmd->execute();
    app.processEvents();
    EXPECT_LE(std::abs(px(node(wanted)->x) - centre.first), 1);

    // The first leaf sits at the edge of the tree: shown and big enough.
    d.setText("4096");
    d.find();
    app.processEvents();
    EXPECT_GE(nodeAcross(4096), drel::Finder::MinPixels);
    const drel::Rect<int> device = drel::theDrawArea->deviceRect();
    EXPECT_GE(px(node(4096)->x), device.p1().x());
    EXPECT_LE(px(node(4096)->x), device.p2().x());
    EXPECT_GE(py(node(4096)->y), device.p1().y());
    EXPECT_LE(py(node(4096)->y), device.p2().y());
    EXPECT_GT(markPixels(picture(), 4096), 0);

    // Fit To Window is offered again after a find, as after a zoom.
    EXPECT_TRUE(active(drel::theDrawArea->fitImageCmd()));
    drel::theDrawArea->fitImageCmd()->execute();
    app.processEvents();
    // Numbers that are not nodes: said so, nothing marked, the view stays.
    for (const char* typed : {"8192", "0", "x17", ""}) {
        d.setText(typed);
        d.find();
        app.processEvents();
        EXPECT_TRUE(finder().matches().empty()) << typed;
        EXPECT_FALSE(d.result().empty()) << typed;
        EXPECT_TRUE(sameView(drel::theDrawArea->visibleRect(), fitted))
            << typed;
        EXPECT_EQ(picture().count(colour(markColour)), 0) << typed;
    }
    EXPECT_EQ(d.result(), "Not a node number.");
    d.setText("8192");
    d.find();
    EXPECT_EQ(d.result(), "Node 8192 is not in the tree.");
}

// A node hidden in a glyph is found all the same: the glyphs around it open, and it is shown.
TEST_F(Find, NodesInFoldedSubtreesAreRevealed)
{
    loadText("folded.tree", binaryTree(1023));
    // 97 lies under 48, 24, 12, 6 and 3: two folds nested around it.
    client->FoldNode(6);
    client->FoldNode(3);
    ASSERT_TRUE(client->NodeHidden(97));
    drel::FindDiag& d = dialog();
    d.choose(drel::FindDiag::NodeNumber);
    d.setText("97");
    d.find();
    app.processEvents();
    EXPECT_FALSE(client->NodeHidden(97));
    EXPECT_EQ(d.result(), "Node 97 marked.");
    ASSERT_NE(node(97), nullptr);
    expectCentred(97);
    EXPECT_GT(markPixels(picture(), 97), 0);

    // A text whose one match is hidden: counted, not ringed, and opened by Next.
    client->FoldNode(2);
    ASSERT_TRUE(client->NodeHidden(5));
    d.choose(drel::FindDiag::Text);
    d.setRegex(true);
    d.setText("^node 5$");
    d.find();
    finder().finishSearch();
    app.processEvents();
    EXPECT_EQ(finder().matches(), std::vector<int>{5});
    EXPECT_EQ(picture().count(colour(markColour)), 0);
    app.press(d.nextButton());
    app.processEvents();
    EXPECT_FALSE(client->NodeHidden(5));
    EXPECT_EQ(finder().current(), 5);
    EXPECT_GT(markPixels(picture(), 5), 0);
}

// The tree a SCIP run ends with, grown through the client's operations as a replay grows it.
void replayInto(drel::Corvane& client, const std::string& path)
{
    drel::tree_stream in(path.c_str());
    ASSERT_TRUE(in.is_open() && drel::skip_time_stamped_header(in)) << path;
    client.getTree().set_standard_information(1);
    drel::time_stamp stamp;
    drel::tree_event e;
    while (drel::read_time_stamp(in, stamp)) {
        e.letter = 0;
        const bool read = drel::read_timed_event(in, e);
        if (e.letter != 'I' && e.letter != 'A')
            drel::skip_line(in);
        if (!read)
            continue;
        if (e.letter == 'N')
            client.AddNode(e.parent, e.node, e.colour, 0);
        else if (e.letter == 'I')
            client.SetNodeInformation(e.node, e.text);
        else if (e.letter == 'A')
            client.AddNodeInformation(e.node, e.text);
        else if (e.letter == 'P')
            client.PaintNodeQuietly(e.node, e.colour);
    }
    client.RepaintTree();
}

std::vector<int> nodesWith(const drel::tree& t, const std::string& needle)
{
    std::vector<int> found;
    for (int k = 1; k <= t.get_count(); ++k)
        if (std::string(t.get_node_short(k)).find(needle) != std::string::npos
            || std::string(t.get_node_info(k)).find(needle) != std::string::npos)
            found.push_back(k);
    return found;
}

TEST_F(Find, TextsOfASolverRunAreMarkedSteppedThroughPrintedAndCleared)
{
    replayInto(*client, std::string(CORVANE_SOLVER_OUTPUT) + "/p1650-2.txt.default_release.tree");
    app.processEvents();
    const drel::tree& t = client->getTree();
    const std::vector<int> expected = nodesWith(t, "var:\tt_x#33#33");
    ASSERT_GT(expected.size(), 3u);

    drel::FindDiag& d = dialog();
    d.choose(drel::FindDiag::Text);
    // A tab typed as "\t", as the tree file writes it.
    d.setText("var:\\tt_x#33#33");
    d.find();
    finder().finishSearch();
    app.processEvents();
    EXPECT_EQ(finder().matches(), expected);
    EXPECT_EQ(d.result(), std::to_string(expected.size()) + " matches.");
    EXPECT_TRUE(drel_test::GuiApp::isSensitive(d.nextButton()));
    drel::theDrawArea->fitImageCmd()->execute();
    drel_test::Pixels shown = picture();
    for (int k : {expected.front(), expected.back()})
        EXPECT_GT(markPixels(shown, k), 0) << k;
    // Marks are printed: the page has the mark colour, and loses it with the marks.
    EXPECT_GT(printedPixels("marked.png", markColour), 0);

    // Next walks the matches in number order and wraps around; the keys do the same.
    std::vector<int> visited;
    for (std::size_t i = 0; i <= expected.size(); ++i) {
        app.press(d.nextButton());
        visited.push_back(finder().current());
        expectCentred(finder().current());
    }
    std::vector<int> wrapped = expected;
    wrapped.push_back(expected.front());
    EXPECT_EQ(visited, wrapped);
    EXPECT_EQ(d.result(), std::to_string(expected.size()) + " matches, showing node "
                              + std::to_string(expected.front()) + " (1 of "
                              + std::to_string(expected.size()) + ").");
    app.press(d.previousButton());
    EXPECT_EQ(finder().current(), expected.back());
    key("n");
    EXPECT_EQ(finder().current(), expected.front());
    key("N");
    EXPECT_EQ(finder().current(), expected.back());
    key("N");
    EXPECT_EQ(finder().current(), expected[expected.size() - 2]);

    // The same by expression, ignoring case; and the titles are searched too.
    d.setRegex(true);
    d.setIgnoreCase(true);
    d.setText("^VAR:\tT_X#33#33 ");
    d.find();
    finder().finishSearch();
    EXPECT_EQ(finder().matches(), expected);
    d.setText("^node:\t[0-9]+ ");
    d.find();
    finder().finishSearch();
    EXPECT_EQ(static_cast<int>(finder().matches().size()), t.get_count());

    // No match.
    d.setText("no such variable");
    d.find();
    finder().finishSearch();
    app.processEvents();
    EXPECT_EQ(d.result(), "No node matches.");
    EXPECT_FALSE(drel_test::GuiApp::isSensitive(d.nextButton()));
    EXPECT_EQ(picture().count(colour(markColour)), 0);

    // A bad expression: what is wrong with it in the dialog, no marks.
    d.setText("var:[");
    d.find();
    EXPECT_EQ(d.result(), "Not an expression: missing ]: [.");
    EXPECT_TRUE(finder().matches().empty());
    EXPECT_FALSE(drel_test::GuiApp::isSensitive(d.nextButton()));

    // Clear takes the marks off the window and the page.
    d.setRegex(false);
    d.setText("var:\\tt_x#33#33");
    d.find();
    finder().finishSearch();
    app.processEvents();
    EXPECT_GT(picture().count(colour(markColour)), 0);
    app.press(d.clearButton());
    EXPECT_TRUE(finder().matches().empty());
    EXPECT_EQ(picture().count(colour(markColour)), 0);
    EXPECT_EQ(printedPixels("cleared.png", markColour), 0);
}

TEST_F(Find, ASearchLongerThanASliceMarksAsItGoes)
{
    loadText("big.tree", binaryTree(20000));
    drel::FindDiag& d = beginSlicedSearch("^var:\t(x1|x2|x3)$|^node (1|3|5)[0-9]*7$", true);
    ASSERT_TRUE(finder().searching());
    std::size_t seen = 0;
    int slices = 0;
    bool markedMeanwhile = false;
    while (finder().searching()) {
        turn();
        ASSERT_TRUE(std::is_sorted(finder().matches().begin(), finder().matches().end()));
        ASSERT_GE(finder().matches().size(), seen);
        if (finder().matches().size() != seen) {
            ++slices;
            if (finder().searching()) {
                // Marked as they are found, counted in the dialog.
                markedMeanwhile = markedMeanwhile || picture().count(colour(markColour)) > 0;
                EXPECT_EQ(d.result(), std::to_string(finder().matches().size()) + " matches so far.");
            }
        }
        seen = finder().matches().size();
    }
    EXPECT_GT(slices, 2);
    EXPECT_TRUE(markedMeanwhile);
    const drel::tree& t = client->getTree();
    std::vector<int> expected;
    const std::regex pattern("^var:\t(x1|x2|x3)$|^node (1|3|5)[0-9]*7$", std::regex::extended);
    for (int k = 1; k <= t.get_count(); ++k) {
        // Title and information text hold one line each here.
        if (std::regex_search(std::string(t.get_node_short(k)), pattern)
            || std::regex_search(std::string(t.get_node_info(k)), pattern))
            expected.push_back(k);
    }
    EXPECT_EQ(finder().matches(), expected);
    EXPECT_EQ(d.result(), std::to_string(expected.size()) + " matches.");
}

TEST_F(Find, ASearchAskedWhileABigFileIsReadCountsTheWholeTree)
{
    const int n = 20000;
    const std::string path = files.write("big.tree", binaryTree(n));
    // Read in the smallest pieces, as a file of many megabytes is.
    client->setSlicedLoad(0);
    client->setPiecewise(20000, 0);
    FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    client->loadFile(f, path.c_str());
    std::fclose(f);
    drel::FindDiag& d = dialog();
    // Some of the file read, not all of it.
    for (int i = 0; i < 3 && client->loadInProgress(); ++i)
        turn();
    ASSERT_TRUE(client->loadInProgress());
    d.choose(drel::FindDiag::Text);
    d.setRegex(true);
    d.setText("^var:\tx3$");
    d.find();
    EXPECT_EQ(d.result(), "The search begins once the file is read.");
    EXPECT_TRUE(finder().searching());
    EXPECT_TRUE(XtIsSensitive(d.clearButton()));

    ASSERT_TRUE(finishLoading());
    ASSERT_TRUE(searchEnds());
    std::vector<int> expected;
    for (int k = 3; k <= n; k += 7)
        expected.push_back(k);
    EXPECT_EQ(finder().matches(), expected);
    EXPECT_EQ(d.result(), std::to_string(expected.size()) + " matches.");
    EXPECT_EQ(finder().step(true), 3);

    // A bad expression is said at once, read or not.
    f = std::fopen(path.c_str(), "r");
    client->loadFile(f, path.c_str());
    std::fclose(f);
    ASSERT_TRUE(client->loadInProgress());
    d.setText("x(3");
    d.find();
    EXPECT_FALSE(finder().searching());
    EXPECT_NE(d.result().find("Not an expression"), std::string::npos) << d.result();
    ASSERT_TRUE(finishLoading());
    EXPECT_FALSE(finder().searching());
    EXPECT_TRUE(finder().matches().empty());
}

TEST_F(Find, CloseAndClearGiveASearchInProgressUp)
{
    const struct {
        const char* what;
        std::function<void(drel::FindDiag&)> press;
    } ways[] = {
        {"Clear", [this](drel::FindDiag& d) { app.press(d.clearButton()); }},
        {"Close", [this](drel::FindDiag& d) { app.press(d.dialogChild(XmDIALOG_OK_BUTTON)); }},
        {"the frame's close", [](drel::FindDiag& d) { d.cancelPressed(); }},
    };
    loadText("big.tree", binaryTree(20000));
    for (const auto& way : ways) {
        // Only the last node matches: nothing is found for most of the search.
        drel::FindDiag& d = beginSlicedSearch("node 20000", false);
        ASSERT_TRUE(finder().searching()) << way.what;
        ASSERT_TRUE(finder().matches().empty()) << way.what;
        EXPECT_TRUE(XtIsSensitive(d.clearButton())) << way.what;
        way.press(d);
        EXPECT_FALSE(finder().searching()) << way.what;
        for (int i = 0; i < 5; ++i)
            turn();
        EXPECT_TRUE(finder().matches().empty()) << way.what;
        EXPECT_TRUE(finder().marks()->marks().empty()) << way.what;
        EXPECT_EQ(picture().count(colour(markColour)), 0) << way.what;
    }
}

TEST_F(Find, AColourOfTheLegendIsMarkedAndSteppedThrough)
{
    // Colour 3 along the chain, 4 on the leaves beside it; node 2k+1 is the leaf of level k.
    loadText("chain.tree", chainTree(6));
    drel::FindDiag& d = dialog();
    d.choose(drel::FindDiag::Colour);
    const std::vector<std::pair<int, std::string>> offered{
        {3, client->nodeCategory(3)->name()}, {4, client->nodeCategory(4)->name()}};
    ASSERT_FALSE(offered[0].second.empty());
    EXPECT_EQ(d.colours(), offered);
    EXPECT_FALSE(XtIsSensitive(d.field()));
    EXPECT_FALSE(XtIsSensitive(d.regexToggle()));
    EXPECT_TRUE(XtIsSensitive(d.colourMenu()));
    EXPECT_FALSE(d.chooseColour(7));

    // Picked from the menu as a user picks it.
    Widget pane = nullptr;
    XtVaGetValues(d.colourMenu(), XmNsubMenuId, &pane, nullptr);
    WidgetList buttons = nullptr;
    Cardinal count = 0;
    XtVaGetValues(pane, XmNchildren, &buttons, XmNnumChildren, &count, nullptr);
    Widget leaves = nullptr;
    for (Cardinal i = 0; i < count; ++i)
        if (XtIsManaged(buttons[i]) && app.labelOf(buttons[i]) == offered[1].second)
            leaves = buttons[i];
    ASSERT_NE(leaves, nullptr);
    app.press(leaves);
    EXPECT_EQ(d.chosenColour(), 4);
    d.find();
    ASSERT_TRUE(searchEnds());
    const std::vector<int> expected{3, 5, 7, 9, 11};
    EXPECT_EQ(finder().matches(), expected);
    EXPECT_EQ(d.result(), "5 matches.");
    const drel_test::Pixels p = picture();
    for (int k : expected)
        EXPECT_GT(markPixels(p, k), 0) << k;
    EXPECT_EQ(markPixels(p, 2), 0);

    // n and N walk them; the other colour is found as well.
    EXPECT_EQ(finder().step(true), 3);
    EXPECT_EQ(finder().step(true), 5);
    EXPECT_EQ(finder().step(false), 3);
    EXPECT_EQ(finder().step(false), 11);
    EXPECT_EQ(d.result(), "5 matches, showing node 11 (5 of 5).");
    ASSERT_TRUE(d.chooseColour(3));
    d.find();
    ASSERT_TRUE(searchEnds());
    EXPECT_EQ(finder().matches(), (std::vector<int>{1, 2, 4, 6, 8, 10}));
}

TEST_F(Find, PathToTheRootFromTheKeyAndTheNodeWindow)
{
    const int depth = 40;
    loadText("chain.tree", chainTree(depth));
    const drel::tree& t = client->getTree();
    const int deepest = 2 * depth - 2;  // the last node of the chain
    ASSERT_EQ(t.get_node_short(deepest), "chain " + std::to_string(deepest));
    clearPanels();

    pointerToNode(deepest);
    key("p");
    const std::vector<int> path = finder().path();
    ASSERT_EQ(static_cast<int>(path.size()), depth);
    EXPECT_EQ(path.front(), 1);
    EXPECT_EQ(path.back(), deepest);
    // Titles root first, one per line.
    std::string listed = "Path to the root of node " + std::to_string(deepest)
                         + ", root first (" + std::to_string(depth) + " nodes):\n";
    for (int k : path)
        listed += "  chain " + std::to_string(k) + "\n";
    EXPECT_NE(messages().find(listed), std::string::npos) << messages();

    // The path's edges in the path colour; the edge to the leaf beside it keeps its own.
    auto midpoint = [&](const drel_test::Pixels& p, int a, int b) {
        return p.at((px(node(a)->x) + px(node(b)->x)) / 2, (py(node(a)->y) + py(node(b)->y)) / 2);
    };
    drel_test::Pixels shown = picture();
    EXPECT_EQ(midpoint(shown, path[depth / 2], path[depth / 2 + 1]), colour(pathColour));
    EXPECT_EQ(midpoint(shown, path[depth / 2], path[depth / 2 + 1] + 1), colour("brown"));
    EXPECT_GT(printedPixels("path.png", pathColour), 0);

    // p on empty canvas takes the path away.
    const drel::Rect<int> device = drel::theDrawArea->deviceRect();
    drel_test::fakeMotion(drel::theDrawArea->drawingWidget(), device.p2().x() - 2,
                          device.p1().y() + 2);
    app.processEvents();
    key("p");
    EXPECT_TRUE(finder().path().empty());
    shown = picture();
    EXPECT_EQ(shown.count(colour(pathColour)), 0);
    EXPECT_EQ(midpoint(shown, path[depth / 2], path[depth / 2 + 1]), colour("brown"));

    // The node window's Path button shows the same path.
    client->button3Press(drel::Point<double>(node(deepest)->x, node(deepest)->y));
    app.processEvents();
    drel::TreeDiagManager* window = client->infoWindows()->window(0);
    ASSERT_TRUE(window && window->posted());
    Widget pathButton = window->dialogChild(XmDIALOG_APPLY_BUTTON);
    ASSERT_TRUE(drel_test::GuiApp::isManaged(pathButton));
    EXPECT_EQ(drel_test::GuiApp::labelOf(pathButton), "Path");
    app.press(pathButton);
    EXPECT_EQ(finder().path(), path);
    EXPECT_TRUE(window->posted());
    EXPECT_GT(picture().count(colour(pathColour)), 0);

    // A new tree takes path and marks with the old one.
    loadText("other.tree", binaryTree(15));
    EXPECT_TRUE(finder().path().empty());
    EXPECT_EQ(picture().count(colour(pathColour)), 0);
}

}  // namespace
}  // namespace client_test
