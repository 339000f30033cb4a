// The two algorithm commands: "Visualize Algorithm" walking the shown tree, and the user's
// algorithm command running the linked demonstration on an edge-list file.

#include "TreeClientTest.h"

#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/Application.h"
#include "tree/Corvane.h"
#include "tree/EmulationCmd.h"
#include "tree/RunEngine.h"
#include "tree/RuxCmd.h"
#include "frontend/core/TextOutput.h"
#include "tree/VisualizeAlgoCmd.h"

namespace client_test {
namespace {

constexpr std::uint32_t Black = 0x000000;    // colour 1
constexpr std::uint32_t Red = 0xFF0000;      // colour 2
constexpr std::uint32_t Yellow = 0xFFFF00;   // colour 3
constexpr std::uint32_t Blue = 0x0000FF;     // colour 5
constexpr std::uint32_t Magenta = 0xFF00FF;  // colour 6

const std::map<int, std::uint32_t> shown = {{1, Black}, {2, Red}, {3, Yellow}, {5, Blue},
                                            {6, Magenta}};

class Algorithm : public TreeClientTest {
public:
    // The test resources with another walk interval.
    void startWithInterval(int ms)
    {
        resources = std::make_unique<ResourceDir>(
            (testResourceText() + "VisualizeAlgorithmTimeIntervall: " + std::to_string(ms) + "\n")
                .c_str());
        start(*resources);
    }

    // Node colours of the tree and of the canvas agree with `colours` (node k at index k - 1).
    void expectColours(const std::vector<int>& colours)
    {
        drel_test::Pixels p = canvas();
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const int k = static_cast<int>(i) + 1;
            EXPECT_EQ(client->getTree().get_node_colour(k), colours[i]) << "node " << k;
            EXPECT_EQ(client->getTree().get_under_colour(k), colours[i]) << "node " << k;
            EXPECT_EQ(nodePixel(p, k), shown.at(colours[i])) << "node " << k;
        }
    }

    std::string edgeFile(const std::string& counts_and_pairs)
    {
        return dir.write("edges" + std::to_string(++files) + ".txt",
                         "two arbitrary lines\nof text\n" + counts_and_pairs);
    }

    void runUserAlgorithm()
    {
        Widget entry = app.menuEntry("Algorithm", "User Algorithm");
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(drel_test::GuiApp::isSensitive(entry));
        app.press(entry);
    }

    std::unique_ptr<ResourceDir> resources;
    TempDir dir;
    int files = 0;
};

// The program's messages, with the tree's colours each time a node is announced (the state
// after the node before) and at the end.
struct Recorder;
Recorder* recording = nullptr;

struct Recorder {
    drel::Corvane* client;
    std::string text;
    std::vector<std::vector<int>> colours;
    std::vector<bool> commandsActive;
    static void append(const char* s)
    {
        Recorder* r = recording;
        r->text += s;
        if (std::string(s).rfind("Node: ", 0) != 0 &&
            std::string(s) != "Algorithm has come to a stop.\n")
            return;
        drel::tree& t = r->client->getTree();
        std::vector<int> c;
        for (int k = 1; k <= t.get_count(); ++k)
            c.push_back(t.get_node_colour(k));
        r->colours.push_back(c);
        r->commandsActive.push_back(r->client->visualizeCmd()->isActive() ||
                                    r->client->userAlgorithmCmd()->isActive());
    }
};

// Colours after `steps` steps of a walk over n nodes (0: right after the start).
std::vector<int> walkColours(int n, int steps)
{
    std::vector<int> c(static_cast<std::size_t>(n), 3);
    for (int k = 1; k <= n && k <= steps; ++k)
        c[static_cast<std::size_t>(k - 1)] = k == steps ? 2 : 1;
    return c;
}

TEST_F(Algorithm, WalkVisitsEveryNodeInNumberOrderInNPlusOneSteps)
{
    // Steps are run by hand here; the timer would not come before a day is over.
    startWithInterval(100000000);
    load(dataPath("../tree/standard.tree"));
    ASSERT_EQ(client->getTree().get_count(), 3);
    drel::VisualizeAlgoCmd* walk = client->visualizeCmd();
    ASSERT_TRUE(active(walk));
    EXPECT_EQ(walk->interval(), 100000000);

    app.press(app.menuEntry("Applications", "Visualize Algorithm"));
    EXPECT_TRUE(walk->running());
    EXPECT_EQ(walk->nextNode(), 1);
    expectColours(walkColours(3, 0));
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        walk->step();
        expectColours(walkColours(3, step));
        EXPECT_EQ(walk->running(), step < 4);
        EXPECT_EQ(walk->finished(), step >= 3);
    }
    // The colours from the file are gone for good: a full repaint shows colour 1 everywhere.
    client->RepaintTree();
    expectColours({1, 1, 1});

