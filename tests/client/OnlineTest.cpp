// Online mode in-process: streams written through a real pipe into standard input, read by the
// tree client's start-up as a piped solver's output is.

#include "TreeClientTest.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tree/Corvane.h"
#include "frontend/DisplayArea.h"
#include "frontend/DrawArea.h"
#include "tree/RunEngine.h"
#include "tree/StandardInputCmd.h"
#include "tree/StdinContinueCmd.h"
#include "tree/StdinInterruptCmd.h"
#include "tree/TreeScalerCmd.h"

#include <X11/Intrinsic.h>
#include <unistd.h>

namespace client_test {
namespace {

// Feeds event streams to the tree client through standard input and checks the tree, picture,
// message panel and commands they leave behind. A table of short streams goes through one
// parameterised test, and a generated tree of 1500 nodes is compared pixel by pixel with the
// picture of its complete file. Where a test must act between the client's creation and the
// reading, it calls start() without a stream, puts a HeldPipe on standard input and then calls
// applicationStarted(). Both ways return once the input is used up, so the checks follow directly.
const std::string header =
    "$#TYPE: COMPLETE TREE\n$#TIME: SET\n$-\n$#INFORMATION: STANDARD\n$#NODE_NUMBER: NONE\n";
// The fields of N are parent, node and colour: node 1 is the root (parent 0) in colour 3, node 2
// its child in colour 4.
const std::string twoNodes = header + "$N 0 1 3\n$N 1 2 4\n";
const std::string corrupt = "ERROR: StandardInput corrupt.\n";
const std::string endedEarly =
    "Standard input ended without \"$#END_OF_OUTPUT\"; the tree stays as it is.\n";

std::string times(const std::string& text, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

struct StreamCase {
    const char* name;
    std::string input;
    // Compared as one string, so a message that is missing, repeated or out of order fails the
    // case.
    std::string messages;  // the whole message panel afterwards
    int nodes;             // in the tree
    int painted;           // in the picture
    // Nodes not listed here go unchecked.
    std::vector<std::pair<int, int>> colours;  // node, colour
    std::string info2;     // information text of node 2 (when there is a node 2)
    // An empty string means that the panel is not looked at, not that it must be empty.
    std::string status;    // the status panel
};

// Expected values that need working out: bounds 17.5 and 12.5 give a gap of 5 / 12.5 = 40 %. A
// line is cut at 1023 characters, so "$I 2 " (5 characters) leaves 1018 of the y's, and the blank
// before the text stays part of it. A D event whose last field is 0 adds its node without painting
// it, hence 3 nodes and 2 painted. An end line with a trailing blank does not end the stream: the
// N after it still adds node 3, and the early-end message follows.
const StreamCase streamCases[] = {
    {"TwoNodes", twoNodes + "$#END_OF_OUTPUT\n", "", 2, 2, {{1, 3}, {2, 4}}, "", ""},
    {"FreeTextBeforeHeaderIsShownAsItIs",
     "solver 1.0: 100% sure %s %n\n\nparameters\n" + twoNodes + "$#END_OF_OUTPUT\n",
     "solver 1.0: 100% sure %s %n\n\nparameters\n", 2, 2, {{1, 3}, {2, 4}}, "", ""},
    {"WrongHeaderTextIsCorruptOnce",
     "$#TYPE: COMPLETE TREE\n$#TIME: SET\n$-\n$#INFORMATION: STANDARD\n"
     "$#NODE_NUMBER: AVAILABLE\n$N 0 1 3\n$#END_OF_OUTPUT\n",
     corrupt, 0, 0, {}, "", ""},
    {"HeaderLineWithoutDollarIsCorruptFiveTimes",
     "$#TYPE: COMPLETE TREE\n#TIME: SET\n$-\n$#INFORMATION: STANDARD\n$#NODE_NUMBER: NONE\n"
     "$N 0 1 3\n$#END_OF_OUTPUT\n",
     times(corrupt, 5), 0, 0, {}, "", ""},
    {"InputEndingBeforeTheHeaderIsCorruptSixTimes", "a log line\n",
     "a log line\n" + times(corrupt, 6), 0, 0, {}, "", ""},
    {"HeaderWithCarriageReturnsIsCorrupt",
     "$#TYPE: COMPLETE TREE\r\n$#TIME: SET\r\n$-\r\n$#INFORMATION: STANDARD\r\n"
     "$#NODE_NUMBER: NONE\r\n$N 0 1 3\r\n",
     corrupt, 0, 0, {}, "", ""},
    {"InformationKeepsItsLeadingBlank",
     twoNodes + "$I 2 hello\n$A 2 world\n$#END_OF_OUTPUT\n", "", 2, 2, {}, " hello world", ""},
    {"RedrawZeroIsNotDrawnUntilAskedFor",
     twoNodes + "$D 1 3 5 0\n$#END_OF_OUTPUT\n", "", 3, 2, {{3, 5}}, "", ""},
    {"RedrawOneShowsEarlierNodesToo",
     twoNodes + "$D 1 3 5 0\n$D 1 4 5 1\n$#END_OF_OUTPUT\n", "", 4, 4, {{3, 5}, {4, 5}}, "", ""},
    {"PaintAndBlankLetterAndUnreadableFields",
     twoNodes + "$P 2 7\n$ N 1 3 3\n$N 1 3\n$P 2\n$U\n$Q 1 2 3\n$\n$#END_OF_OUTPUT\n", "", 2, 2,
     {{2, 7}}, "", ""},
    {"FreeTextBetweenEventsKeepsPercent",
     twoNodes + "  12.0s |  2 | 50.00% %d\n$N 1 3 4\n$#END_OF_OUTPUT\n",
     "  12.0s |  2 | 50.00% %d\n", 3, 3, {}, "", ""},
    {"BoundsGoToTheStatusPanel", twoNodes + "$U 17.5\n$L 1.25e1\n$#END_OF_OUTPUT\n", "", 2, 2,
     {}, "", "Upper Bound: 17.500000\nLower Bound: 12.500000\nGap: 40.0000 %\n"},
    {"EndLineWithATrailingBlankIsNoEndLine",
     twoNodes + "$#END_OF_OUTPUT \n$N 1 3 4\n", endedEarly, 3, 3, {}, "", ""},
    {"EndLineWithoutLineFeed", twoNodes + "$#END_OF_OUTPUT", "", 2, 2, {}, "", ""},
    {"InputEndingWithoutEndLineSaysSoOnce", twoNodes + "$N 1 3", endedEarly, 2, 2, {}, "", ""},
    {"OverlongLinesAreCutAndTheRestSkipped",
     twoNodes + std::string(1500, 'x') + "\n$I 2 " + std::string(2000, 'y') +
         "\n$#END_OF_OUTPUT\n",
     std::string(1023, 'x') + "\n", 2, 2, {}, " " + std::string(1018, 'y'), ""},
    {"TextAfterTheEndLineIsNotRead",
     twoNodes + "$#END_OF_OUTPUT\nSolving Time : 1.00\n$N 1 3 3\n", "", 2, 2, {}, "", ""},
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of StreamCase; failures then print the case's name instead of its raw bytes.
void PrintTo(const StreamCase& c, std::ostream* out)
{
    *out << c.name;
}

class OnlineStream : public TreeClientTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(OnlineStream, AppliesTheStreamAtStartUp)
{
    const StreamCase& c = GetParam();
    start(Stdin::Pipe, c.input);
    drel::tree& t = client->getTree();
    EXPECT_EQ(messages(), c.messages);
    EXPECT_EQ(t.get_count(), c.nodes);
    EXPECT_EQ(t.is_empty(), c.nodes == 0);
    EXPECT_EQ(client->paintedNodes(), c.painted);
    for (auto [node, colour] : c.colours) {
        EXPECT_EQ(t.get_node_colour(node), colour) << "node " << node;
    }
    // The cases with a corrupt header leave an empty tree, where there is no node 2 to ask about.
    if (c.nodes >= 2) {
        EXPECT_EQ(t.get_node_info(2), c.info2);
    }
    if (!c.status.empty()) {
        EXPECT_EQ(status(), c.status);
    }
    // The reader is over: "Interrupt2" and "Continue2" are off, the program runs normally.
    EXPECT_FALSE(active(client->stdinInterruptCmd()));
    EXPECT_FALSE(active(client->stdinContinueCmd()));
    EXPECT_FALSE(client->stdinCmd()->isRunning());
}

// The case name becomes part of the test name, so it must be unique in the table and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, OnlineStream, ::testing::ValuesIn(streamCases),
                         [](const ::testing::TestParamInfo<StreamCase>& info) {
                             return std::string(info.param.name);
                         });

using OnlineTest = TreeClientTest;

// Writes the generated stream and the complete tree file of the same tree into `dir`.
std::pair<std::string, std::string> generate(const TempDir& dir, int nodes)
{
    const std::string script = std::string(CORVANE_SOURCE_DIR) + "/scripts/gen-trees";
    const std::string n = std::to_string(nodes);
    // Two runs with the same node count: "--online" for the stream, no option for the complete
    // tree file.
    for (const char* form : {"--online", ""}) {
        const std::string command =
            script + " " + form + " --nodes " + n + " --dir " + dir.path() + " > /dev/null";
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }
    return {dir.file("bnb-" + n + ".online"), dir.file("bnb-" + n + ".tree")};
}

std::string contents(const std::string& path)
{
    // A file that cannot be opened gives an empty string; the caller's check of the size catches
    // that.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(OnlineTest, FinalPictureOfAGeneratedStreamIsThatOfItsCompleteTreeFile)
{
    TempDir dir("online");
    auto [stream, complete] = generate(dir, 1500);
    const std::string text = contents(stream);
    ASSERT_GT(text.size(), 100000u);  // more than a pipe holds: read while it is written
    start(Stdin::Pipe, text);
    ASSERT_EQ(client->getTree().get_count(), 1500);
    EXPECT_EQ(client->paintedNodes(), 1500);
    // The solver's log is on the message panel, its solution report (after the end line) is not.
    const std::string shown = messages();
    EXPECT_NE(shown.find("Branch-and-bound test solver"), std::string::npos);
    // A log line with percent signs must arrive as written, not be taken as a format.
    EXPECT_NE(shown.find("= %d%%\n"), std::string::npos);
    EXPECT_NE(shown.find("|  1500 |"), std::string::npos);
    EXPECT_EQ(shown.find("Solving Time"), std::string::npos);
    // Event lines start with "$", so a single one on the panel would mean that an event was shown
    // as free text.
    EXPECT_EQ(shown.find("$"), std::string::npos);
    // Taken before load() below replaces the streamed tree.
    const drel_test::Pixels online = canvas();

    load(complete);
    ASSERT_EQ(client->getTree().get_count(), 1500);
    const drel_test::Pixels loaded = canvas();
    ASSERT_FALSE(online.empty());
    EXPECT_EQ(online.width, loaded.width);
    EXPECT_EQ(online.height, loaded.height);
    // EXPECT_TRUE on the comparison keeps a mismatch from printing the whole pixel data.
    EXPECT_TRUE(online.rgb == loaded.rgb);
    // Not an empty picture that would equal any other.
    EXPECT_GT(online.count(colour("blue")), 100);
}

// Standard input becomes a pipe whose write end the test holds; the old input comes back at the
// end.
class HeldPipe {
public:
    // The duplicate has to be made before dup2 below replaces standard input, or there would be
    // nothing to restore.
    HeldPipe() : saved(dup(STDIN_FILENO))
    {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        dup2(fds[0], STDIN_FILENO);
        // Standard input now refers to the read end itself; the extra descriptor is not needed.
        close(fds[0]);
        writer = fds[1];
    }
    ~HeldPipe()
    {
        closeWriter();
        // This also closes the pipe's read end, which standard input held until now.
        dup2(saved, STDIN_FILENO);
        close(saved);
    }
    // Blocks once the pipe is full. Text written before anything reads must therefore fit into the
    // pipe's buffer.
    void write(const std::string& text)
    {
        EXPECT_EQ(::write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // The reader sees the end of input once the write end is closed. May be called twice: writer
    // is -1 afterwards, so the destructor does not close a descriptor number that may have been
    // reused.
    void closeWriter()
    {
        if (writer >= 0)
            close(writer);
        writer = -1;
    }

    int saved;
    int writer = -1;
};

// The run engine tells its observers every event it applies, in order, with the run's time.
TEST_F(OnlineTest, ObserversSeeTheRunsEvents)
{
    // Turns each callback into one line, "kind node", followed by the text or the bound if the
    // event has one, so that the whole run compares as a list of strings.
    struct Log : drel::run_observer {
        std::vector<std::string> seen;
        void run_started(drel::run_kind k) override
        {
            seen.push_back(k == drel::run_kind::online ? "start online" : "start other");
        }
        void applied(const drel::run_event& e) override
        {
            EXPECT_GE(e.time_ms, 0.0);
            std::string line = std::to_string(e.kind) + " " + std::to_string(e.node);
            // The text is null for events that carry none.
            if (e.text)
                line += std::string(" ") + e.text;
            // The cast drops the decimals: 17.0 is logged as "17".
            if (e.kind == drel::run_event::upper_bound || e.kind == drel::run_event::lower_bound)
                line += " " + std::to_string(static_cast<int>(e.value));
            seen.push_back(line);
        }
        void run_ended(drel::run_kind) override { seen.push_back("end"); }
    } log;
    start();
    // Added before applicationStarted(), which starts the run; later it would miss "start online".
    client->runEngine().observers().add(&log);
    {
        HeldPipe input;
        // The few bytes fit into the pipe, so writing them all before the reader starts does not
        // block.
        input.write(twoNodes + "log\n$P 2 6\n$I 1 hi\n$A 1 !\n$U 17\n$L 3\n$#END_OF_OUTPUT\n");
        input.closeWriter();
        client->applicationStarted();
    }
    // The log is a local variable and must be off the list before it goes out of scope.
    client->runEngine().observers().remove(&log);
    using drel::run_event;
    auto line = [](run_event::kind_t k, int node, const char* rest = "") {
        return std::to_string(k) + " " + std::to_string(node) + rest;
    };
    // The free text "log" gives no event. The texts have two blanks, one from the log's separator
    // and one that the event keeps from its line. Bounds belong to no node and report 0.
    EXPECT_EQ(log.seen, (std::vector<std::string>{
                            "start online", line(run_event::add_node, 1),
                            line(run_event::add_node, 2), line(run_event::recolour, 2),
                            line(run_event::set_text, 1, "  hi"), line(run_event::add_text, 1, "  !"),
                            line(run_event::upper_bound, 0, " 17"),
                            line(run_event::lower_bound, 0, " 3"), "end"}));
}

// Free text reaches the message panel in batches, which keeps the last MessagePanelLines lines:
// a flood of log between two nodes leaves the end of the log, in order, and both nodes.
TEST_F(OnlineTest, ALogFloodLeavesTheLastLinesOnThePanel)
{
    ResourceDir resources((testResourceText() + "MessagePanelLines: 100\n").c_str());
    std::string log;
    for (int i = 1; i <= 30000; ++i)
        log += "log line " + std::to_string(i) + "\n";
    start(resources, Stdin::Pipe, header + "$N 0 1 4\n" + log + "$N 1 2 5\n$#END_OF_OUTPUT\n");
    std::string expected;
    // With a limit of 100 lines, 29901 to 30000 are the ones that remain.
    for (int i = 29901; i <= 30000; ++i)
        expected += "log line " + std::to_string(i) + "\n";
    EXPECT_EQ(messages(), expected);
    EXPECT_EQ(client->getTree().get_count(), 2);
    EXPECT_EQ(client->paintedNodes(), 2);
    // Shows that the limit came from the resource text above.
    EXPECT_EQ(drel::theDisplayArea->maxMessageLines(), 100u);
}

// A solver may think for minutes before its first byte: the online run, with "Scaler..." and
// "Interrupt2", starts with the program, and an input that ends without a byte takes them back.
// `input` is written once the commands were looked at; then the input ends.
void commandsBeforeTheFirstByte(OnlineTest& test, const std::string& input, bool online)
{
    drel::Corvane* client = test.client;
    ASSERT_FALSE(OnlineTest::active(client->stdinInterruptCmd()));
    ASSERT_FALSE(OnlineTest::active(client->scalerCmd()));
    HeldPipe pipe;
    // Xt takes a plain function pointer, so the callback's lambda cannot capture; what it needs
    // and what it finds travel through this struct.
    struct Seen {
        drel::Corvane* client;
        HeldPipe* pipe;
        const std::string* input;
        bool interrupt = false, scaler = false, looked = false;
    } seen{client, &pipe, &input};
    // The timer fires from the event loop while applicationStarted() waits for input, so it also
    // shows that the program handles events before the first byte.
    XtAppAddTimeOut(
        test.app.appContext(), 200,
        [](XtPointer data, XtIntervalId*) {
            auto* s = static_cast<Seen*>(data);
            s->looked = true;
            s->interrupt = OnlineTest::active(s->client->stdinInterruptCmd());
            s->scaler = OnlineTest::active(s->client->scalerCmd());
            if (!s->input->empty())
                s->pipe->write(*s->input);
            // Without this the reader would go on waiting and applicationStarted() would not
            // return.
            s->pipe->closeWriter();
        },
        &seen);
    client->applicationStarted();
    // If the callback had not run, the two flags below would be false for the wrong reason.
    ASSERT_TRUE(seen.looked);
    EXPECT_TRUE(seen.interrupt);
    EXPECT_TRUE(seen.scaler);
    EXPECT_FALSE(OnlineTest::active(client->stdinInterruptCmd()));
    EXPECT_FALSE(OnlineTest::active(client->stdinContinueCmd()));
    // "Scaler..." stays on when the stream left a tree and goes off again when nothing came.
    EXPECT_EQ(OnlineTest::active(client->scalerCmd()), online);
    EXPECT_EQ(client->getTree().get_count(), online ? 2 : 0);
    EXPECT_EQ(client->runEngine().current(), nullptr);
}

TEST_F(OnlineTest, InterruptAndScalerAnswerBeforeTheFirstByte)
{
    start();
    commandsBeforeTheFirstByte(*this, twoNodes + "$#END_OF_OUTPUT\n", true);
}

TEST_F(OnlineTest, AnEmptyInputTakesInterruptAndScalerBack)
{
    start();
    // The empty string skips the write, so the callback just closes the pipe and the reader meets
    // the end of input at once.
    commandsBeforeTheFirstByte(*this, "", false);
}

}  // namespace
}  // namespace client_test
