// Gzip files read as their content, by every reader of a named file, and compressed data that
// is corrupt, cut short or inflates beyond the limit is refused in bounded time and memory.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GzipFiles.h"
#include "frontend/core/InputFile.h"
#include "tests/support/TempDir.h"
#include "tree/core/edge_list.h"
#include "tree/core/emulation_time.h"
#include "tree/core/file_check.h"
#include "tree/core/tree.h"
#include "tree/core/tree_format.h"
#include "tree/core/tree_reader.h"
#include "tree/core/tree_stream.h"

using drel::InputFile;
using drel_test::gzip;
using drel_test::gzip_bomb;

namespace {

// Binary mode keeps every byte as stored, so the text can be packed again unchanged. A file that
// cannot be opened gives an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Skipping names that start with a dot also drops "." and "..". A directory that cannot be opened
// gives an empty list instead of an error, and the order is whatever readdir delivers.
std::vector<std::string> files_in(const std::string& directory) {
    std::vector<std::string> paths;
    if (DIR* d = opendir(directory.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name[0] != '.' && name != "README.md") paths.push_back(directory + "/" + name);
        }
        closedir(d);
    }
    return paths;
}

// Keeps the line feeds: for "a\nb\nc" and 2, the position goes from 0 to 2 to 4 and the result is
// "a\nb\n". With fewer line feeds than asked for, the position becomes npos and substr returns the
// whole text.
std::string first_lines(const std::string& text, int count) {
    std::size_t at = 0;
    for (int i = 0; i < count && at != std::string::npos; ++i) {
        at = text.find('\n', at);
        if (at != std::string::npos) ++at;
    }
    return text.substr(0, at);
}

// The node counts are asserted before the loop because it looks up plain's node numbers in both
// trees. A failed ASSERT leaves only this helper; the calling test goes on.
void expect_same_tree(const drel::tree& plain, const drel::tree& packed) {
    ASSERT_EQ(plain.is_empty(), packed.is_empty());
    ASSERT_EQ(plain.node_count, packed.node_count);
    ASSERT_EQ(plain.edge_count, packed.edge_count);
    EXPECT_EQ(plain.is_standard_information(), packed.is_standard_information());
    for (int k = 1; k <= plain.node_count; ++k) {
        const drel::tree_node* a = plain.get_node(k);
        const drel::tree_node* b = packed.get_node(k);
        ASSERT_EQ(a->parent, b->parent) << "node " << k;
        ASSERT_EQ(a->firstchild, b->firstchild) << "node " << k;
        ASSERT_EQ(a->rightsib, b->rightsib) << "node " << k;
        ASSERT_EQ(plain.get_node_colour(k), packed.get_node_colour(k)) << "node " << k;
        ASSERT_STREQ(plain.get_node_info(k), packed.get_node_info(k)) << "node " << k;
    }
}

// Every event of a time-stamped file as the replay reads it, one line of text per event; from
// an offset when given (what the replay does when it builds the complete tree mid-run).
std::string replay_events(const char* path, long long from = -1) {
    drel::tree_stream in(path);
    std::ostringstream out;
    if (!in.is_open()) return "unopened";
    if (from < 0) {
        drel::skip_time_stamped_header(in);
    } else if (!in.seek(from)) {
        return "seek failed";
    }
    drel::time_stamp t;
    while (drel::read_time_stamp(in, t)) {
        drel::tree_event e;
        // The result is written out rather than acted on, so an event that cannot be read must
        // fail in the same way in both files.
        const bool read = drel::read_timed_event(in, e);
        // The number after '@' is the offset where the next event starts; the example test takes
        // one of them as a place to seek to.
        out << drel::time_stamp_ms(t) << ' ' << read << ' ' << e.letter << ' ' << e.parent << ' '
            << e.node << ' ' << e.colour << ' ' << e.value << ' ' << e.text << '@' << in.tell()
            << '\n';
    }
    return out.str();
}

}  // namespace