    // Started again, the walk begins anew from the first node.
    walk->execute();
    walk->step();
    walk->step();
    walk->execute();
    EXPECT_EQ(walk->nextNode(), 1);
    EXPECT_FALSE(walk->finished());
    expectColours(walkColours(3, 0));
}

TEST_F(Algorithm, WalkRunsOnItsTimer)
{
    // Long enough that reading the canvas right after the start, on a busy machine, comes
    // before the first step.
    startWithInterval(250);
    load(examplePath("assignment.tree"));
    const int n = client->getTree().get_count();
    ASSERT_GT(n, 3);
    drel::VisualizeAlgoCmd* walk = client->visualizeCmd();
    walk->execute();
    expectColours(walkColours(n, 0));
    // Whenever the walk is looked at, its colours are those of the step it has reached.
    int seen = 0;
    ASSERT_TRUE(app.waitUntil(
        [&] {
            const int steps = walk->finished() && !walk->running() ? n + 1 : walk->nextNode() - 1;
            std::vector<int> expected = walkColours(n, steps);
            for (int k = 1; k <= n; ++k)
                EXPECT_EQ(client->getTree().get_node_colour(k), expected[std::size_t(k - 1)])
                    << "step " << steps << " node " << k;
            seen = std::max(seen, steps);
            return !walk->running();
        },
        30000));
    EXPECT_EQ(seen, n + 1);
    EXPECT_TRUE(walk->finished());
    expectColours(std::vector<int>(static_cast<std::size_t>(n), 1));
}

// Standard input becomes a pipe that gives `text` and ends; the old input comes back at the end
// of the scope.
class PipedStdin {
public:
    explicit PipedStdin(const std::string& text) : _saved(dup(STDIN_FILENO))
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        // Small enough for the pipe: nobody reads before the write returns.
        EXPECT_EQ(write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
        close(fds[1]);
        dup2(fds[0], STDIN_FILENO);
        close(fds[0]);
    }
    ~PipedStdin()
    {
        dup2(_saved, STDIN_FILENO);
        close(_saved);
    }

private:
    int _saved;
};

