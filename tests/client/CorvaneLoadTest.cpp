// Loading files into the tree client and what the canvas shows afterwards.

#include "TreeClientTest.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "tests/support/GzipFiles.h"

#include "tree/Corvane.h"
#include "frontend/DrawArea.h"
#include "tree/EmulationCmd.h"
#include "graph/NodeInformation.h"
#include "graph/GraphInformation.h"
#include "tree/RunEngine.h"
#include "tree/RuxCmd.h"
#include "tree/Finder.h"
#include "tree/ShowDialogCmd.h"
#include "tree/StatisticsDiag.h"
#include "tree/VisualizeAlgoCmd.h"

namespace client_test {
namespace {

// The colours of tests/data/client/GRAPHStandardResource.rsc, as rgb.txt gives them.
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t Yellow = 0xFFFF00;   // 3 open
constexpr std::uint32_t Orange = 0xFFA500;   // 4 pruned
constexpr std::uint32_t Blue = 0x0000FF;     // 5 branched
constexpr std::uint32_t Magenta = 0xFF00FF;  // 6 infeasible
constexpr std::uint32_t Green = 0x00FF00;    // 14 best
constexpr std::uint32_t Brown = 0xA52A2A;    // edges

const std::map<int, std::uint32_t> categoryColour = {
    {1, Black}, {3, Yellow}, {4, Orange}, {5, Blue}, {6, Magenta}, {14, Green}};

using TreeClientLoad = TreeClientTest;

// Every node of the loaded tree is drawn at its place in its colour's look, the root above all
// others, and on top of the edges that end in its centre.
void expectTreeDrawn(TreeClientTest& t, const drel_test::Pixels& p)
{
    drel::tree& tr = t.client->getTree();
    ASSERT_FALSE(tr.is_empty());
    const int n = tr.get_count();
    EXPECT_EQ(t.client->paintedNodes(), n);
    for (int k = 1; k <= n; ++k) {
        auto expected = categoryColour.find(tr.get_node_colour(k));
        ASSERT_NE(expected, categoryColour.end()) << "node " << k;
        EXPECT_EQ(t.nodePixel(p, k), expected->second) << "node " << k;
        if (k > 1) {
            EXPECT_LT(t.py(tr.get_Ycoord(1)), t.py(tr.get_Ycoord(k))) << "node " << k;
        }
    }
    // Half-way between parent and child lies edge, not node, nor background.
    for (int e = 1; e <= tr.edge_count; ++e) {
        int a = tr.getnode_edge_first(e), b = tr.getnode_edge_sec(e);
        int x = t.px((tr.get_Xcoord(a) + tr.get_Xcoord(b)) / 2);
        int y = t.py((tr.get_Ycoord(a) + tr.get_Ycoord(b)) / 2);
        bool found = false;
        for (int dx = -1; dx <= 1 && !found; ++dx)
            for (int dy = -1; dy <= 1 && !found; ++dy)
                found = p.at(x + dx, y + dy) == Brown;
        EXPECT_TRUE(found) << "edge " << a << "-" << b;
    }
}

TEST_F(TreeClientLoad, StandardExampleWithoutCountsIsDrawnInItsColoursAndOrder)
{
    start();
    load(examplePath("assignment.tree"));
    drel::tree& tr = client->getTree();
    ASSERT_EQ(tr.get_count(), 9);
    EXPECT_EQ(tr.is_standard_information(), 1);
    drel_test::Pixels p = canvas();
    expectTreeDrawn(*this, p);

    // The root's children 2, 3, 4, 5 (in file order) stand as 2, 5, 4, 3 from left to right.
    std::vector<int> order = {2, 3, 4, 5};
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return px(tr.get_Xcoord(a)) < px(tr.get_Xcoord(b)); });
    EXPECT_EQ(order, (std::vector<int>{2, 5, 4, 3}));
    EXPECT_EQ(nodePixel(p, 2), Blue);
    EXPECT_EQ(nodePixel(p, 5), Green);
    EXPECT_EQ(nodePixel(p, 4), Magenta);
    EXPECT_EQ(nodePixel(p, 3), Orange);
    EXPECT_NE(messages().find("File " + examplePath("assignment.tree") + " has been loaded.\n\n"),
              std::string::npos);
}

