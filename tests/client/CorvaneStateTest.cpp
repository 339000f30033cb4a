// The tree client's commands, menus, resource settings and its operations for the other tree
// parts.

#include "TreeClientTest.h"

#include <string>
#include <vector>

#include "tree/ShowDialogCmd.h"
#include "tree/Corvane.h"
#include "frontend/DrawArea.h"
#include "tree/EmlContinueCmd.h"
#include "tree/EmlInterruptCmd.h"
#include "tree/EmlStopCmd.h"
#include "tree/EmulationCmd.h"
#include "tree/OverviewDiag.h"
#include "tree/ProgressDiag.h"
#include "tree/StatisticsDiag.h"
#include "frontend/LoadCmd.h"
#include "graph/NodeEdge.h"
#include "tree/NormalModeCmd.h"
#include "tree/RuxCmd.h"
#include "frontend/SaveCmd.h"
#include "tree/StandardInputCmd.h"
#include "tree/StdinContinueCmd.h"
#include "tree/StdinInterruptCmd.h"
#include "tree/SwitchToSearcherCmd.h"
#include "tree/TreeScalerCmd.h"
#include "tree/TreeSearcherCmd.h"
#include "tree/VisualizeAlgoCmd.h"
#include "tree/core/layout_settings.h"

namespace client_test {
namespace {

using TreeClientState = TreeClientTest;

// The active state of every command of the tree client, by label.
std::vector<std::string> activeLabels(drel::Corvane* c)
{
    std::vector<std::string> out;
    // The order of this array is the order of the returned labels, and the tests compare whole
    // vectors, so a command added or moved here changes every expected list. Load and Save are not
    // among the fifteen; tests ask about them separately.
    const drel::Cmd* all[] = {c->visualizeCmd(),     c->scalerCmd(),      c->browserCmd(),
                              c->searcherCmd(),      c->normalCmd(),      c->userAlgorithmCmd(),
                              c->copyrightCmd(),     c->emulationCmd(),   c->setupCmd(),
                              c->stopCmd(),          c->interruptCmd(),   c->continueCmd(),
                              c->stdinCmd(),         c->stdinInterruptCmd(), c->stdinContinueCmd()};
    for (const drel::Cmd* cmd : all) {
        // A fatal assertion needs a function returning void, so this one only records the failure
        // and goes on. That is why the next condition tests the pointer again before using it.
        EXPECT_NE(cmd, nullptr);
        if (cmd && cmd->isActive())
            out.push_back(cmd->name());
    }
    return out;
}

using Labels = std::vector<std::string>;

// Checks the state before any file is loaded: which menus exist, in which order, and which few
// commands can be used. Vectors are compared element by element, so a menu entry that merely
// changes place fails too.
TEST_F(TreeClientState, MenusAndStatesAfterStartUpFromATerminal)
{
    start(Stdin::Terminal);
    EXPECT_EQ(app.menuTitles(), (Labels{"File", "Edit", "View", "Applications", "Algorithm",
                                        "Emulation", "Online", "Tree", "Corvane"}));
    EXPECT_EQ(app.menuEntries("Applications"),
              (Labels{"Visualize Algorithm", "Scaler...", "Browser Mode", "Normal Mode"}));
    EXPECT_EQ(app.menuEntries("Algorithm"), (Labels{"User Algorithm"}));
    EXPECT_EQ(app.menuEntries("Emulation"), (Labels{"Start Emulation", "Setup...", "Interrupt",
                                                    "Continue", "Stop Emulation"}));
    EXPECT_EQ(app.menuEntries("Online"), (Labels{"Interrupt2", "Continue2"}));
    EXPECT_EQ(app.menuEntries("Corvane"), (Labels{"Copyright"}));
    EXPECT_EQ(app.menuEntries("Tree"), (Labels{"Expand All", "Collapse Finished",
                                               "Collapse Below Depth...",
                                               "Fold Finished As They Finish"}));
    EXPECT_EQ(app.menuEntries("File"), (Labels{"Load", "Save", "Print", "Quit"}));

    // Of the fifteen commands listed by activeLabels only these two are on. The rest wait for a
    // load, an online run or a change of mode.
    EXPECT_EQ(activeLabels(client), (Labels{"Copyright", "Standard In"}));
    EXPECT_TRUE(active(client->loadCmd()));
    EXPECT_FALSE(active(client->saveCmd()));
    // The buttons follow their commands.
    EXPECT_TRUE(app.isSensitive(app.menuEntry("Corvane", "Copyright")));
    Widget scaler = app.menuEntry("Applications", "Scaler...");
    // A missing entry ends the test here, so that a null widget is not passed on to the
    // sensitivity query below.
    ASSERT_NE(scaler, nullptr);
    EXPECT_FALSE(app.isSensitive(scaler));
    EXPECT_TRUE(app.isSensitive(app.menuEntry("File", "Load")));
    EXPECT_NE(client->crosshair(), None);
}

TEST_F(TreeClientState, PipedStandardInputRunsTheOnlineReaderAtStartUp)
{
    // Each line of the online format carries a "$" in front of what a tree file would hold. The
    // header comes first, then one node record, "$N 0 1 3", then the end mark.
    start(Stdin::Pipe, "$#TYPE: COMPLETE TREE\n$#TIME: SET\n$-\n$#INFORMATION: STANDARD\n"
                       "$#NODE_NUMBER: NONE\n$N 0 1 3\n$#END_OF_OUTPUT\n");
    // "Scaler..." and "Interrupt2" are switched on around the reader, "Interrupt2" off again.
    EXPECT_EQ(activeLabels(client), (Labels{"Scaler...", "Copyright", "Standard In"}));
    // The single "$N" record makes a tree of exactly one node, which shows that the reader took in
    // the data and did not merely switch commands.
    EXPECT_EQ(client->getTree().get_count(), 1);
}

TEST_F(TreeClientState, AnEmptyPipeIsNoOnlineRun)
{
    // As a desktop launcher or "< /dev/null" starts the program: it starts as from a terminal.
    start(Stdin::Pipe);
    EXPECT_EQ(activeLabels(client), (Labels{"Copyright", "Standard In"}));
    EXPECT_EQ(messages(), "");
}

// One client goes through all the mode changes in a row, so each block starts from the state the
// block before it left. The order of the blocks matters: the emulation part, for example, needs
// the time-stamped file loaded just before it.
TEST_F(TreeClientState, ActivationListsSwitchModesAndEmulationCommands)
{
    start();
    load(examplePath("assignment.tree"));
    EXPECT_EQ(activeLabels(client),
              (Labels{"Visualize Algorithm", "Scaler...", "Browser Mode", "Copyright", "Standard In"}));

    // Browser and normal mode exclude each other: executing one command turns it off and the other
    // on. The searcher belongs to browser mode and comes and goes with it.
    client->browserCmd()->execute();
    EXPECT_TRUE(active(client->searcherCmd()));
    EXPECT_TRUE(active(client->normalCmd()));
    EXPECT_FALSE(active(client->browserCmd()));
    // A load in browser mode offers "Normal Mode", not "Browser Mode".
    load(examplePath("assignment.tree"));
    EXPECT_TRUE(active(client->normalCmd()));
    EXPECT_FALSE(active(client->browserCmd()));
    client->normalCmd()->execute();
    EXPECT_TRUE(active(client->browserCmd()));
    EXPECT_FALSE(active(client->normalCmd()));
    EXPECT_FALSE(active(client->searcherCmd()));

    // The example loaded before has no emulation to offer; a time-stamped file is needed to make
    // "Start Emulation" available.
    load(examplePath("knapsack-timed.tree"));
    client->emulationCmd()->execute();
    EXPECT_TRUE(active(client->interruptCmd()));
    EXPECT_TRUE(active(client->stopCmd()));
    EXPECT_FALSE(active(client->emulationCmd()));
    // Interrupt and Continue are a pair of which just one is on while a replay exists. The states
    // are checked directly after execute(), so the commands have to switch them within that call.
    client->interruptCmd()->execute();
    EXPECT_TRUE(active(client->continueCmd()));
    EXPECT_FALSE(active(client->interruptCmd()));
    client->continueCmd()->execute();
    EXPECT_TRUE(active(client->interruptCmd()));
    EXPECT_FALSE(active(client->continueCmd()));
    // Stopping must clear both halves of the pair, whichever was on. Here the replay had been
    // continued, so Interrupt was the active one.
    client->stopCmd()->execute();
    EXPECT_TRUE(active(client->emulationCmd()));
    EXPECT_FALSE(active(client->stopCmd()));
    EXPECT_FALSE(active(client->interruptCmd()));
    EXPECT_FALSE(active(client->continueCmd()));

    // No online run is going on, so this command is off and the test turns it on by hand. After
    // that the online pair swaps just as the emulation pair does, but independently of it.
    client->stdinInterruptCmd()->activate();
    client->stdinInterruptCmd()->execute();
    EXPECT_TRUE(active(client->stdinContinueCmd()));
    EXPECT_FALSE(active(client->stdinInterruptCmd()));
    client->stdinContinueCmd()->execute();
    EXPECT_TRUE(active(client->stdinInterruptCmd()));
    EXPECT_FALSE(active(client->stdinContinueCmd()));
}

// Three kinds of file are loaded one after another into the same client. Each full list of labels
// therefore checks two things: what the new file switches on, and that the commands of the file
// before it are gone.
TEST_F(TreeClientState, EachKindOfLoadSetsItsCommands)
{
    start();
    // A time-stamped file prepares the replay and reads no tree.
    load(examplePath("knapsack-timed.tree"));
    EXPECT_EQ(activeLabels(client), (Labels{"Scaler...", "Browser Mode", "Copyright",
                                            "Start Emulation", "Setup...", "Standard In"}));
    // The empty tree and the count of zero painted nodes go with the missing "Visualize Algorithm"
    // above: there is nothing to walk through until the replay builds the tree. The emulation
    // command only keeps the path for later.
    EXPECT_TRUE(client->getTree().is_empty());
    EXPECT_EQ(client->paintedNodes(), 0);
    EXPECT_EQ(client->emulationCmd()->path(), examplePath("knapsack-timed.tree"));
    EXPECT_EQ(messages(), "File " + examplePath("knapsack-timed.tree") + " has been loaded.\n\n");

    // Any other text goes to the user's algorithm, which takes over from the emulation.
    load(examplePath("knapsack-online.txt"));
    EXPECT_EQ(activeLabels(client),
              (Labels{"Scaler...", "Browser Mode", "User Algorithm", "Copyright", "Standard In"}));
    // This value tells whether the last file was input for the user's algorithm: 1 here, and back
    // to 0 after the complete tree below. AlgorithmStopped depends on the kind of the last file
    // too, as a later test shows.
    EXPECT_EQ(client->userAlgorithmFile(), 1);
    EXPECT_EQ(client->userAlgorithmCmd()->inputPath(), examplePath("knapsack-online.txt"));
    EXPECT_TRUE(client->getTree().is_empty());

    // A complete tree: the user's command goes, the walk comes.
    load(examplePath("knapsack-node-limit.tree"));
    EXPECT_EQ(activeLabels(client), (Labels{"Visualize Algorithm", "Scaler...", "Browser Mode",
                                            "Copyright", "Standard In"}));
    EXPECT_EQ(client->userAlgorithmFile(), 0);
    EXPECT_EQ(client->getTree().get_count(), 17);
}

TEST_F(TreeClientState, RejectedFilePrintsCorruptAndStillOffersTheWalk)
{
    start();
    load(dataPath("corrupt.tree"));
    // The whole panel is compared, so the order counts: the line about the load comes first, the
    // parser's error after the blank line.
    EXPECT_EQ(messages(),
              "File " + dataPath("corrupt.tree") + " has been loaded.\n\nERROR : FILE CORRUPT\n");
    EXPECT_TRUE(client->getTree().is_empty());
    EXPECT_TRUE(active(client->visualizeCmd()));
    EXPECT_EQ(client->paintedNodes(), 0);
}

TEST_F(TreeClientState, LoadingADirectoryOnlyResetsTheFileCommands)
{
    start();
    // A file for the user's algorithm comes first so that there is an active command for the
    // directory to reset. Without it the checks below would hold even if the load did nothing.
    load(examplePath("knapsack-online.txt"));
    ASSERT_TRUE(active(client->userAlgorithmCmd()));
    // Empties the message left by the first load; whatever messages() returns afterwards can only
    // come from the directory.
    clearPanels();
    TempDir dir;
    load(dir.path());
    EXPECT_EQ(messages(), "");
    EXPECT_FALSE(active(client->userAlgorithmCmd()));
    EXPECT_EQ(client->userAlgorithmFile(), 0);
    EXPECT_FALSE(active(client->emulationCmd()));
    EXPECT_FALSE(active(client->setupCmd()));
    EXPECT_TRUE(client->getTree().is_empty());
}

// Complements the test before it: with no earlier load, not even "Scaler..." and "Browser Mode"
// come on, though each accepted kind of file activates them.
TEST_F(TreeClientState, DirectoryAsFirstLoadActivatesNothing)
{
    start();
    TempDir dir;
    load(dir.path());
    EXPECT_EQ(activeLabels(client), (Labels{"Copyright", "Standard In"}));
    EXPECT_EQ(messages(), "");
}

TEST_F(TreeClientState, PathIsPrintedAsText)
{
    start();
    TempDir dir;
    // The file name is full of printf conversions. If the path were used as a format string, "%s"
    // and "%d" would read arguments that were not passed and "%n" would write through one. The
    // message must show the name unchanged.
    std::string path = dir.write("100%s %d %n.tree", "#TYPE: COMPLETE TREE\n#TIME: SET\n");
    load(path);
    EXPECT_EQ(messages(), "File " + path + " has been loaded.\n\n");
}

TEST_F(TreeClientState, HeaderLinesCountOnlyTheirFirstCharacters)
{
    start();
    TempDir dir;
    // Line 1 is cut after 20 characters and line 2 after 10: both still match.
    std::string timed = dir.write("a.tree", "#TYPE: COMPLETE TREE and more\r\n#TIME: SET, really\n");
    load(timed);
    EXPECT_TRUE(active(client->emulationCmd()));
    // A long first line is read to its end: its tail is not taken for line 2.
    std::string longFirst =
        dir.write("b.tree", "#TYPE: COMPLETE TREE#TIME: SET\n#INFORMATION\n");
    load(longFirst);
    EXPECT_FALSE(active(client->emulationCmd()));
    EXPECT_TRUE(active(client->visualizeCmd()));
    // Line 1 that only starts like the header goes to the user's algorithm.
    std::string shortFirst = dir.write("c.tree", "#TYPE: COMPLETE\n#TIME: SET\n");
    load(shortFirst);
    EXPECT_TRUE(active(client->userAlgorithmCmd()));
}

// Quit while windows of the tree client are up and their charts wait to be drawn again (an
// exposure not yet handled, as when another window just moved off them): the client goes, and
// each window with it. No window's callbacks may run on what is left of it; the sanitizer
// build of these tests reports a call that does.
class QuitWithWindowsOpen : public TreeClientTest,
                            public ::testing::WithParamInterface<const char*> {};

// The test body only builds up the dangerous moment: windows posted, exposures queued, none
// handled. What is being tested happens in the teardown after the last line, so nothing here may
// process events once the charts have been cleared.
TEST_P(QuitWithWindowsOpen, LeavesNoCallbackOfAWindowThatIsGone)
{
    start();
    load(examplePath("knapsack-timed.tree"));
    ASSERT_TRUE(finishLoading());
    const std::string which = GetParam();
    std::vector<drel::Cmd*> windows = {client->progressCmd(), client->statisticsCmd()};
    // The parameter picks the windows to open. Each choice includes at least one window with a
    // chart, which the check for an empty chart list further down relies on.
    if (which == "every window")
        windows = {client->progressCmd(), client->statisticsCmd(), client->overviewCmd(),
                   client->legendCmd(),   client->setupCmd(),      client->findCmd(),
                   client->copyrightCmd(), client->scalerCmd()};
    else if (which == "Search Progress")
        windows = {client->progressCmd()};
    else if (which == "Tree Statistics")
        windows = {client->statisticsCmd()};
    for (drel::Cmd* cmd : windows) {
        ASSERT_NE(cmd, nullptr);
        // Some of these commands may be off in the present state, so each is activated before it
        // is executed.
        cmd->activate();
        cmd->execute();
        // Lets each window appear and draw itself before the next one opens, so that its first
        // exposures are used up here and do not get mixed with those made on purpose below.
        app.processEvents();
    }
    std::vector<Widget> charts;
    // A window that was not opened in this run may have no dialog, or one that is not posted; both
    // are left out, so only charts on the screen are cleared.
    if (client->progressCmd()->dialog() && client->progressCmd()->dialog()->isPosted())
        charts.push_back(client->progressCmd()->dialog()->chartWidget());
    if (client->statisticsCmd()->dialog() && client->statisticsCmd()->dialog()->isPosted())
        charts.push_back(client->statisticsCmd()->dialog()->chartWidget());
    ASSERT_FALSE(charts.empty());
    for (Widget chart : charts) {
        // A widget has an X window only once it is realized; XtWindow below needs that.
        ASSERT_TRUE(XtIsRealized(chart));
        // Width and height 0 mean up to the edges of the window, and the last argument asks the
        // server for Expose events. The chart thus needs redrawing just as if another window had
        // uncovered it.
        XClearArea(app.display(), XtWindow(chart), 0, 0, 0, 0, True);
    }
    // Waits until the server has carried out the clearing and sent its events. False keeps them in
    // the queue; True would throw them away and leave the teardown nothing to meet.
    XSync(app.display(), False);
    EXPECT_GT(XPending(app.display()), 0);
    // The end of the test deletes the window and its client, as File > Quit does.
}

INSTANTIATE_TEST_SUITE_P(Windows, QuitWithWindowsOpen,
                         ::testing::Values("Search Progress", "Tree Statistics", "every window"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Test names may not contain spaces, so they are dropped: "Search
                             // Progress" becomes "SearchProgress".
                             std::string name;
                             for (const char* c = info.param; *c; ++c)
                                 if (*c != ' ')
                                     name += *c;
                             return name;
                         });

TEST_F(TreeClientState, UpperAndLowerBoundsPrintOnlyOnChange)
{
    start();
    // Both bounds start at 0, so setting them to 0 is no change and prints nothing.
    client->SetUpperBound(0.0);
    client->SetLowerBound(0.0);
    EXPECT_EQ(status(), "");
    client->SetUpperBound(260.0);
    EXPECT_EQ(status(), "Upper Bound: 260.000000\n");
    clearPanels();
    client->SetUpperBound(260.0);
    EXPECT_EQ(status(), "");
    // A change of one bound prints both again once both have been set. The upper bound alone was
    // printed earlier, while the lower one still had its starting value.
    client->SetLowerBound(-1.5);
    // Bounds of opposite signs have no gap.
    EXPECT_EQ(status(), "Upper Bound: 260.000000\nLower Bound: -1.500000\n");
    clearPanels();
    client->SetLowerBound(-1.5);
    EXPECT_EQ(status(), "");
    EXPECT_EQ(client->upperBound(), 260.0);
    EXPECT_EQ(client->lowerBound(), -1.5);
    // The gap is measured against the lower bound: (260 - 200) / 200 = 30 %. The status holds just
    // these lines and, after the next call, just the new ones, so each output replaces the one
    // before it.
    client->SetLowerBound(200.0);
    EXPECT_EQ(status(), "Upper Bound: 260.000000\nLower Bound: 200.000000\nGap: 30.0000 %\n");
    // A value as large as 1e20 stands for no bound: it is printed as "inf", and the gap line
    // disappears.
    client->SetUpperBound(1e20);
    EXPECT_EQ(status(), "Upper Bound: inf\nLower Bound: 200.000000\n");
    // A jump shows the moment's bounds alone.
    client->ShowBounds(false, 0, true, 5.0);
    EXPECT_EQ(status(), "Lower Bound: 5.000000\n");
}

TEST_F(TreeClientState, AlgorithmStoppedReportsTheExit)
{
    start();
    // With 0 as first argument the call neither prints nor activates anything, whatever the exit
    // code. With 1 it reports the stop, and the second argument selects the wording: 3 is named, 0
    // counts as a normal exit.
    client->AlgorithmStopped(0, 3);
    EXPECT_EQ(messages(), "");
    EXPECT_FALSE(active(client->visualizeCmd()));

    client->AlgorithmStopped(1, 3);
    EXPECT_EQ(messages(), "Algorithm has come to a stop.\nProgram did exit with 3.\n");
    EXPECT_TRUE(active(client->visualizeCmd()));
    EXPECT_FALSE(active(client->userAlgorithmCmd()));  // the last file was no algorithm input

    load(examplePath("knapsack-online.txt"));
    // Puts the command in the state it would have while the algorithm runs, so that the check at
    // the end shows AlgorithmStopped turning it on again.
    client->userAlgorithmCmd()->deactivate();
    clearPanels();
    client->AlgorithmStopped(1, 0);
    EXPECT_EQ(messages(), "Algorithm has come to a stop.\nProgram exited normally.\n");
    EXPECT_TRUE(active(client->userAlgorithmCmd()));
}

TEST_F(TreeClientState, AlgorithmAndViewCommandGroups)
{
    start();
    client->ActivateViewCommands();
    EXPECT_TRUE(active(client->scalerCmd()));
    EXPECT_TRUE(active(client->browserCmd()));
    // Both commands are off after the start. They are switched on first, otherwise the group call
    // would have nothing to turn off.
    client->visualizeCmd()->activate();
    client->userAlgorithmCmd()->activate();
    client->DeactivateAlgorithmCommands();
    EXPECT_FALSE(active(client->visualizeCmd()));
    EXPECT_FALSE(active(client->userAlgorithmCmd()));
}

TEST_F(TreeClientState, RepaintOfAnEmptyTreeIsReported)
{
    start();
    client->RepaintTree();
    EXPECT_EQ(messages(), "ERROR in Corvane::RepaintTree(). No Tree to paint.\n");
}

// Resource settings: what graphicInit makes of the numeric keys.
struct ResourceCase {
    // Also serves as the name of the generated test, so it must be unique and made of letters,
    // digits or underscores. The fields after the text are the values expected once the program
    // has started.
    const char* name;
    const char* text;  // StandardResource.rsc, or null for none at all
    int levelDistance;
    int sibling;
    int subtree;
    double radius;
    int interval;
    int siblingMax;
    int subtreeMax;
    const char* userLabel;
};

// GoogleTest finds this function by argument type and prints the case's name in its messages;
// without it the struct would appear as raw bytes.
void PrintTo(const ResourceCase& c, std::ostream* os)
{
    *os << c.name;
}

class ResourceSettings : public TreeClientTest, public ::testing::WithParamInterface<ResourceCase> {};

TEST_P(ResourceSettings, AreReadClampedAndApplied)
{
    const ResourceCase& c = GetParam();
    // The settings are read during the start, so the directory has to exist before start() is
    // called.
    ResourceDir resources(c.text);
    start(resources);
    // The distance is the key's value, limited to 0 to 32, plus 2: 50 gives 34, -3 gives 2 and 20
    // gives 22. The tree and the global layout settings must agree on it.
    EXPECT_EQ(client->getTree().get_level_distance(), c.levelDistance);
    EXPECT_EQ(drel::theLayoutSettings.level_distance, c.levelDistance);
    EXPECT_EQ(drel::theLayoutSettings.sibling_separation, c.sibling);
    EXPECT_EQ(drel::theLayoutSettings.subtree_separation, c.subtree);
    // The key counts tenths: 15 gives 1.5 and 5 gives 0.5, while 3 is too small and gives the
    // default 1.0. The spacing limits it from above: 25 ends at 2.0 with a level distance of 4,
    // and at 1.0 with a distance of 2.
    EXPECT_DOUBLE_EQ(client->nodeRadius(), c.radius);
    // A value below 1 or without a leading number gives 1000, while "250ms" gives 250. Only 32
    // characters are read, so thirty zeros followed by 12345 give 12.
    EXPECT_EQ(client->visualizeCmd()->interval(), c.interval);
    // The scaler's upper ends follow the separations: 1 gives 10, 2 gives 16, and from 4 on the
    // table expects 32.
    EXPECT_EQ(client->scalerCmd()->siblingMax(), c.siblingMax);
    EXPECT_EQ(client->scalerCmd()->subtreeMax(), c.subtreeMax);
    EXPECT_STREQ(client->userAlgorithmCmd()->name(), c.userLabel);
    EXPECT_EQ(app.menuEntries("Algorithm"), (std::vector<std::string>{c.userLabel}));

    // The first paint hands the radius to every node category.
    load(examplePath("assignment.tree"));
    // Categories are numbered from 1. The index is added to the failure message because the loop
    // would not otherwise tell which category differs.
    for (int i = 1; i <= 20; ++i)
        EXPECT_DOUBLE_EQ(client->nodeCategory(i)->radius(), c.radius) << i;
}

// Non-numeric values fall back to their defaults.
const ResourceCase resourceCases[] = {
    {"NoResourceFile", nullptr, 4, 4, 4, 1.0, 1000, 32, 32, "User Algorithm"},
    {"Radius25IsLimitedByTheSeparations", "TreeNodeRadiusValue: 25\n", 4, 4, 4, 2.0, 1000, 32, 32,
     "User Algorithm"},
    {"Radius15", "TreeNodeRadiusValue: 15\n", 4, 4, 4, 1.5, 1000, 32, 32, "User Algorithm"},
    {"Radius3IsOne", "TreeNodeRadiusValue: 3\n", 4, 4, 4, 1.0, 1000, 32, 32, "User Algorithm"},
    {"Radius5", "TreeNodeRadiusValue: 5\n", 4, 4, 4, 0.5, 1000, 32, 32, "User Algorithm"},
    {"LevelAbove32", "TreeLevelSeparationValue: 50\n", 34, 4, 4, 1.0, 1000, 32, 32,
     "User Algorithm"},
    {"LevelBelow0", "TreeLevelSeparationValue: -3\n", 2, 4, 4, 1.0, 1000, 32, 32,
     "User Algorithm"},
    {"LevelZeroBoundsTheRadius", "TreeLevelSeparationValue: 0\nTreeNodeRadiusValue: 25\n", 2, 4, 4,
     1.0, 1000, 32, 32, "User Algorithm"},
    {"SmallSeparations",
     "TreeSiblingSeparationValue: 1\nTreeSubtreeSeparationValue: 2\nTreeNodeRadiusValue: 40\n", 4,
     1, 2, 1.0, 1000, 10, 16, "User Algorithm"},
    {"LargeSeparations",
     "TreeSiblingSeparationValue: 99\nTreeSubtreeSeparationValue: 12\n"
     "TreeLevelSeparationValue: 20\nTreeNodeRadiusValue: 999\n",
     22, 32, 12, 7.0, 1000, 32, 32, "User Algorithm"},
    {"NotANumberUsesTheDefault",
     "TreeLevelSeparationValue: wide\nTreeNodeRadiusValue: big\nVisualizeAlgorithmTimeIntervall: x\n",
     4, 4, 4, 1.0, 1000, 32, 32, "User Algorithm"},
    {"LeadingNumberCounts", "TreeNodeRadiusValue: 15 tenths\nVisualizeAlgorithmTimeIntervall: 250ms\n",
     4, 4, 4, 1.5, 250, 32, 32, "User Algorithm"},
    {"OnlyThe32FirstCharactersCount",
     "VisualizeAlgorithmTimeIntervall: 00000000000000000000000000000012345\n", 4, 4, 4, 1.0, 12,
     32, 32, "User Algorithm"},
    {"IntervalBelow1", "VisualizeAlgorithmTimeIntervall: 0\n", 4, 4, 4, 1.0, 1000, 32, 32,
     "User Algorithm"},
    {"IntervalAndLabel", "VisualizeAlgorithmTimeIntervall: 40\nUserDefinedCommandName: Run Solver\n",
     4, 4, 4, 1.0, 40, 32, 32, "Run Solver"},
};

INSTANTIATE_TEST_SUITE_P(Table, ResourceSettings, ::testing::ValuesIn(resourceCases),
                         [](const ::testing::TestParamInfo<ResourceCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace client_test