// Whatever starts next on the tree ends a walk under way: the walk's timer would otherwise go on
// recolouring the new tree (colour 2, then 1) and its own colours would be lost.
TEST_F(Algorithm, LoadsAndOtherRunsEndAWalk)
{
    const std::string timedHeader =
        "#TYPE: COMPLETE TREE\n#TIME: SET\n#BOUNDS: SET\n#INFORMATION: STANDARD\n"
        "#NODE_NUMBER: NONE\n";
    const std::string onlineHeader =
        "$#TYPE: COMPLETE TREE\n$#TIME: SET\n$-\n$#INFORMATION: STANDARD\n$#NODE_NUMBER: NONE\n";
    struct Case {
        const char* name;
        // Runs after the first tree is loaded and before the walk starts.
        std::function<void(Algorithm&)> prepare;
        std::function<void(Algorithm&)> next;
    };
    const std::vector<Case> cases = {
        {"load", [](Algorithm&) {},
         [](Algorithm& t) { t.load(dataPath("../tree/standard.tree")); }},
        // A loaded run takes the tree before with it, and the walk: the walk here is over the
        // run's tree, replayed once.
        {"replay start",
         [&](Algorithm& t) {
             t.load(t.dir.write("run.tree", timedHeader + "0:00:00:01 N 0 1 5\n"
                                                          "0:00:00:02 N 1 2 4\n"));
             EXPECT_FALSE(TreeClientTest::active(t.client->visualizeCmd()));
             drel::EmulationCmd* replay = t.client->emulationCmd();
             replay->setChosenTime(0, 0, 0, 1);
             replay->execute();
             ASSERT_TRUE(t.app.waitUntil([&] { return replay->isStopped(); }, 10000));
             t.client->visualizeCmd()->activate();
         },
         [](Algorithm& t) {
             drel::EmulationCmd* replay = t.client->emulationCmd();
             replay->setChosenTime(0, 0, 0, 1);
             replay->execute();
             ASSERT_TRUE(t.app.waitUntil([&] { return replay->isStopped(); }, 10000));
         }},
        {"online start", [](Algorithm&) {},
         [&](Algorithm& t) {
             PipedStdin input(onlineHeader + "$N 0 1 4\n$N 1 2 5\n$#END_OF_OUTPUT\n");
             t.client->applicationStarted();
         }},
        {"user algorithm start",
         // The walk is over the tree the algorithm grew, offered when it stopped.
         [](Algorithm& t) {
             t.load(t.edgeFile("2 1\n1 2\n"));
             t.runUserAlgorithm();
         },
         [](Algorithm& t) { t.runUserAlgorithm(); }},
    };
    startWithInterval(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(examplePath("assignment.tree"));
        c.prepare(*this);
        drel::VisualizeAlgoCmd* walk = client->visualizeCmd();
        walk->execute();
        ASSERT_TRUE(walk->running());
        c.next(*this);
        EXPECT_FALSE(walk->running());
        drel::tree& t = client->getTree();
        ASSERT_GE(t.get_count(), 2);
        auto colours = [&] {
            std::vector<std::pair<int, std::uint32_t>> out;
            const drel_test::Pixels p = canvas();
            for (int k = 1; k <= t.get_count(); ++k)
                out.emplace_back(t.get_node_colour(k), nodePixel(p, k));
            return out;
        };
        const auto before = colours();
        for (const auto& [colour, pixel] : before)
            EXPECT_NE(colour, 2);
        // Many intervals later the colours are still those the new tree got.
        app.waitUntil([] { return false; }, 300);
        EXPECT_EQ(colours(), before);
        EXPECT_FALSE(walk->running());
    }
}

// A user's algorithm changes the tree through the client's operations; the run engine's
// observers see those changes as they see a replay's, and nothing once the program has ended.
TEST_F(Algorithm, ObserversSeeWhatTheUsersAlgorithmDoes)
{
    struct Log : drel::run_observer {
        std::vector<std::string> seen;
        void run_started(drel::run_kind k) override
        {
            seen.push_back(k == drel::run_kind::user_algorithm ? "start" : "start other");
        }
        void applied(const drel::run_event& e) override
        {
            seen.push_back(std::to_string(e.kind) + " " + std::to_string(e.node) + " " +
                           std::to_string(e.colour));
        }
        void run_ended(drel::run_kind) override { seen.push_back("end"); }
    } log;
    start();
    load(edgeFile("2 1\n1 2\n"));
    client->runEngine().observers().add(&log);
    runUserAlgorithm();
    client->PaintNode(1, 3);  // after the run: no observer is told
    client->runEngine().observers().remove(&log);
    using drel::run_event;
    auto line = [](run_event::kind_t k, int node, int colour) {
        return std::to_string(k) + " " + std::to_string(node) + " " + std::to_string(colour);
    };
    EXPECT_EQ(log.seen, (std::vector<std::string>{
                            "start", line(run_event::add_node, 1, 5), line(run_event::set_text, 1, 0),
                            line(run_event::add_node, 2, 5), line(run_event::set_text, 2, 0),
                            line(run_event::recolour, 1, 6), "end"}));
}

TEST_F(Algorithm, NoWalkWithoutNodes)
{
    startWithInterval(40);
    drel::VisualizeAlgoCmd* walk = client->visualizeCmd();
    walk->execute();
    EXPECT_FALSE(walk->running());

    // A rejected file empties the tree but leaves the last picture: nothing is walked.
    load(examplePath("assignment.tree"));
    TempDir d;
    load(d.write("corrupt.tree", "#TYPE: COMPLETE TREE\n#TIME: NONE\n-\n#INFORMATION: JUNK\n"));
    ASSERT_TRUE(client->getTree().is_empty());
    ASSERT_TRUE(active(walk));
    clearPanels();
    walk->execute();
    EXPECT_FALSE(walk->running());
    EXPECT_EQ(messages(), "");
}