TEST_F(TreeClientLoad, EveryCompleteExampleIsDrawn)
{
    start();
    for (const char* name : {"assignment.tree", "assignment-edges.tree", "knapsack-node-limit.tree",
                             "knapsack-edges-counted.tree"}) {
        SCOPED_TRACE(name);
        load(examplePath(name));
        expectTreeDrawn(*this, canvas());
        EXPECT_EQ(messages(), "File " + examplePath(name) + " has been loaded.\n\n");
    }
}

TEST_F(TreeClientLoad, ExceptionExamplesHaveNoTextsAndOneColour)
{
    start();
    load(examplePath("knapsack-edges-counted.tree"));
    drel::tree& tr = client->getTree();
    ASSERT_EQ(tr.get_count(), 17);
    EXPECT_EQ(tr.is_standard_information(), 0);
    drel_test::Pixels p = canvas();
    for (int k = 1; k <= 17; ++k)
        EXPECT_EQ(nodePixel(p, k), Black) << k;
    EXPECT_EQ(p.count(Brown) > 0, true);
}

TEST_F(TreeClientLoad, NodeLimitExampleShowsEveryState)
{
    start();
    load(examplePath("knapsack-node-limit.tree"));
    drel_test::Pixels p = canvas();
    for (std::uint32_t c : {Yellow, Orange, Blue, Magenta, Green})
        EXPECT_GT(p.count(c), 0) << std::hex << c;
}

// The tree that was loaded before must not stay on the screen, not even after an exposure.
TEST_F(TreeClientLoad, ARejectedFileClearsThePicture)
{
    start();
    TempDir dir;
    const std::string unlinked = dir.write(
        "unlinked.tree",
        "#TYPE: COMPLETE TREE\n#TIME: NONE\nx\n#INFORMATION: STANDARD\n#NODE_NUMBER: AVAILABLE\n"
        "5\n4\ne 1 2\ne 1 3\n");
    for (const std::string& rejected : {dataPath("corrupt.tree"), unlinked}) {
        SCOPED_TRACE(rejected);
        load(examplePath("knapsack-node-limit.tree"));
        ASSERT_GT(canvas().count(Brown), 0);
        clearPanels();
        load(rejected);
        EXPECT_EQ(messages(), "File " + rejected + " has been loaded.\n\nERROR : FILE CORRUPT\n");
        EXPECT_TRUE(client->getTree().is_empty());
        EXPECT_EQ(client->paintedNodes(), 0);
        EXPECT_EQ(client->graphInformation()->nodeInformation()->nodeNearest({0.0, 0.0}), -1);
        drel_test::Pixels p = canvas();
        EXPECT_EQ(p.count(White), static_cast<long>(p.width) * p.height);
        XClearArea(app.display(), XtWindow(drel::theDrawArea->drawingWidget()), 0, 0, 0, 0, True);
        p = canvas();
        EXPECT_EQ(p.count(White), static_cast<long>(p.width) * p.height);
    }
}

