// Emulation in-process: time-stamped files replayed by the tree client's commands against real
// Xt timers, with short intervals so that the replays take tens of milliseconds.

#include "TreeClientTest.h"

#include <X11/Intrinsic.h>
#include <Xm/TextF.h>

#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tree/Corvane.h"
#include "frontend/DrawArea.h"
#include "tree/EmlContinueCmd.h"
#include "tree/EmlInterruptCmd.h"
#include "tree/ShowDialogCmd.h"
#include "tree/EmlSetupDiag.h"
#include "tree/EmlStopCmd.h"
#include "tree/EmulationCmd.h"
#include "tests/support/FakeInput.h"
#include "tests/support/GzipFiles.h"
#include "tree/NodeWindowPool.h"
#include "tree/TreeDiagManager.h"
#include "frontend/ViewCmds.h"
#include "tree/core/emulation_time.h"
#include "tree/core/tree_stream.h"

namespace client_test {
namespace {

using Clock = std::chrono::steady_clock;

const std::string header =
    "#TYPE: COMPLETE TREE\n#TIME: SET\n#BOUNDS: SET\n#INFORMATION: STANDARD\n#NODE_NUMBER: NONE\n";
const std::string stopped = "\n Emulation Stopped.\n\n";

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

class EmulationTest : public TreeClientTest {
public:
    void SetUp() override
    {
        start();
        emulation = client->emulationCmd();
    }

    // Writes a time-stamped file and loads it.
    void loadRun(const std::string& body, const std::string& head = header)
    {
        const std::string path = dir.file("run.tree");
        dir.write("run.tree", head + body);
        load(path);
    }

    // Runs the event loop as the main loop does (timers, X events and work procedures) for a
    // while; returns early when cond() holds.
    bool runUntil(const std::function<bool()>& cond, int timeoutMs = 5000)
    {
        const Clock::time_point began = Clock::now();
        for (;;) {
            if (cond())
                return true;
            if (msSince(began) > timeoutMs)
                return false;
            spin(1);
        }
    }
    void runFor(int ms)
    {
        runUntil([] { return false; }, ms);
    }
    void spin(int ms)
    {
        bool fired = false;
        XtAppAddTimeOut(app.appContext(), static_cast<unsigned long>(ms),
                        [](XtPointer p, XtIntervalId*) { *static_cast<bool*>(p) = true; }, &fired);
        while (!fired)
            XtAppProcessEvent(app.appContext(), XtIMAll);
    }

    void startReplay() { client->emulationCmd()->execute(); }
    // Over once stopped and its last picture, which a big tree gets in pieces, is shown.
    bool replayOver() { return emulation->isStopped() && !client->frameInProgress(); }
    void replayToTheEnd()
    {
        startReplay();
        ASSERT_TRUE(runUntil([&] { return replayOver(); }, 60000));
    }
    // Before the start: the rest of the run takes no time at all.
    void chooseNoTime() { emulation->setChosenTime(0, 0, 0, 0); }

    // When each upper bound first appeared, counted from the start of the replay.
    std::map<double, double> boundTimes(int timeoutMs = 5000)
    {
        std::map<double, double> seen;
        const Clock::time_point began = Clock::now();
        startReplay();
        runUntil(
            [&] {
                seen.emplace(client->upperBound(), msSince(began));
                return replayOver();
            },
            timeoutMs);
        seen.erase(0.0);
        return seen;
    }

    // A space key on the canvas; returns when it has performed an event (or after a while).
    void pressSpace()
    {
        const long long before = emulation->position();
        drel_test::focusText(drel::theDrawArea->drawingWidget());
        drel_test::fakeKey(app.display(), "space");
        runUntil([&] { return emulation->position() != before || replayOver(); }, 2000);
    }

