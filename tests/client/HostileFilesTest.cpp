// Files a careless or hostile user picks with File > Load: pipes, devices, sockets, counts the
// file cannot back, endless lines and NUL bytes. Each must end, quickly, in the program's own
// message or a rejection, leave the viewer working, and cost memory in proportion to the file.

#include "TreeClientTest.h"

#include <Xm/FileSB.h>
#include <Xm/TextF.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <vector>

#include "tree/Corvane.h"
#include "frontend/LoadCmd.h"
#include "tree/RuxCmd.h"
#include "tests/support/NonRegularFiles.h"
#include "tree/core/tree_format.h"

namespace client_test {
namespace {

using drel_test::Descriptor;
using Loads = TreeClientTest;

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

const std::string treeHeader =
    "#TYPE: COMPLETE TREE\n#TIME: NONE\nany text\n#INFORMATION: STANDARD\n#NODE_NUMBER: NONE\n";

// What a hostile file is expected to end in.
enum class Outcome {
    Refused,     // "File <path> is not a regular file.", nothing else happens
    Ignored,     // a directory: no message, the tree shown stays
    Corrupt,     // loaded, then "ERROR : FILE CORRUPT"
    Tree,        // loaded as a tree of `nodes` nodes
    OtherFile,   // loaded, handed to the user's algorithm command
};

TEST_F(Loads, HostileFilesEndInAMessageOrARejectionWithMemoryToMatch)
{
    start();
    TempDir dir("hostile");
    const std::string fifo = dir.file("fifo");
    const std::string writtenFifo = dir.file("written-fifo");
    ASSERT_TRUE(drel_test::makeFifo(fifo));
    ASSERT_TRUE(drel_test::makeFifo(writtenFifo));
    Descriptor writer(drel_test::openFifoWriter(writtenFifo, treeHeader + "e 1 2\n"));
    ASSERT_GE(writer.get(), 0);
    const std::string socket = dir.file("socket");
    Descriptor listener(drel_test::listenOnSocket(socket));
    ASSERT_GE(listener.get(), 0);

    // 8 MB that declare 8,000,000 nodes: a count below the file's size, so only the room for
    // the edges tells that the file cannot hold them.
    const std::size_t mb = 1 << 20;
    {
        std::ofstream out(dir.file("huge-count"), std::ios::binary);
        out << "#TYPE: COMPLETE TREE\n#TIME: NONE\nx\n#INFORMATION: STANDARD\n"
               "#NODE_NUMBER: AVAILABLE\n8000000\n7999999\n"
            << std::string(8 * mb, ' ') << "e 1 2\n";
    }
    // The most nodes whose edges 8 MB of padding could hold: the worst a file of its size can
    // make the reader set up before the body shows it for what it is.
    long long most = 1;
    for (long long step = 1 << 24; step > 0; step /= 2)
        if (drel::min_edges_length(most + step) <= static_cast<long long>(8 * mb))
            most += step;
    {
        std::ofstream out(dir.file("fitting-count"), std::ios::binary);
        out << "#TYPE: COMPLETE TREE\n#TIME: NONE\nx\n#INFORMATION: STANDARD\n"
               "#NODE_NUMBER: AVAILABLE\n"
            << most << "\n" << most - 1 << "\n" << std::string(8 * mb, ' ');
    }
    const std::string longLine = std::string(10 * mb, 'x');
    std::ofstream(dir.file("long-first-line"), std::ios::binary)
        << "#TYPE: COMPLETE TREE" << longLine << "\n#TIME: NONE\nx\n#INFORMATION: STANDARD\n"
        << "#NODE_NUMBER: NONE\ne 1 2\ne 1 3\n";
    std::ofstream(dir.file("endless-first-line"), std::ios::binary) << longLine;
    const std::string nul(1, '\0');
    std::ofstream(dir.file("nul-in-line-3"), std::ios::binary)
        << "#TYPE: COMPLETE TREE\n#TIME: NONE\nx" << nul << "y\n#INFORMATION: STANDARD\n"
        << "#NODE_NUMBER: NONE\ne 1 2\n";
    std::ofstream(dir.file("nul-in-line-4"), std::ios::binary)
        << "#TYPE: COMPLETE TREE\n#TIME: NONE\nx\n#INFORMATION: STANDARD" << nul << "\n"
        << "#NODE_NUMBER: NONE\ne 1 2\n";
    std::ofstream(dir.file("nul-in-line-1"), std::ios::binary)
        << "#TYPE: COMPLETE" << nul << "TREE\n#TIME: NONE\nx\n#INFORMATION: STANDARD\n"
        << "#NODE_NUMBER: NONE\ne 1 2\n";

    struct HostileCase {
        const char* what;
        std::string path;
        Outcome outcome;
        int nodes;
    };
    const std::vector<HostileCase> cases = {
        {"a named pipe without a writer", fifo, Outcome::Refused, 0},
        {"a named pipe with a writer", writtenFifo, Outcome::Refused, 0},
        {"an endless device", "/dev/zero", Outcome::Refused, 0},
        {"a socket", socket, Outcome::Refused, 0},
        {"a directory", dir.path(), Outcome::Ignored, 0},
        {"a node count the file cannot hold the edges for", dir.file("huge-count"),
         Outcome::Corrupt, 0},
        {"a node count 8 MB of padding could hold the edges for", dir.file("fitting-count"),
         Outcome::Corrupt, 0},
        {"a 10 MB first line before a tree", dir.file("long-first-line"), Outcome::Tree, 3},
        {"a 10 MB first line and nothing else", dir.file("endless-first-line"),
         Outcome::OtherFile, 0},
        {"NUL bytes in the free line 3", dir.file("nul-in-line-3"), Outcome::Tree, 2},
        {"NUL bytes in line 4", dir.file("nul-in-line-4"), Outcome::Corrupt, 0},
        {"NUL bytes in line 1", dir.file("nul-in-line-1"), Outcome::OtherFile, 0},
    };

    const long before = peakKilobytes();
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        load(examplePath("knapsack-node-limit.tree"));
        ASSERT_EQ(client->getTree().get_count(), 17);
        clearPanels();

        // A load that blocked would never come back: the alarm ends the test then.
        alarm(30);
        const auto started = std::chrono::steady_clock::now();
        app.press(app.menuEntry("File", "Load"));
        Widget dialog = client->loadCmd()->dialog();
        ASSERT_NE(dialog, nullptr);
        XmTextFieldSetString(XmFileSelectionBoxGetChild(dialog, XmDIALOG_TEXT),
                             const_cast<char*>(c.path.c_str()));
        app.press(XmFileSelectionBoxGetChild(dialog, XmDIALOG_OK_BUTTON));
        // A big file is read in pieces between the window's events.
        ASSERT_TRUE(finishLoading());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        alarm(0);
        std::printf("%-50s %.3f s\n", c.what, seconds);

        const std::string loaded = "File " + c.path + " has been loaded.\n\n";
        drel::tree& t = client->getTree();
        switch (c.outcome) {
        case Outcome::Refused:
            EXPECT_EQ(messages(), "File " + c.path + " is not a regular file.\n");
            EXPECT_EQ(t.get_count(), 17) << "the tree shown stays";
            break;
        case Outcome::Ignored:
            EXPECT_EQ(messages(), "");
            EXPECT_EQ(t.get_count(), 17);
            break;
        case Outcome::Corrupt:
            EXPECT_EQ(messages(), loaded + "ERROR : FILE CORRUPT\n");
            EXPECT_TRUE(t.is_empty());
            break;
        case Outcome::Tree:
            EXPECT_EQ(messages(), loaded);
            EXPECT_EQ(t.get_count(), c.nodes);
            EXPECT_EQ(client->paintedNodes(), c.nodes);
            break;
        case Outcome::OtherFile:
            EXPECT_EQ(messages(), loaded);
            EXPECT_TRUE(active(client->userAlgorithmCmd()));
            break;
        }
    }
    // The test's own texts and files account for some 30 MB; a count taken at its word made
    // records for 8,000,000 nodes, near a gigabyte.
    const long grownMb = (peakKilobytes() - before) / 1024;
    std::printf("peak memory grew by %ld MB\n", grownMb);
    EXPECT_LT(grownMb, 300);

    // The viewer still works.
    load(examplePath("assignment.tree"));
    EXPECT_EQ(client->getTree().get_count(), 9);
    EXPECT_EQ(client->paintedNodes(), 9);
}

TEST_F(Loads, APipeOrDeviceHandedToTheClientDirectlyIsRefusedToo)
{
    // The loader itself checks as well, for callers other than the Load dialog.
    start();
    load(examplePath("knapsack-node-limit.tree"));
    clearPanels();
    alarm(30);
    FILE* none = nullptr;
    client->loadFile(none, "/dev/zero");
    alarm(0);
    EXPECT_EQ(messages(), "File /dev/zero is not a regular file.\n");
}

}  // namespace
}  // namespace client_test