// Loads as the Load command does, without turning the event loop: a big file is still being
// read when this returns.
void startLoad(TreeClientTest& t, const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr) << path;
    t.client->loadFile(f, path.c_str());
    std::fclose(f);
}

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A file read in pieces (a compressed one checked in pieces first): nothing of it is drawn and
// the walk is not offered until it is whole; then the canvas and the messages are those of
// reading it at once.
TEST_F(TreeClientLoad, ABigFileIsReadInPiecesAndEndsAsAFileReadAtOnce)
{
    start();
    TempDir dir;
    const std::string counted = slurp(examplePath("knapsack-edges-counted.tree"));
    const std::string packed = drel_test::gzip(slurp(examplePath("assignment.tree")));
    // More than the first read of a stream, so that its head is read before the cut is found.
    std::string big = "#TYPE: COMPLETE TREE\n#TIME: NONE\nx\n#INFORMATION: STANDARD\n#NODE_NUMBER: NONE\n";
    for (int k = 2; k <= 12000; ++k)
        big += "e " + std::to_string(k / 2) + " " + std::to_string(k) + "\n";
    const std::string bigPacked = drel_test::gzip(big);
    for (const std::string& file :
         {examplePath("assignment.tree"), examplePath("knapsack-edges-counted.tree"),
          dataPath("corrupt.tree"), dir.write("assignment.tree.gz", packed),
          dir.write("counted.tree.gz", drel_test::gzip(counted)),
          dir.write("corrupt.tree.gz", drel_test::gzip(slurp(dataPath("corrupt.tree")))),
          dir.write("big.tree.gz", bigPacked),
          dir.write("cut.tree.gz", bigPacked.substr(0, bigPacked.size() / 2))}) {
        SCOPED_TRACE(file);
        client->setSlicedLoad(1 << 30);
        clearPanels();
        load(file);
        const drel_test::Pixels whole = canvas();
        const std::string said = messages();
        const bool walk = active(client->visualizeCmd());
        // Every tree read is there to be walked.
        EXPECT_TRUE(walk || client->getTree().is_empty());
        load(examplePath("knapsack-node-limit.tree"));

        client->setSlicedLoad(0);
        clearPanels();
        startLoad(*this, file);
        EXPECT_TRUE(client->loadInProgress());
        EXPECT_EQ(client->paintedNodes(), 0);
        EXPECT_FALSE(active(client->visualizeCmd()));
        ASSERT_TRUE(finishLoading());
        EXPECT_EQ(messages(), said);
        EXPECT_TRUE(canvas().rgb == whole.rgb);
        EXPECT_EQ(active(client->visualizeCmd()), walk);
    }
}

// Every piece of a load: a reading, the check of a compressed tree and that of a compressed
// run (which finds its total time).
struct LoadPiece {
    const char* what;
    std::string (*make)(TempDir& dir);
};

void PrintTo(const LoadPiece& piece, std::ostream* out)
{
    *out << piece.what;
}

class LoadPieces : public TreeClientTest, public ::testing::WithParamInterface<LoadPiece> {
};

// Another load, or a run that begins, gives a piece up: what is shown is the new tree alone, and
// nothing of the tree before, which went as the load began. The last piece is left under way:
// the client's end (as on Quit) must end it cleanly.
TEST_P(LoadPieces, ALoadOrARunDuringAPieceEndsIt)
{
    struct Quiet : drel::RunSource {
        void endRun() override {}
    } run;
    start();
    TempDir dir;
    const std::string piece = GetParam().make(dir);
    client->setSlicedLoad(0);
    startLoad(*this, piece);
    ASSERT_TRUE(client->loadInProgress());
    startLoad(*this, examplePath("assignment.tree"));
    ASSERT_TRUE(finishLoading());
    EXPECT_EQ(client->getTree().get_count(), 9);
    expectTreeDrawn(*this, canvas());
    EXPECT_FALSE(client->emulationCmd()->isActive());

    startLoad(*this, piece);
    ASSERT_TRUE(client->loadInProgress());
    EXPECT_FALSE(active(client->visualizeCmd()));
    client->runEngine().begin(run, drel::run_kind::user_algorithm);
    EXPECT_FALSE(client->loadInProgress());
    EXPECT_EQ(client->getTree().get_count(), 0);
    EXPECT_EQ(client->paintedNodes(), 0);
    EXPECT_FALSE(client->emulationCmd()->isActive());
    client->runEngine().finished(run);
    app.processEvents();
    EXPECT_EQ(client->getTree().get_count(), 0);

    startLoad(*this, piece);
    EXPECT_TRUE(client->loadInProgress());
}

INSTANTIATE_TEST_SUITE_P(
    Loads, LoadPieces,
    ::testing::Values(
        LoadPiece{"reading", [](TempDir&) { return examplePath("knapsack-node-limit.tree"); }},
        LoadPiece{"compressedTree",
                  [](TempDir& dir) {
                      return dir.write("tree.gz", drel_test::gzip(slurp(examplePath("knapsack-node-limit.tree"))));
                  }},
        LoadPiece{"compressedRun",
                  [](TempDir& dir) {
                      return dir.write("run.gz", drel_test::gzip(slurp(examplePath("knapsack-timed.tree"))));
                  }}),
    [](const ::testing::TestParamInfo<LoadPiece>& info) { return std::string(info.param.what); });

