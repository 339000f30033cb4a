// Only regular files are read: what every reader of a named file does with pipes, devices,
// sockets and directories. A reader that blocked would hang the test; the alarm ends it then.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frontend/core/RegularFile.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/TempDir.h"
#include "tree/core/edge_list.h"
#include "tree/core/tree.h"
#include "tree/core/tree_reader.h"
#include "tree/core/tree_stream.h"
#include "tree_test_support.h"

using drel::PathKind;
using drel_test::Descriptor;

namespace {

// The stream test compares the first seven characters, and the lone edge 1 2 makes the tree
// non-empty, which tells a file that was read from one that was refused.
const std::string tree_text =
    "#TYPE: COMPLETE TREE\n#TIME: NONE\nx\n#INFORMATION: EXCEPTION\n#NODE_NUMBER: NONE\n1 2\n";

// Stops the process if a case does not come back: a blocked open or an endless read.
struct watchdog {
    // SIGALRM is not handled here, so its default action ends the process after 20 seconds. The
    // guard is made anew in each loop pass, which gives each case its own 20 seconds; leaving the
    // pass cancels the alarm.
    watchdog() { alarm(20); }
    ~watchdog() { alarm(0); }
};

}  // namespace

TEST(RegularFile, OnlyRegularFilesAreOpenedAndNothingBlocks) {
    drel_test::TempDir dir("regular");
    const std::string regular = dir.write("tree", tree_text);
    const std::string fifo = dir.file("fifo");
    const std::string written_fifo = dir.file("written-fifo");
    ASSERT_TRUE(drel_test::makeFifo(fifo));
    ASSERT_TRUE(drel_test::makeFifo(written_fifo));
    // Declared outside the loop, so the pipe keeps its writer in every pass. Opening this pipe for
    // reading would not block, so it shows that the kind of file decides, not the waiting.
    Descriptor writer(drel_test::openFifoWriter(written_fifo, tree_text));
    ASSERT_GE(writer.get(), 0);
    const std::string socket = dir.file("socket");
    Descriptor listener(drel_test::listenOnSocket(socket));
    ASSERT_GE(listener.get(), 0);
    const std::string link_to_fifo = dir.file("link-to-fifo");
    const std::string link_to_tree = dir.file("link-to-tree");
    // Opening follows links, so the kind expected for a link is that of its target.
    ASSERT_EQ(symlink(fifo.c_str(), link_to_fifo.c_str()), 0);
    ASSERT_EQ(symlink(regular.c_str(), link_to_tree.c_str()), 0);

    struct path_case {
        const char* what;
        std::string path;
        PathKind kind;
    };
    const std::vector<path_case> cases = {
        {"a regular file", regular, PathKind::Regular},
        {"a link to a regular file", link_to_tree, PathKind::Regular},
        {"a directory", dir.path(), PathKind::Directory},
        {"a path that does not exist", dir.file("missing"), PathKind::Unopened},
        {"a named pipe without a writer", fifo, PathKind::Other},
        {"a named pipe with a writer", written_fifo, PathKind::Other},
        {"a link to a named pipe", link_to_fifo, PathKind::Other},
        {"an endless device", "/dev/zero", PathKind::Other},
        {"an empty device", "/dev/null", PathKind::Other},
        {"a socket", socket, PathKind::Other},
    };
    for (const path_case& c : cases) {
        SCOPED_TRACE(c.what);
        watchdog guard;
        // Expected for PathKind::Other alone: a directory or a missing path is turned down without
        // a message.
        const std::string refusal = "File " + c.path + " is not a regular file.\n";
        {
            // This capture has its own block so that it ends before the next one starts, and the
            // refusal of the direct open is not counted with those of the readers below.
            tree_test::message_capture capture;
            PathKind kind = PathKind::Unopened;
            std::FILE* file = drel::openRegularFile(c.path.c_str(), &kind);
            EXPECT_EQ(kind, c.kind);
            EXPECT_EQ(file != nullptr, c.kind == PathKind::Regular);
            if (file) {
                // Seven bytes go into eight zeroed ones, so the last stays 0 and ends the string
                // for the comparison.
                char head[8] = {};
                EXPECT_EQ(std::fread(head, 1, 7, file), 7u) << "the stream reads as usual";
                EXPECT_STREQ(head, "#TYPE: ");
                std::fclose(file);
            }
            EXPECT_EQ(capture.messages(), c.kind == PathKind::Other ? refusal : "");
        }
        // Every reader of a named file goes through the same check.
        tree_test::message_capture capture;
        drel::tree t;
        drel::read_complete_tree(c.path.c_str(), t);
        EXPECT_EQ(t.is_empty(), c.kind != PathKind::Regular);
        const bool opened = drel::tree_stream(c.path.c_str()).is_open();
        EXPECT_EQ(opened, c.kind == PathKind::Regular);
        const drel::edge_list list = drel::read_edge_list(c.path.c_str());
        // The status is not checked for the regular file, whose text is a tree rather than an edge
        // list.
        if (c.kind != PathKind::Regular) {
            EXPECT_EQ(list.status, drel::edge_list::cannot_open);
        }
        // One refusal each from read_complete_tree, tree_stream and read_edge_list.
        EXPECT_EQ(capture.messages(),
                  c.kind == PathKind::Other ? refusal + refusal + refusal : "");
    }
    EXPECT_EQ(drel::openRegularFile(nullptr), nullptr);
}

// Save and Print name a file to write: a named pipe that nobody reads must fail the open instead
// of holding the program in it, while files and devices stay writable.
TEST(RegularFile, OpeningForWritingNeverWaitsForAReader) {
    drel_test::TempDir dir("writing");
    const std::string regular = dir.write("old", "old contents that must go\n");
    const std::string fifo = dir.file("fifo");
    ASSERT_TRUE(drel_test::makeFifo(fifo));
    const std::string read_fifo = dir.file("read-fifo");
    ASSERT_TRUE(drel_test::makeFifo(read_fifo));
    // Without O_NONBLOCK this open would itself wait for a writer. With it, a read-only open of a
    // pipe returns at once, and the reader is then in place when the write case opens the same
    // pipe.
    Descriptor reader(::open(read_fifo.c_str(), O_RDONLY | O_NONBLOCK));
    ASSERT_GE(reader.get(), 0);

    struct write_case {
        const char* what;
        std::string path;
        bool opens;
    };
    const std::vector<write_case> cases = {
        {"a regular file, emptied", regular, true},
        {"a new file", dir.file("new"), true},
        {"a named pipe without a reader", fifo, false},
        {"a named pipe with a reader", read_fifo, true},
        {"a device", "/dev/null", true},
        {"a path in a missing folder", dir.file("missing/new"), false},
    };
    for (const write_case& c : cases) {
        SCOPED_TRACE(c.what);
        watchdog guard;
        std::FILE* file = drel::openForWriting(c.path.c_str());
        EXPECT_EQ(file != nullptr, c.opens);
        if (file) {
            // fputs may leave the text in the stream's buffer, so a failed write can show up first
            // in fclose; both results are checked.
            EXPECT_GT(std::fputs("x\n", file), 0);
            EXPECT_EQ(std::fclose(file), 0);
        }
    }
    // The old text had 26 characters and up to 63 are asked for, so a file that was opened without
    // being emptied would return more than the 2 bytes just written.
    std::FILE* back = std::fopen(regular.c_str(), "r");
    ASSERT_NE(back, nullptr);
    char text[64] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text - 1, back), 2u);
    std::fclose(back);
    EXPECT_STREQ(text, "x\n");
    EXPECT_EQ(drel::openForWriting(nullptr), nullptr);
}