TEST(CompressedFiles, EveryExampleAndSolverFileReadsAsThePlainFile) {
    drel_test::TempDir dir("gzip");
    std::vector<std::string> paths = files_in(std::string(CORVANE_SOURCE_DIR) + "/examples");
    const std::vector<std::string> solver = files_in(CORVANE_SOLVER_OUTPUT);
    paths.insert(paths.end(), solver.begin(), solver.end());
    // Keeps the test from passing on empty directory lists, for which the loop below would compare
    // nothing.
    ASSERT_GE(paths.size(), 20u);
    // Counts the files taken by each branch; the checks at the end require all three readers to
    // have been used.
    int complete = 0, timed = 0, other = 0;
    for (const std::string& plain : paths) {
        SCOPED_TRACE(plain);
        const std::string text = slurp(plain);
        const std::string packed = dir.write(plain.substr(plain.rfind('/') + 1) + ".gz", gzip(text));
        const std::string head = first_lines(text, 2);
        // The first two lines choose the reader: a complete tree with its time set is a run to
        // replay, any other complete tree is read at once, and everything else goes to the edge
        // list reader.
        if (head == "#TYPE: COMPLETE TREE\n#TIME: SET\n") {
            ++timed;
            drel::time_stamp a, b;
            ASSERT_TRUE(drel::read_last_time_stamp(plain.c_str(), a));
            ASSERT_TRUE(drel::read_last_time_stamp(packed.c_str(), b));
            EXPECT_EQ(drel::time_stamp_ms(a), drel::time_stamp_ms(b));
            const std::string events = replay_events(plain.c_str());
            // Without events the comparison would prove nothing, and the search for an '@' below
            // would have nothing to find.
            ASSERT_NE(events, "");
            EXPECT_EQ(events, replay_events(packed.c_str()));
            // Building the complete tree mid-run seeks into the file.
            const long long middle = std::stoll(events.substr(events.rfind('@', events.size() / 2) + 1));
            // The offset is the last one recorded before the half of the event text. It was taken
            // from the plain file, so the packed file can only replay the same events from it if
            // its offsets count inflated bytes.
            EXPECT_EQ(replay_events(plain.c_str(), middle), replay_events(packed.c_str(), middle));
        } else if (head.compare(0, 21, "#TYPE: COMPLETE TREE\n") == 0) {
            ++complete;
            drel::tree a, b;
            drel::read_complete_tree(plain.c_str(), a);
            drel::read_complete_tree(packed.c_str(), b);
            // Two trees that were both refused would compare as equal.
            ASSERT_FALSE(a.is_empty());
            expect_same_tree(a, b);
        } else {
            ++other;
            const drel::edge_list a = drel::read_edge_list(plain.c_str());
            const drel::edge_list b = drel::read_edge_list(packed.c_str());
            // The status is compared, not required to be ok: a file that is no usable edge list
            // has to be turned down alike in both forms.
            EXPECT_EQ(a.status, b.status);
            EXPECT_EQ(a.node_count, b.node_count);
            EXPECT_EQ(a.parent, b.parent);
        }
    }
    EXPECT_GT(complete, 0);
    EXPECT_GT(timed, 0);
    EXPECT_GT(other, 0);
}

TEST(CompressedFiles, SeeksSizesAndMembersOfTheContent) {
    drel_test::TempDir dir("gzip");
    std::string text;
    // Makes 1288890 bytes: 1088890 digits and 200000 line feeds. The half is therefore at 644445,
    // and every offset sought below lies inside the content.
    for (int i = 0; i < 200000; ++i) text += std::to_string(i) + "\n";
    const std::string half = text.substr(0, text.size() / 2);
    // gzip writes a file of several members for "cat a.gz b.gz"; all of them are the content.
    const std::string members = dir.write("members.gz", gzip(half) + gzip(text.substr(half.size()), 1));
    const std::string single = dir.write("single.gz", gzip(text));
    for (const std::string& path : {members, single}) {
        SCOPED_TRACE(path);
        InputFile in;
        ASSERT_TRUE(in.open(path.c_str()));
        EXPECT_TRUE(in.compressed());
        // Asking for the size must leave the read position alone, since the loop below expects the
        // content from its first byte.
        EXPECT_EQ(in.size(), static_cast<long long>(text.size()));
        std::string read;
        char buffer[7777];
        // Neither the content's size nor the members' border is a multiple of 7777, so full reads
        // end on neither of them and the last one is short.
        for (std::size_t n; (n = in.read(buffer, sizeof buffer)) > 0;) read.append(buffer, n);
        EXPECT_EQ(read, text);
        EXPECT_TRUE(in.verify());
        // Backwards, forwards, and across the members' border.
        for (long long at : {123456LL, 17LL, static_cast<long long>(half.size()) - 3, 1000000LL}) {
            // Going from 123456 to 17 is the step backwards. Ten bytes from three before the
            // border take 3 from the first member and 7 from the second.
            ASSERT_TRUE(in.seek(at));
            ASSERT_EQ(in.tell(), at);
            const std::size_t n = in.read(buffer, 10);
            EXPECT_EQ(std::string(buffer, n), text.substr(static_cast<std::size_t>(at), 10));
        }
        EXPECT_EQ(in.failure(), InputFile::Failure::NoFailure);
    }
    // A plain file stays plain whatever its name says; one that starts like gzip but is too
    // short to be one is refused.
    const std::string plain = dir.write("plain.tree.gz", text);
    InputFile in;
    ASSERT_TRUE(in.open(plain.c_str()));
    EXPECT_FALSE(in.compressed());
    EXPECT_EQ(in.size(), static_cast<long long>(text.size()));
    const std::string magic_only = dir.write("magic.gz", "\x1f\x8b");
    // The same object is opened again, so nothing of the plain file before may remain in its
    // answers.
    ASSERT_TRUE(in.open(magic_only.c_str()));
    // The two magic bytes are enough to count as compressed, and opening succeeds; the missing
    // rest only shows when the content is verified.
    EXPECT_TRUE(in.compressed());
    EXPECT_FALSE(in.verify());
    EXPECT_EQ(in.failure(), InputFile::Failure::Truncated);
}