// A big compressed run is checked in pieces, the replay offered only afterwards, with the total
// time of the plain file.
TEST_F(TreeClientLoad, ABigCompressedRunIsCheckedInPiecesForItsTotalTime)
{
    start();
    TempDir dir;
    const std::string plain = examplePath("knapsack-timed.tree");
    load(plain);
    ASSERT_TRUE(client->emulationCmd()->isActive());
    const long long total = drel::time_stamp_ms(client->emulationCmd()->total());
    ASSERT_GT(total, 0);
    load(examplePath("assignment.tree"));

    client->setSlicedLoad(0);
    clearPanels();
    startLoad(*this, dir.write("run.tree.gz", drel_test::gzip(slurp(plain))));
    EXPECT_TRUE(client->loadInProgress());
    EXPECT_FALSE(client->emulationCmd()->isActive());
    ASSERT_TRUE(finishLoading());
    EXPECT_TRUE(client->emulationCmd()->isActive());
    EXPECT_EQ(drel::time_stamp_ms(client->emulationCmd()->total()), total);
    EXPECT_EQ(messages(), "File " + dir.path() + "run.tree.gz has been loaded.\n\n");
    // The tree shown before went with the load: there is nothing to walk until the replay.
    EXPECT_FALSE(active(client->visualizeCmd()));
}

// Whatever the new file is, the tree shown before goes at once with all that belongs to it: its
// picture with the found node's ring and the path, and its counts in View > Statistics.
TEST_F(TreeClientLoad, ANewFileLeavesNothingOfTheTreeShownBefore)
{
    const struct {
        const char* what;
        std::string (*make)(TempDir& dir);
        bool inPieces;
    } files[] = {
        {"run", [](TempDir&) { return examplePath("knapsack-timed.tree"); }, false},
        {"compressedRunCheckedInPieces",
         [](TempDir& dir) { return dir.write("run.gz", drel_test::gzip(slurp(examplePath("knapsack-timed.tree")))); },
         true},
        {"notATree", [](TempDir&) { return examplePath("edge-list.txt"); }, false},
    };
    ResourceDir resources((testResourceText() + "FindMarkColor: cyan\nPathEdgeColor: purple\n").c_str());
    start(resources);
    TempDir dir;
    app.press(app.menuEntry("View", "Statistics"));
    drel::StatisticsDiag& stats = *client->statisticsCmd()->dialog();
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        client->setSlicedLoad(1 << 30);
        load(examplePath("assignment.tree"));
        ASSERT_TRUE(app.waitUntil([&] { return stats.statistics().nodes == 9; }));
        ASSERT_TRUE(client->finder()->findNumber(5));
        client->finder()->showPath(5);
        const drel_test::Pixels marked = picture();
        ASSERT_GT(marked.count(colour("cyan")), 0);
        ASSERT_GT(marked.count(colour("purple")), 0);

        client->setSlicedLoad(f.inPieces ? 0 : 1 << 30);
        startLoad(*this, f.make(dir));
        EXPECT_EQ(client->loadInProgress(), f.inPieces);
        EXPECT_TRUE(client->getTree().is_empty());
        EXPECT_EQ(client->paintedNodes(), 0);
        EXPECT_TRUE(client->finder()->path().empty());
        EXPECT_FALSE(active(client->visualizeCmd()));
        app.processEvents();
        const drel_test::Pixels p = picture();
        EXPECT_EQ(p.count(White), static_cast<long>(p.width) * p.height);
        EXPECT_TRUE(app.waitUntil([&] { return stats.statistics().nodes == 0; }));
        ASSERT_TRUE(finishLoading());
        EXPECT_TRUE(client->getTree().is_empty());
    }
}

}  // namespace
}  // namespace client_test