    TempDir dir{"emulation"};
    drel::EmulationCmd* emulation = nullptr;
};

// Intervals between the upper bounds of a run, as they were performed.
struct SpacingCase {
    const char* name;
    std::string body;
    int chosenMs;                  // < 0: the scale stays 1.0
    std::vector<double> expected;  // ms between the events' due times, the first from the start
};

const SpacingCase spacingCases[] = {
    {"ScaleOne", "0:00:00:10 U 1\n0:00:00:15 U 2\n0:00:00:30 U 3\n", -1, {100, 50, 150}},
    {"ChosenHalfTheTotal", "0:00:00:10 U 1\n0:00:00:20 U 2\n0:00:00:40 U 3\n", 200, {50, 50, 100}},
    {"DotsAndColonsMixed", "00:00:00.10 U 1\n00:00:00:15 U 2 \n00.00.00.30 U 3 \n", -1,
     {100, 50, 150}},
};

void PrintTo(const SpacingCase& c, std::ostream* out)
{
    *out << c.name;
}

class EmulationSpacing : public EmulationTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(EmulationSpacing, EventsFollowTheScaledIntervals)
{
    const SpacingCase& c = GetParam();
    loadRun(c.body);
    if (c.chosenMs >= 0)
        emulation->setChosenTime(0, 0, 0, c.chosenMs);
    const std::map<double, double> seen = boundTimes();
    ASSERT_EQ(seen.size(), c.expected.size());
    double due = 0;
    int bound = 1;
    for (double interval : c.expected) {
        ASSERT_EQ(seen.count(bound), 1u) << bound;
        due += interval;
        // A timer never fires early; a busy machine may make it late, but being late once does
        // not delay the events after it.
        EXPECT_GE(seen.at(bound), due - 3) << "bound " << bound;
        EXPECT_LE(seen.at(bound), due + 150) << "bound " << bound;
        ++bound;
    }
    EXPECT_EQ(status().substr(status().size() - stopped.size()), stopped);
}

INSTANTIATE_TEST_SUITE_P(Cases, EmulationSpacing, ::testing::ValuesIn(spacingCases),
                         [](const ::testing::TestParamInfo<SpacingCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(EmulationTest, EqualStampsArePerformedTogetherInFileOrder)
{
    loadRun("0:00:00:05 N 0 1 3\n0:00:00:10 N 1 2 4\n0:00:00:10 I 2 first\n"
            "0:00:00:10 A 2 second\n0:00:00:10 N 1 3 5\n0:00:00:30 P 3 6\n");
    std::vector<int> counts;
    startReplay();
    runUntil([&] {
        const int n = client->getTree().get_count();
        if (counts.empty() || counts.back() != n)
            counts.push_back(n);
        return replayOver();
    });
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(client->getTree().get_node_info(2), std::string("first second"));
    EXPECT_EQ(client->getTree().get_node_colour(3), 6);
    EXPECT_EQ(client->paintedNodes(), 3);
}

TEST_F(EmulationTest, EndOfFileStopsAndOffersTheReplayAgain)
{
    loadRun("0:00:00:01 N 0 1 3\n0:00:00:02 N 1 2 3\n");
    EXPECT_TRUE(active(emulation));
    EXPECT_FALSE(active(client->stopCmd()));
    startReplay();
    EXPECT_TRUE(active(client->stopCmd()));
    EXPECT_TRUE(active(client->interruptCmd()));
    EXPECT_FALSE(active(emulation));
    ASSERT_TRUE(runUntil([&] { return replayOver(); }));
    EXPECT_EQ(status(), stopped);
    EXPECT_TRUE(active(emulation));
    EXPECT_FALSE(active(client->stopCmd()));
    EXPECT_FALSE(active(client->interruptCmd()));
    EXPECT_EQ(emulation->current().seconds + emulation->current().hundredths, 0);
    // The same file again, from its start.
    replayToTheEnd();
    EXPECT_EQ(client->getTree().get_count(), 2);
}

TEST_F(EmulationTest, AnOpenNodeWindowFollowsTheReplayAndARestartClosesIt)
{
    loadRun("0:00:00:01 N 0 1 3\n0:00:00:01 I 1 \\ifirst\\ione\n0:00:00:02 N 1 2 3\n"
            "0:00:00:40 I 1 \\isecond\\itwo\n0:00:00:50 P 1 4\n");
    startReplay();
    ASSERT_TRUE(runUntil([&] { return client->paintedNodes() == 2; }));
    drel::tree& t = client->getTree();
    client->button3Press(drel::Point<double>(t.get_Xcoord(1), t.get_Ycoord(1)));
    drel::TreeDiagManager* w = client->infoWindows()->window(0);
    ASSERT_TRUE(w->isPosted());
    EXPECT_EQ(textIn(w->numberText()), "first");
    ASSERT_TRUE(runUntil([&] { return replayOver(); }));
    EXPECT_EQ(textIn(w->numberText()), "second");
    EXPECT_EQ(textIn(w->infoText()), "two");
    // The colour event waited for the window.
    EXPECT_EQ(t.get_node_colour(1), 2);
    EXPECT_EQ(t.get_under_colour(1), 4);

    startReplay();
    EXPECT_FALSE(w->isPosted());
    EXPECT_EQ(client->infoWindows()->openCount(), 0);
    ASSERT_TRUE(runUntil([&] { return replayOver(); }));
    EXPECT_EQ(t.is_displayed(1), 0);
    EXPECT_EQ(t.get_node_colour(1), 4);
}

TEST_F(EmulationTest, NodeWindowsOfARunWithoutTextsAreTitledByNumber)
{
    // Most solvers write no texts: node 1 never gets one, node 2 only once the run ends.
    loadRun("0:00:00:01 N 0 1 3\n0:00:00:02 N 1 2 3\n0:00:00:03 N 1 3 3\n"
            "0:00:00:40 I 2 \\isecond\\itwo\n");
    chooseNoTime();
    replayToTheEnd();
    drel::tree& t = client->getTree();
    ASSERT_EQ(t.get_count(), 3);
    const struct {
        int node;
        const char* title;
        const char* info;
    } cases[] = {{1, "node: 1\n", ""}, {3, "node: 3\n", ""}, {2, "second", "two"}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        client->button3Press(drel::Point<double>(t.get_Xcoord(c.node), t.get_Ycoord(c.node)));
        drel::TreeDiagManager* w = client->infoWindows()->window(static_cast<int>(i));
        ASSERT_TRUE(w->isPosted()) << c.node;
        EXPECT_EQ(textIn(w->numberText()), c.title) << c.node;
        EXPECT_EQ(textIn(w->infoText()), c.info) << c.node;
    }
}

TEST_F(EmulationTest, OnlyATimeStampedFileOffersTheReplay)
{
    load(examplePath("knapsack-timed.tree"));
    EXPECT_TRUE(active(emulation));
    EXPECT_TRUE(active(client->setupCmd()));
    EXPECT_TRUE(client->getTree().is_empty());
    load(examplePath("assignment.tree"));
    EXPECT_FALSE(active(emulation));
    EXPECT_FALSE(active(client->setupCmd()));
    const int nodes = client->getTree().get_count();
    startReplay();  // an inactive command does nothing
    runFor(50);
    EXPECT_FALSE(active(emulation));
    EXPECT_FALSE(active(client->stopCmd()));
    EXPECT_EQ(client->getTree().get_count(), nodes);
}

TEST_F(EmulationTest, RunThatEndsAtOnceLeavesStartActive)
{
    loadRun("0:00:00:00 N 0 1 3\n0:00:00:00 N 1 2 3\n");
    startReplay();
    EXPECT_TRUE(replayOver());
    EXPECT_EQ(client->getTree().get_count(), 2);
    EXPECT_EQ(status(), stopped);
    EXPECT_TRUE(active(emulation));
    EXPECT_FALSE(active(client->stopCmd()));
    EXPECT_FALSE(active(client->interruptCmd()));
}

TEST_F(EmulationTest, StopEndsTheReplayAndLaterTimersDoNothing)
{
    loadRun("0:00:00:02 N 0 1 3\n0:00:00:10 N 1 2 3\n0:00:01:00 N 1 3 3\n");
    startReplay();
    ASSERT_TRUE(runUntil([&] { return client->getTree().get_count() == 2; }));
    client->stopCmd()->execute();
    EXPECT_EQ(status(), stopped);
    EXPECT_TRUE(active(emulation));
    EXPECT_FALSE(active(client->stopCmd()));
    EXPECT_FALSE(active(client->interruptCmd()));
    EXPECT_FALSE(active(client->continueCmd()));
    runFor(300);
    EXPECT_EQ(client->getTree().get_count(), 2);
    EXPECT_EQ(client->paintedNodes(), 2);

    // A restart is not hurried on by the timer that the replay before it had armed for node 3.
    const Clock::time_point restarted = Clock::now();
    startReplay();
    ASSERT_TRUE(runUntil([&] { return replayOver(); }));
    EXPECT_GE(msSince(restarted), 990);
    EXPECT_EQ(client->getTree().get_count(), 3);
}

TEST_F(EmulationTest, InterruptHoldsTheEventUntilThePollAfterContinue)
{
    loadRun("0:00:00:02 N 0 1 3\n0:00:00:05 N 1 2 3\n0:00:00:06 N 1 3 3\n");
    startReplay();
    ASSERT_TRUE(runUntil([&] { return client->getTree().get_count() == 1; }));
    client->interruptCmd()->execute();
    EXPECT_TRUE(emulation->isInterrupted());
    EXPECT_FALSE(active(client->interruptCmd()));
    EXPECT_TRUE(active(client->continueCmd()));
    runFor(200);  // node 2 fell due meanwhile
    EXPECT_EQ(client->getTree().get_count(), 1);

    const Clock::time_point resumed = Clock::now();
    client->continueCmd()->execute();
    EXPECT_TRUE(active(client->interruptCmd()));
    EXPECT_FALSE(active(client->continueCmd()));
    ASSERT_TRUE(runUntil([&] { return client->getTree().get_count() >= 2; }));
    // At the next tick of the 500 ms poll, counted from the interruption.
    EXPECT_LE(msSince(resumed), 300 + 150);
    ASSERT_TRUE(runUntil([&] { return replayOver(); }));
    EXPECT_EQ(client->getTree().get_count(), 3);
}

TEST_F(EmulationTest, ContinueBeforeTheEventIsDueKeepsItsTime)
{
    loadRun("0:00:00:01 N 0 1 3\n0:00:01:00 N 1 2 3\n");
    const Clock::time_point began = Clock::now();
    startReplay();
    ASSERT_TRUE(runUntil([&] { return client->getTree().get_count() == 1; }));
    client->interruptCmd()->execute();
    client->continueCmd()->execute();
    ASSERT_TRUE(runUntil([&] { return replayOver(); }));
    // Not hurried on by the poll: node 2 came at its time, one second after the start.
    EXPECT_GE(msSince(began), 990);
}

TEST_F(EmulationTest, SingleStepPerformsOneEventPerSpaceKey)
{
    loadRun("0:00:00:00 N 0 1 3\n0:00:00:00 I 1 root\n0:00:00:00 A 1 more\n"
            "0:00:00:00 N 1 2 3\n0:00:00:01 N 1 3 3\n0:00:00:01 N 1 4 3\n");
    emulation->_singleStep = true;
    startReplay();
    runFor(50);
    EXPECT_EQ(client->getTree().get_count(), 0);
    pressSpace();
    EXPECT_EQ(client->getTree().get_count(), 1);
    EXPECT_EQ(client->paintedNodes(), 1);
    pressSpace();
    EXPECT_EQ(messages().substr(messages().find("New")), "New Information received at node 1.\n");
    pressSpace();
    EXPECT_NE(messages().find("New Information added at node 1.\n"), std::string::npos);
    EXPECT_EQ(client->getTree().get_node_info(1), std::string("root more"));
    pressSpace();
    EXPECT_EQ(client->getTree().get_count(), 2);

    // Single step off: one more space key, then the replay runs on by itself.
    emulation->_singleStep = false;
    emulation->_stepPending = true;
    runFor(100);
    EXPECT_EQ(client->getTree().get_count(), 2);
    pressSpace();
    ASSERT_TRUE(runUntil([&] { return replayOver(); }));
    EXPECT_EQ(client->getTree().get_count(), 4);
    EXPECT_EQ(client->paintedNodes(), 4);
}

TEST_F(EmulationTest, CompleteTreeChosenBeforeTheStartAppearsAtOnceInColourThree)
{
    loadRun("0:00:00:02 N 0 1 5\n0:00:00:03 N 1 2 4\n0:00:00:03 N 1 3 3\n"
            "0:00:00:30 P 3 6\n");
    emulation->setShowCompleteTree(1);
    startReplay();
    EXPECT_EQ(client->getTree().get_count(), 3);
    EXPECT_EQ(client->paintedNodes(), 3);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(client->getTree().get_node_colour(k), 3) << k;
    ASSERT_TRUE(runUntil([&] { return client->getTree().get_node_colour(2) == 4; }));
    EXPECT_EQ(client->getTree().get_node_colour(1), 5);
    ASSERT_TRUE(runUntil([&] { return replayOver(); }));
    EXPECT_EQ(client->getTree().get_node_colour(3), 6);
    EXPECT_EQ(client->getTree().get_count(), 3);
    EXPECT_EQ(nodePixel(canvas(), 3), colour("magenta"));
}

TEST_F(EmulationTest, CompleteTreeChosenDuringTheReplayAppearsBeforeTheNextEvent)
{
    loadRun("0:00:00:01 N 0 1 5\n0:00:00:02 N 1 2 4\n0:00:00:30 N 1 3 4\n"
            "0:00:00:40 N 3 4 4\n");
    startReplay();
    ASSERT_TRUE(runUntil([&] { return client->getTree().get_count() == 2; }));
    emulation->setShowCompleteTree(1);
    // Switching it off again while the replay runs changes nothing.
    emulation->setShowCompleteTree(0);
    EXPECT_TRUE(emulation->showCompleteTree());
    ASSERT_TRUE(runUntil([&] { return client->getTree().get_count() == 4; }));
    // Node 4 came with node 3's event, before its own.
    EXPECT_FALSE(replayOver());
    EXPECT_EQ(client->getTree().get_node_colour(4), 3);
    EXPECT_EQ(client->getTree().get_node_colour(3), 4);
    EXPECT_EQ(client->getTree().get_node_colour(2), 4);
    EXPECT_EQ(client->paintedNodes(), 4);
    ASSERT_TRUE(runUntil([&] { return replayOver(); }));
    EXPECT_EQ(client->getTree().get_node_colour(3), 4);
    EXPECT_EQ(client->getTree().get_node_colour(4), 4);
    emulation->setShowCompleteTree(0);
    EXPECT_FALSE(emulation->showCompleteTree());
}

TEST_F(EmulationTest, CountLinesReplayTheSameWithAndWithoutTheCompleteTree)
{
    const std::string body = "0:00:00:00 N 0 1 5\n0:00:00:00 N 1 2 4\n0:00:00:01 N 1 3 3\n"
                             "0:00:00:01 P 2 6\n";
    const std::string counted =
        "#TYPE: COMPLETE TREE\n#TIME: SET\n#BOUNDS: SET\n#INFORMATION: STANDARD\n"
        "#NODE_NUMBER: AVAILABLE\n3\n2\n";
    for (int complete : {0, 1}) {
        std::vector<std::vector<int>> results;
        for (const std::string& head : {header, counted}) {
            loadRun(body, head);
            emulation->setShowCompleteTree(complete);
            replayToTheEnd();
            drel::tree& t = client->getTree();
            std::vector<int> r{t.get_count()};
            for (int k = 1; k <= t.get_count(); ++k)
                r.push_back(t.get_node_colour(k));
            results.push_back(r);
        }
        EXPECT_EQ(results[0], (std::vector<int>{3, 5, 6, 3})) << complete;
        EXPECT_EQ(results[1], results[0]) << complete;
    }
}

TEST_F(EmulationTest, QuirksOfOtherSolvers)
{
    // The largest double in full as the first bound, a blank after bound values, hundreds of
    // events on one stamp, and ":" and "." mixed.
    char huge[400];
    std::snprintf(huge, sizeof huge, "%.2f", 1.7976931348623157e308);
    std::string body = "00:00:00.00 U " + std::string(huge) + " \n00:00:00:00 N 0 1 3\n";
    for (int k = 2; k <= 400; ++k)
        body += "00:00:00.01 N " + std::to_string(k / 2) + " " + std::to_string(k) + " 4\n";
    body += "00:00:00.01 L 12.5 \n00:00:00:02 U 17.25 \n";
    loadRun(body);
    EXPECT_EQ(emulation->total().hundredths, 2);
    const std::map<double, double> seen = boundTimes();
    EXPECT_EQ(seen.count(1.7976931348623157e308), 1u);
    EXPECT_EQ(client->upperBound(), 17.25);
    EXPECT_EQ(client->lowerBound(), 12.5);
    EXPECT_EQ(client->getTree().get_count(), 400);
    EXPECT_EQ(client->paintedNodes(), 400);
}

TEST_F(EmulationTest, StampGoingBackIsNoWait)
{
    loadRun("0:00:00:30 N 0 1 3\n0:00:00:01 N 1 2 3\n0:00:00:31 N 1 3 3\n");
    const Clock::time_point began = Clock::now();
    double first = -1, last = -1;
    startReplay();
    ASSERT_TRUE(runUntil([&] {
        const int n = client->getTree().get_count();
        if (n >= 1 && first < 0)
            first = msSince(began);
        if (n == 3 && last < 0)
            last = msSince(began);
        return replayOver();
    }));
    EXPECT_EQ(client->getTree().get_count(), 3);
    // 300 ms to the first event, none to the second, 10 to the third: the clock stays at the
    // latest stamp rather than going back and waiting 300 ms again.
    EXPECT_GE(first, 297);
    EXPECT_GE(last, 307);
    EXPECT_LE(last - first, 150);
}

TEST_F(EmulationTest, FileThatCannotBeOpenedStopsAtOnce)
{
    loadRun("0:00:00:01 N 0 1 3\n");
    std::remove(dir.file("run.tree").c_str());
    startReplay();
    EXPECT_TRUE(replayOver());
    EXPECT_EQ(status(), stopped);
    EXPECT_TRUE(active(emulation));
}

// A complete tree file with the tree that a time-stamped file builds: its "N" lines as edges,
// each node in the colour its last "N" or "P" line gave it.
std::string completeTreeOf(const std::string& timedPath, const std::string& out)
{
    std::ifstream in(timedPath);
    std::string line;
    std::vector<std::pair<int, int>> edges;
    std::map<int, int> colours;
    int lineNo = 0;
    while (std::getline(in, line)) {
        if (++lineNo <= 5)
            continue;
        std::istringstream fields(line);
        std::string stamp;
        char letter = 0;
        fields >> stamp >> letter;
        int a = 0, b = 0, c = 0;
        if (letter == 'N' && fields >> a >> b >> c) {
            if (a > 0)
                edges.emplace_back(a, b);
            colours[b] = c;
        } else if (letter == 'P' && fields >> a >> b) {
            colours[a] = b;
        }
    }
    std::ofstream o(out);
    o << "#TYPE: COMPLETE TREE\n#TIME: NONE\n-\n#INFORMATION: STANDARD\n#NODE_NUMBER: NONE\n";
    for (auto [p, k] : edges)
        o << "e " << p << " " << k << "\n";
    for (auto [k, c] : colours)
        o << "c " << k << " " << c << "\n";
    return out;
}

// Positions and colours of every node.
std::vector<double> treeState(drel::tree& t)
{
    std::vector<double> s;
    for (int k = 1; k <= t.get_count(); ++k) {
        s.push_back(t.get_Xcoord(k));
        s.push_back(t.get_Ycoord(k));
        s.push_back(t.get_node_colour(k));
    }
    return s;
}

class FastReplay : public EmulationTest, public ::testing::WithParamInterface<std::string> {};

// A fast replay ends with the picture of the complete tree, and with the tree that laying out
// after every event gives.
TEST_P(FastReplay, EndsWithThePictureOfTheCompleteTree)
{
    std::string path = GetParam();
    if (path.rfind("gen:", 0) == 0) {
        const std::string n = path.substr(4);
        const std::string command = std::string(CORVANE_SOURCE_DIR) + "/scripts/gen-trees --timed --nodes " + n +
                                    " --dir " + dir.path() + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        path = dir.file("bnb-" + n + "-timed.tree");
    } else {
        path = std::string(CORVANE_SOLVER_OUTPUT) + "/" + path;
    }
    const std::string complete = completeTreeOf(path, dir.file("complete.tree"));

    // The tree laid out after every event that adds a node.
    drel::tree& t = client->getTree();
    t.clear();
    {
        drel::tree_stream in(path.c_str());
        ASSERT_TRUE(drel::skip_time_stamped_header(in));
        drel::time_stamp stamp;
        drel::tree_event e;
        while (drel::read_time_stamp(in, stamp)) {
            if (!drel::read_timed_event(in, e))
                continue;
            if (e.letter == 'N') {
                t.add_node(e.parent, e.node, e.colour);
                double maxX, maxY;
                t.position_tree(maxX, maxY);
            } else if (e.letter == 'P') {
                t.set_node_colour(e.node, e.colour);
            }
        }
    }
    const std::vector<double> everyEvent = treeState(t);
    ASSERT_FALSE(everyEvent.empty());

    load(path);
    chooseNoTime();
    replayToTheEnd();
    EXPECT_EQ(treeState(client->getTree()), everyEvent);
    EXPECT_EQ(client->paintedNodes(), client->getTree().get_count());
    drel::theDrawArea->repaintCmd()->execute();
    const drel_test::Pixels replayed = canvas();

    load(complete);
    const drel_test::Pixels loaded = canvas();
    ASSERT_FALSE(replayed.empty());
    EXPECT_EQ(replayed.width, loaded.width);
    EXPECT_EQ(replayed.height, loaded.height);
    EXPECT_TRUE(replayed.rgb == loaded.rgb);
    // Not an empty picture that would equal any other.
    EXPECT_LT(replayed.count(colour("white")), static_cast<long>(replayed.rgb.size()) * 99 / 100);
}

std::vector<std::string> fastReplayCases()
{
    std::vector<std::string> cases;
    for (const char* name :
         {"N1C1W4_M.BPP.default_release.tree", "N1C2W2_O.BPP.default_release.tree",
          "N1C3W1_A.default_release.tree", "TEST0055.default_release.tree",
          "TEST0059.default_release.tree", "gap4_2.txt.default_release.tree",
          "gap8_4.txt.default_release.tree", "noswot.default_release.tree",
          "p1250-2.default_release.tree", "p1650-2.txt.default_release.tree",
          "p18.default_feature.tree", "p2050-1.txt.default_release.tree",
          "strong_d_45_15_12.default_release.tree", "strong_s_75_15_14.default_release.tree",
          "strong_s_75_15_18.default_release.tree"})
        cases.push_back(name);
    cases.push_back("gen:1500");
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Runs, FastReplay, ::testing::ValuesIn(fastReplayCases()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char c : info.param)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

class CompressedCopy : public EmulationTest, public ::testing::WithParamInterface<std::string> {
public:
    // What loading the file shows: a complete tree at once, a time-stamped run once replayed
    // to its end; and the total time of the run.
    drel_test::Pixels shown(const std::string& path, bool timed, std::string& total)
    {
        load(path);
        if (timed) {
            const drel::time_stamp t = emulation->total();
            total = std::to_string(drel::time_stamp_ms(t));
            chooseNoTime();
            replayToTheEnd();
            drel::theDrawArea->repaintCmd()->execute();
        }
        return canvas();
    }
};

// "gzip -k" of every example and solver file loads, replays and looks as the plain file does.
TEST_P(CompressedCopy, LoadsReplaysAndLooksAsThePlainFile)
{
    const std::string plain = GetParam();
    std::ifstream in(plain, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string packed = dir.write("copy.gz", drel_test::gzip(text.str()));
    const bool timed = text.str().compare(0, 32, "#TYPE: COMPLETE TREE\n#TIME: SET\n") == 0;

    std::string plainTotal, packedTotal;
    const drel_test::Pixels a = shown(plain, timed, plainTotal);
    const std::string plainMessages = messages();
    clearPanels();
    const drel_test::Pixels b = shown(packed, timed, packedTotal);
    EXPECT_EQ(messages().substr(messages().find(" has been loaded.")),
              plainMessages.substr(plainMessages.find(" has been loaded.")));
    EXPECT_EQ(packedTotal, plainTotal);
    if (timed) {
        EXPECT_NE(plainTotal, "0");
    }
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_TRUE(a.rgb == b.rgb);
}

std::vector<std::string> compressedCases()
{
    std::vector<std::string> cases;
    for (const std::string& directory :
         {std::string(CORVANE_SOURCE_DIR) + "/examples", std::string(CORVANE_SOLVER_OUTPUT)}) {
        if (DIR* d = opendir(directory.c_str())) {
            while (dirent* e = readdir(d)) {
                const std::string name = e->d_name;
                if (name[0] != '.' && name != "README.md")
                    cases.push_back(directory + "/" + name);
            }
            closedir(d);
        }
    }
    std::sort(cases.begin(), cases.end());
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, CompressedCopy, ::testing::ValuesIn(compressedCases()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char c : info.param.substr(info.param.rfind('/') + 1))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Compressed data that breaks off, is corrupt or inflates beyond the limit is a corrupt file:
// its reason and "ERROR : FILE CORRUPT" on the message panel, the picture cleared, no replay
// and no algorithm offered. A plain file named ".gz" is the plain file it is.
TEST_F(EmulationTest, BrokenCompressedFilesAreRejectedWithAMessage)
{
    std::ifstream in(CORVANE_SOURCE_DIR "/examples/knapsack-timed.tree", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string packed = drel_test::gzip(text.str());
    std::string corrupt = packed;
    corrupt[corrupt.size() / 2] = static_cast<char>(corrupt[corrupt.size() / 2] ^ 0x55);
    const struct {
        const char* what;
        std::string data;
        std::string reason;
    } cases[] = {
        {"cut short", packed.substr(0, packed.size() - 20), "The compressed file ends before its data does.\n"},
        {"corrupt", corrupt, "The compressed data of the file is corrupt.\n"},
        {"a bomb", drel_test::gzip("#TYPE: COMPLETE TREE\n#TIME: SET\n") + drel_test::gzip_bomb(1100),
         "The file decompresses to more than 1 GiB and is not read.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load(CORVANE_SOURCE_DIR "/examples/knapsack-node-limit.tree");
        ASSERT_FALSE(client->getTree().is_empty());
        const std::string path = dir.write("broken.tree.gz", c.data);
        clearPanels();
        load(path);
        // Content beyond a few megabytes is checked in pieces.
        ASSERT_TRUE(finishLoading());
        EXPECT_EQ(messages(), "File " + path + " has been loaded.\n\n" + c.reason + "ERROR : FILE CORRUPT\n");
        EXPECT_TRUE(client->getTree().is_empty());
        EXPECT_EQ(client->paintedNodes(), 0);
        EXPECT_FALSE(client->emulationCmd()->isActive());
        EXPECT_FALSE(client->setupCmd()->isActive());
        const drel_test::Pixels p = canvas();
        EXPECT_EQ(p.count(colour("white")), static_cast<long>(p.width) * p.height);
    }
    const std::string plain = dir.write("plain.tree.gz", text.str());
    clearPanels();
    load(plain);
    EXPECT_EQ(messages(), "File " + plain + " has been loaded.\n\n");
    EXPECT_TRUE(client->emulationCmd()->isActive());
}

TEST_F(EmulationTest, LongRunReturnsToTheEventLoopAndCanBeInterrupted)
{
    const std::string command = std::string(CORVANE_SOURCE_DIR) +
                                "/scripts/gen-trees --timed --nodes 60000 --dir " + dir.path() +
                                " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    load(dir.file("bnb-60000-timed.tree"));
    chooseNoTime();
    startReplay();
    // The menu callback came back within one slice, mid-run.
    ASSERT_FALSE(replayOver());
    const int early = client->getTree().get_count();
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 60000);
    client->interruptCmd()->execute();
    runFor(100);
    const int held = client->getTree().get_count();
    runFor(100);
    EXPECT_EQ(client->getTree().get_count(), held);
    EXPECT_LT(held, 60000);
    // What was performed is on the canvas while the replay waits, once its frame is made.
    ASSERT_TRUE(runUntil([&] { return !client->frameInProgress(); }, 10000));
    EXPECT_EQ(client->paintedNodes(), held);
    client->continueCmd()->execute();
    ASSERT_TRUE(runUntil([&] { return replayOver(); }, 60000));
    EXPECT_EQ(client->getTree().get_count(), 60000);
    EXPECT_EQ(client->paintedNodes(), 60000);
}

TEST_F(EmulationTest, FramesInPiecesLetTheReplayGoOnAndEndWithThePictureOfTheCompleteTree)
{
    const std::string command = std::string(CORVANE_SOURCE_DIR) +
                                "/scripts/gen-trees --timed --nodes 20000 --events-per-hundredth 500 --dir " +
                                dir.path() +
                                " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string path = dir.file("bnb-20000-timed.tree");
    const std::string complete = completeTreeOf(path, dir.file("complete.tree"));
    // Every frame past 200 nodes in the smallest pieces.
    client->setPiecewise(200, 0.0);
    load(path);
    // At the recorded pace (1.2 s), so that events fall due while frames are made.
    // Nodes added while a frame is under way.
    struct UnderAFrame : drel::run_observer {
        drel::Corvane* client = nullptr;
        int frames = 0, added = 0;
        bool inFrame = false;
        void applied(const drel::run_event& e) override
        {
            if (e.kind != drel::run_event::add_node)
                return;
            if (client->frameInProgress() && !inFrame)
                ++frames;
            inFrame = client->frameInProgress();
            added += inFrame;
        }
    } underAFrame;
    underAFrame.client = client;
    client->runEngine().observers().add(&underAFrame);
    startReplay();
    ASSERT_TRUE(runUntil([&] { return replayOver(); }, 60000));
    client->runEngine().observers().remove(&underAFrame);
    // The events due are performed between the pieces of frames, not after them.
    EXPECT_GT(underAFrame.frames, 1);
    EXPECT_GT(underAFrame.added, 100);
    ASSERT_EQ(client->getTree().get_count(), 20000);
    EXPECT_EQ(client->paintedNodes(), 20000);
    const drel_test::Pixels replayed = canvas();

    // The complete tree, loaded in pieces as well and at once.
    load(complete);
    ASSERT_TRUE(runUntil([&] { return !client->frameInProgress(); }, 60000));
    const drel_test::Pixels loadedInPieces = canvas();
    client->setPiecewise(1 << 30, 0.0);
    load(complete);
    EXPECT_FALSE(client->frameInProgress());
    const drel_test::Pixels loaded = canvas();
    ASSERT_FALSE(replayed.empty());
    EXPECT_TRUE(replayed.rgb == loaded.rgb);
    EXPECT_TRUE(loadedInPieces.rgb == loaded.rgb);
    EXPECT_LT(replayed.count(colour("white")), static_cast<long>(replayed.rgb.size()));
}

// The setup dialog.

TEST_F(EmulationTest, SetupShowsTheTimesOfTheRun)
{
    loadRun("0:00:00:10 N 0 1 3\n0:00:10:05 N 1 2 3\n\n");
    client->setupCmd()->execute();
    drel::EmlSetupDiag* d = client->setupCmd()->dialog();
    ASSERT_TRUE(d->isPosted());
    EXPECT_EQ(d->_isPosted, 1);
    auto text = [](Widget w) {
        char* t = XmTextFieldGetString(w);
        std::string s = t;
        XtFree(t);
        return s;
    };
    EXPECT_EQ(text(d->completeField()), "0:0:10:5");
    EXPECT_EQ(text(d->remainingField()), "0:0:10:5");
    for (Widget w : {d->hourField(), d->minuteField(), d->secondField(), d->milliField()})
        EXPECT_EQ(text(w), "0");
    EXPECT_EQ(d->stepRadio()->selected(), 2);
    EXPECT_EQ(d->treeRadio()->selected(), 2);
    EXPECT_TRUE(app.isManaged(d->dialogChild(XmDIALOG_APPLY_BUTTON)));
    EXPECT_FALSE(app.isManaged(d->dialogChild(XmDIALOG_HELP_BUTTON)));
    for (const char* name : {"*right1", "*right2", "*enterHour", "*enterMin", "*enterSec",
                             "*enterMilli", "*yesnoStep", "*yesnoTree", "*timeRowControl",
                             "*radioRowControl"})
        EXPECT_NE(app.find(name, d->widget()), nullptr) << name;

    // While it is up, the replay keeps the remaining time current.
    startReplay();
    ASSERT_TRUE(runUntil([&] { return client->getTree().get_count() == 1; }));
    EXPECT_EQ(text(d->remainingField()), "0:0:0:0");
    d->cancelPressed();
    EXPECT_EQ(d->_isPosted, 0);
}

// "hh:mm:ss.cc U value" lines, one every `stepCs` hundredths for `count` events.
std::string evenRun(int count, int stepCs)
{
    std::string body;
    char line[64];
    for (int i = 1; i <= count; ++i) {
        const int cs = i * stepCs;
        std::snprintf(line, sizeof line, "%d:%02d:%02d:%02d U %d\n", cs / 360000, cs / 6000 % 60,
                      cs / 100 % 60, cs % 100, 100000 - i);
        body += line;
    }
    return body;
}

// The waits of a whole replay add up to the chosen time, however short each one is. Single
// step performs the events one by one without timers, so nothing here depends on the clock.
TEST_F(EmulationTest, TheWaitsOfAReplayAddUpToTheChosenTime)
{
    struct Case {
        const char* name;
        int events, stepCs;
        int chosenMs;
    };
    for (const Case& c : {Case{"a tenth of the time", 605, 1, 600},
                          Case{"stretched", 207, 1, 10000},
                          Case{"a third", 100, 7, 2333}}) {
        SCOPED_TRACE(c.name);
        loadRun(evenRun(c.events, c.stepCs));
        emulation->setChosenTime(0, 0, 0, c.chosenMs);
        emulation->_singleStep = true;
        startReplay();
        long long waits = emulation->delay();
        int performed = 0;
        while (!emulation->isStopped() && performed <= c.events) {
            emulation->singleStepKey();
            ++performed;
            if (!emulation->isStopped())
                waits += emulation->delay();
        }
        EXPECT_EQ(performed, c.events);
        EXPECT_EQ(waits, c.chosenMs);
        emulation->_singleStep = false;
    }
}

// The time shown in the setup dialog is the one the next file is replayed in.
TEST_F(EmulationTest, TheChosenTimeCarriesOverToTheNextFile)
{
    loadRun(evenRun(207, 1));  // 2.07 s
    client->setupCmd()->execute();
    drel::EmlSetupDiag* d = client->setupCmd()->dialog();
    XmTextFieldSetString(d->secondField(), const_cast<char*>("10"));
    app.press(d->dialogChild(XmDIALOG_OK_BUTTON));
    EXPECT_DOUBLE_EQ(emulation->timeScale(), 2070.0 / 10000.0);

    loadRun(evenRun(550, 1));  // 5.5 s
    EXPECT_DOUBLE_EQ(emulation->timeScale(), 5500.0 / 10000.0);
    client->setupCmd()->execute();
    EXPECT_EQ(textIn(d->completeField()), "0:0:5:50");
    EXPECT_EQ(textIn(d->secondField()), "10");
    d->cancelPressed();

    // Until a time is chosen, a file replays in real time.
    drel::EmulationCmd fresh("Start Emulation", 0);
    drel::time_stamp total;
    total.seconds = 5;
    fresh.takeFile("run.tree", &total);
    EXPECT_DOUBLE_EQ(fresh.timeScale(), 1.0);
}

TEST_F(EmulationTest, SetupAppliesTheChosenTimeOnlyWhenItChanges)
{
    loadRun("0:00:00:50 N 0 1 3\n0:00:10:00 N 1 2 3\n");
    client->setupCmd()->execute();
    drel::EmlSetupDiag* d = client->setupCmd()->dialog();
    XmTextFieldSetString(d->secondField(), const_cast<char*>("5"));
    app.press(d->dialogChild(XmDIALOG_APPLY_BUTTON));
    EXPECT_DOUBLE_EQ(emulation->timeScale(), 2.0);
    EXPECT_EQ(d->_lastSeconds, 5);

    startReplay();
    ASSERT_TRUE(runUntil([&] { return client->getTree().get_count() == 1; }));
    // 9.5 s remain now: an Apply with the same fields leaves the scale alone.
    app.press(d->dialogChild(XmDIALOG_APPLY_BUTTON));
    EXPECT_DOUBLE_EQ(emulation->timeScale(), 2.0);
    client->stopCmd()->execute();
}

TEST_F(EmulationTest, SetupReadsTheFirstFourCharactersOfEachField)
{
    struct Case {
        const char* text;
        int value;
    };
    for (Case c : {Case{"12345", 1234}, Case{"abc", 0}, Case{"", 0}, Case{"  7x", 7},
                   Case{"    9", 0}, Case{"0042", 42}})
        EXPECT_EQ(drel::EmlSetupDiag::entryValue(c.text), c.value) << c.text;

    loadRun("0:00:00:00 N 0 1 3\n9:00:00:00 N 1 2 3\n");
    client->setupCmd()->execute();
    drel::EmlSetupDiag* d = client->setupCmd()->dialog();
    XmTextFieldSetString(d->hourField(), const_cast<char*>("12345"));
    XmTextFieldSetString(d->minuteField(), const_cast<char*>("abc"));
    XmTextFieldSetString(d->secondField(), const_cast<char*>("1234"));
    XmTextFieldSetString(d->milliField(), const_cast<char*>("5"));
    app.press(d->dialogChild(XmDIALOG_OK_BUTTON));
    EXPECT_EQ(d->_isPosted, 0);
    EXPECT_EQ(d->_lastHours, 1234);
    EXPECT_EQ(d->_lastMinutes, 0);
    EXPECT_EQ(d->_lastSeconds, 1234);
    EXPECT_EQ(d->_lastMillis, 5);
    const double chosen = 1234 * 3600000.0 + 1234 * 1000.0 + 5;
    EXPECT_DOUBLE_EQ(emulation->timeScale(), 9 * 3600000.0 / chosen);
}

TEST_F(EmulationTest, SetupSwitchesSingleStepAndTheCompleteTree)
{
    loadRun("0:00:00:00 N 0 1 3\n0:00:00:01 N 1 2 3\n0:00:00:02 N 1 3 3\n");
    client->setupCmd()->execute();
    drel::EmlSetupDiag* d = client->setupCmd()->dialog();
    d->stepRadio()->select(1);
    d->treeRadio()->select(1);
    app.press(d->dialogChild(XmDIALOG_APPLY_BUTTON));
    EXPECT_TRUE(emulation->_singleStep);
    EXPECT_FALSE(emulation->_stepPending);
    EXPECT_TRUE(emulation->showCompleteTree());

    startReplay();
    EXPECT_EQ(client->getTree().get_count(), 3);  // built in advance
    pressSpace();
    pressSpace();
    EXPECT_FALSE(replayOver());

    // "no" for single step: one more key, then the replay runs on by itself.
    d->stepRadio()->select(2);
    app.press(d->dialogChild(XmDIALOG_APPLY_BUTTON));
    EXPECT_FALSE(emulation->_singleStep);
    EXPECT_TRUE(emulation->_stepPending);
    runFor(100);
    EXPECT_FALSE(replayOver());
    pressSpace();
    ASSERT_TRUE(runUntil([&] { return replayOver(); }));

    // "no" for the complete tree takes effect now that the replay is over.
    d->treeRadio()->select(2);
    app.press(d->dialogChild(XmDIALOG_OK_BUTTON));
    EXPECT_FALSE(emulation->showCompleteTree());
    startReplay();
    EXPECT_EQ(client->getTree().get_count(), 1);
    ASSERT_TRUE(runUntil([&] { return replayOver(); }));
}

}  // namespace
}  // namespace client_test