TEST(CompressedFiles, BrokenDataIsRefusedByEveryReader) {
    drel_test::TempDir dir("gzip");
    const std::string tree_text = slurp(std::string(CORVANE_SOURCE_DIR) + "/examples/assignment.tree");
    const std::string timed_text = slurp(std::string(CORVANE_SOURCE_DIR) + "/examples/knapsack-timed.tree");
    const std::string edges_text = slurp(std::string(CORVANE_SOURCE_DIR) + "/examples/edge-list.txt");
    const std::string tree_gz = gzip(tree_text);
    std::string flipped = tree_gz;
    // XOR with a value other than zero is certain to change the byte, here one in the middle of
    // the packed data.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x55);
    std::string bad_check = tree_gz;
    // A gzip member ends in a four-byte CRC-32 and a four-byte length. The sixth byte from the end
    // belongs to the CRC, so the data still inflates and only the check fails.
    bad_check[bad_check.size() - 6] = static_cast<char>(bad_check[bad_check.size() - 6] ^ 1);

    struct broken_case {
        const char* what;
        std::string data;
        InputFile::Failure failure;
    };
    // Taking off 4 bytes removes the length field at the very end, and 10 bytes are the fixed part
    // of a gzip header.
    const std::vector<broken_case> cases = {
        {"cut in the middle", tree_gz.substr(0, tree_gz.size() / 2), InputFile::Failure::Truncated},
        {"cut before the check value", tree_gz.substr(0, tree_gz.size() - 4), InputFile::Failure::Truncated},
        {"a corrupt byte", flipped, InputFile::Failure::Corrupt},
        {"a wrong check value", bad_check, InputFile::Failure::Corrupt},
        {"a header only", tree_gz.substr(0, 10), InputFile::Failure::Truncated},
    };
    for (const broken_case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.write("broken.gz", c.data);
        InputFile in;
        // Opening succeeds for each of these files; the failure is known only after verify has
        // gone through the data.
        ASSERT_TRUE(in.open(path.c_str()));
        EXPECT_FALSE(in.verify());
        EXPECT_EQ(in.failure(), c.failure);
        EXPECT_STRNE(in.failureText(), "");
        drel::tree t;
        drel::read_complete_tree(path.c_str(), t);
        EXPECT_TRUE(t.is_empty());
    }
    // A file cut where a whole line ends would still make a tree of its own; it is rejected.
    const std::string cut_tree = gzip(tree_text);
    // Without the last 8 bytes, the CRC and the length, the packed data itself is complete. A
    // reader that ignored the missing end would see the whole text.
    const std::string cut_path = dir.write("cut.tree.gz", cut_tree.substr(0, cut_tree.size() - 8));
    drel::tree t;
    drel::read_complete_tree(cut_path.c_str(), t);
    EXPECT_TRUE(t.is_empty());
    const std::string timed_gz = gzip(timed_text);
    const std::string timed_path = dir.write("timed.gz", timed_gz.substr(0, timed_gz.size() - 8));
    drel::time_stamp stamp;
    EXPECT_FALSE(drel::read_last_time_stamp(timed_path.c_str(), stamp));
    const std::string edges_gz = gzip(edges_text);
    const std::string edges_path = dir.write("edges.gz", edges_gz.substr(0, edges_gz.size() - 8));
    // The file could be opened, so the status differs from cannot_open.
    EXPECT_EQ(drel::read_edge_list(edges_path.c_str()).status, drel::edge_list::unreadable);
}