TEST_F(Algorithm, DemonstrationGrowsTheFourNodeExample)
{
    start();
    const std::string path = edgeFile("4 3\n1 2\n1 3\n2 4\n");
    load(path);
    ASSERT_TRUE(active(client->userAlgorithmCmd()));
    ASSERT_FALSE(active(client->visualizeCmd()));
    EXPECT_EQ(client->userAlgorithmCmd()->inputPath(), path);

    Recorder recorder{client, {}, {}, {}};
    recording = &recorder;
    drel::setTextPanels({&Recorder::append, &Recorder::append});
    runUserAlgorithm();

    EXPECT_EQ(recorder.text, "Execute Clients Program.\nNode: 1\nNode: 2\nNode: 3\nNode: 4\n"
                             "Algorithm has come to a stop.\nProgram exited normally.\n");
    // Each node appears in colour 5 and turns 6 when the next one has been added.
    using V = std::vector<int>;
    EXPECT_EQ(recorder.colours,
              (std::vector<V>{V{}, V{5}, V{6, 5}, V{6, 6, 5}, V{6, 6, 6, 5}}));
    // The algorithm commands are off while the program runs, on again once it has stopped.
    EXPECT_EQ(recorder.commandsActive, (std::vector<bool>{false, false, false, false, true}));

    drel::tree& t = client->getTree();
    ASSERT_EQ(t.get_count(), 4);
    EXPECT_EQ(t.get_node(4)->parent, 2);
    EXPECT_EQ(t.get_node(3)->parent, 1);
    EXPECT_STREQ(t.get_node_short(4), "important node: 4");
    EXPECT_STREQ(t.get_node_info(4), "TestInformation");
    expectColours({6, 6, 6, 5});
    EXPECT_TRUE(active(client->visualizeCmd()));
    EXPECT_TRUE(active(client->userAlgorithmCmd()));

    // It can be run again on the same file: the tree is grown anew.
    runUserAlgorithm();
    EXPECT_EQ(t.get_count(), 4);
    expectColours({6, 6, 6, 5});
}

TEST_F(Algorithm, DemonstrationWithTwentyFiveNodesRewritesTheFirstFiveTexts)
{
    start();
    std::string pairs = "25 24\n";
    for (int k = 2; k <= 25; ++k)
        pairs += std::to_string(k / 2) + " " + std::to_string(k) + "\n";
    load(edgeFile(pairs));
    runUserAlgorithm();
    drel::tree& t = client->getTree();
    ASSERT_EQ(t.get_count(), 25);
    for (int k = 1; k <= 25; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(t.get_node_short(k), "important node: " + std::to_string(k));
        EXPECT_STREQ(t.get_node_info(k), k <= 5 ? "New TestInformation\nContains one more line."
                                                : "TestInformation");
        // Node k turns 6 when k + 1 is added and 4 when k + 5 is: the last four stay 6.
        const int expected = k == 25 ? 5 : k > 20 ? 6 : 4;
        EXPECT_EQ(t.get_node_colour(k), expected);
    }
}

TEST_F(Algorithm, DemonstrationRefusesFilesThatAreNoTree)
{
    start();
    struct Refused {
        std::string pairs;
        std::string message;
    };
    const std::vector<Refused> cases = {
        {"3 2\n1 2\n1 1\n", "No pair gives node 3 a parent.\n"},
        {"2000000000 1\n1 2\n", "Node count 2000000000 does not fit the file.\n"},
        {"-4 1\n1 2\n", "Node count -4 does not fit the file.\n"},
        {"\n", "No node and edge counts after the first two lines.\n"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.pairs);
        load(edgeFile(c.pairs));
        clearPanels();
        runUserAlgorithm();
        EXPECT_EQ(messages(), "Execute Clients Program.\n" + c.message +
                                  "Algorithm has come to a stop.\nProgram did exit with 1.\n");
        EXPECT_TRUE(client->getTree().is_empty());
        EXPECT_TRUE(active(client->userAlgorithmCmd()));
    }

    // A file gone since it was loaded.
    const std::string path = edgeFile("1 0\n");
    load(path);
    std::remove(path.c_str());
    clearPanels();
    runUserAlgorithm();
    EXPECT_EQ(messages(), "Execute Clients Program.\nCannot open " + path +
                              ".\nAlgorithm has come to a stop.\nProgram did exit with 1.\n");
}

}  // namespace
}  // namespace client_test