TEST(CompressedFiles, AGzipBombIsRefusedAtTheLimitInBoundedMemory) {
    drel_test::TempDir dir("gzip");
    // 10 GB of zeros behind a tree file's header, in about ten megabytes.
    const std::string header = gzip(
        "#TYPE: COMPLETE TREE\n#TIME: NONE\nx\n#INFORMATION: STANDARD\n#NODE_NUMBER: AVAILABLE\n"
        "3 2\n");
    // The argument counts mebibytes, as the shift by 20 for the limit below shows: 10 * 1024 of
    // them make 10 GiB.
    const std::string bomb = gzip_bomb(10 * 1024);
    // Members joined end to end read as one content, so the tree reader meets a valid header
    // before the zeros.
    const std::string path = dir.write("bomb.tree.gz", header + bomb);
    // ru_maxrss is the highest value so far and never falls, so it has to be taken before the
    // first read; the difference is the growth of the peak.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    {
        InputFile in;
        ASSERT_TRUE(in.open(path.c_str()));
        EXPECT_FALSE(in.verify());
        EXPECT_EQ(in.failure(), InputFile::Failure::TooLarge);
        // A content beyond the limit has no size to report, which -1 stands for.
        EXPECT_EQ(in.size(), -1);
        drel::tree t;
        drel::read_complete_tree(path.c_str(), t);
        EXPECT_TRUE(t.is_empty());
    }
    // Nothing grows with the content: the peak stays far below even the limit.
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64L * 1024);  // kilobytes
    // Content of exactly the limit is still read.
    const std::string at_limit = dir.write("limit.gz", gzip_bomb(InputFile::maxContentSize >> 20));
    InputFile in;
    ASSERT_TRUE(in.open(at_limit.c_str()));
    // The limit is inclusive: only content longer than this is too large.
    EXPECT_EQ(in.size(), InputFile::maxContentSize);
}

// A loader checks a big compressed file in pieces: each piece reads about what it was given,
// and the outcome is that of the check at once, the total time of a run included.
TEST(CompressedFiles, ACheckInPiecesEndsAsTheCheckAtOnce) {
    drel_test::TempDir dir("gzip");
    std::string tree_text =
        "#TYPE: COMPLETE TREE\n#TIME: NONE\nx\n#INFORMATION: STANDARD\n#NODE_NUMBER: NONE\n";
    // Node k hangs below k / 2, so 2 and 3 go below 1, and 5 below 2. Each parent is smaller than
    // its child and is therefore in the tree before it.
    for (int k = 2; k <= 20000; ++k) tree_text += "e " + std::to_string(k / 2) + " " + std::to_string(k) + "\n";
    const std::string timed_text = slurp(std::string(CORVANE_SOURCE_DIR) + "/examples/knapsack-timed.tree");
    const std::string tree_gz = gzip(tree_text);
    std::string flipped = tree_gz;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x55);
    // The blank lines added to the first run make the search for its last time stamp pass over
    // them. The plain cases show that the check in pieces also serves files that are not packed.
    const struct {
        const char* what;
        std::string data;
        bool timed;
    } cases[] = {
        {"a tree", tree_gz, false},
        {"a run", gzip(timed_text + "\n  \n"), true},
        {"a plain run", timed_text, true},
        {"a plain tree", tree_text, false},
        {"cut short", tree_gz.substr(0, tree_gz.size() - 8), false},
        {"a run cut short", gzip(timed_text).substr(0, 300), true},
        {"corrupt", flipped, false},
        {"a bomb", gzip("#TYPE: COMPLETE TREE\n#TIME: SET\n") + gzip_bomb(1100), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.write("file.gz", c.data);
        InputFile whole;
        ASSERT_TRUE(whole.open(path.c_str()));
        // The verdict and failure text of this check at once are what the pieces are measured
        // against.
        const bool sound = whole.verify();
        drel::time_stamp at_once;
        // Stays false for a file not checked as a run, so total_time must then report that it has
        // none.
        const bool stamped = c.timed && drel::read_last_time_stamp(path.c_str(), at_once);

        const long long piece = 1 << 16;
        drel::file_check check(path.c_str(), c.timed);
        // Starts at 1 because the loop does not count the last step, the one that returns true.
        long long pieces = 1;
        while (!check.step(piece)) ++pieces;
        EXPECT_EQ(check.failed(), !sound);
        EXPECT_STREQ(check.failure_text(), whole.failureText());
        drel::time_stamp total;
        EXPECT_EQ(check.total_time(total), stamped);
        if (stamped) {
            EXPECT_EQ(drel::time_stamp_ms(total), drel::time_stamp_ms(at_once));
        }
        if (!c.timed && sound) {
            EXPECT_EQ(check.content_size(), whole.size());
        }
        // No piece reads much more than it was given.
        if (whole.compressed() && sound) {
            // The tree's content is 246749 bytes, so with pieces of 65536 at least 3 steps are
            // needed; a step that read everything at once would fail here.
            EXPECT_GE(pieces, whole.size() / piece);
        }
        if (std::string(c.what) == "a bomb") {
            // The bomb is followed up to the limit, and that work too has to be spread over the
            // steps.
            EXPECT_GE(pieces, InputFile::maxContentSize / piece);
        }
    }
}
