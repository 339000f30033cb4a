// "corvane [-preset NAME] -progress OUT FILE" run as a script runs it: without a display, exit
// status 0 and the file written, or 1 and one line on standard error. Then what every batch run
// (-progress and -export) does with its FILE and its OUT: compressed files read as the plain
// ones, an OUT that is FILE refused, a write that fails reported.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/GzipFiles.h"
#include "tests/support/TempDir.h"

namespace {

struct run_result {
    int status = -1;
    std::string out, err;
};

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string first_lines(const std::string& text, int n) {
    std::size_t end = 0;
    for (int i = 0; i < n && end != std::string::npos; ++i) {
        end = text.find('\n', end);
        if (end != std::string::npos) ++end;
    }
    return text.substr(0, end);
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

run_result run(const drel_test::TempDir& dir, const std::string& args) {
    const std::string out = dir.path() + "/stdout", err = dir.path() + "/stderr";
    // No display at all: a batch run that opened one would fail here.
    const std::string command = "env -u DISPLAY -u XAUTHORITY " + quoted(CORVANE_BINARY) + " " +
                                args + " >" + quoted(out) + " 2>" + quoted(err) + " </dev/null";
    const int raw = std::system(command.c_str());
    run_result r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

const std::string solver = CORVANE_SOLVER_OUTPUT;

TEST(ProgressBatch, WritesCsvAndChartsWithoutADisplay) {
    drel_test::TempDir dir;
    const std::string file = solver + "/p1250-2.default_release.tree";
    run_result r = run(dir, "-preset scip -progress " + quoted(dir.path() + "/p.csv") + " " + quoted(file));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string csv = slurp(dir.path() + "/p.csv");
    // The preset's OpenColors and NodeBoundLabel fill the open nodes and the best open bound.
    EXPECT_EQ(first_lines(csv, 5),
              "time_s,nodes,open_nodes,upper,lower,best_open_bound,gap_percent\n"
              "0.01,1,1,,,-inf,\n"
              "0.02,1,1,2460,,-inf,\n"
              "0.47,1,1,412,,-inf,\n"
              "0.70,3,2,412,,408.214286,0.9274\n");

    // Without a preset the program's own resources know neither.
    r = run(dir, "-progress - " + quoted(file));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(first_lines(r.out, 2),
              "time_s,nodes,open_nodes,upper,lower,best_open_bound,gap_percent\n0.01,1,,,,,\n");

    const std::pair<const char*, std::string> charts[] = {
        {"c.png", "\x89PNG"}, {"c.svg", "<?xml"}, {"c.PDF", "%PDF"}};
    for (const auto& [name, magic] : charts) {
        r = run(dir, "-preset scip -progress " + quoted(dir.path() + "/" + name) + " " +
                         quoted(solver + "/p18.default_feature.tree"));
        EXPECT_EQ(r.status, 0) << name << r.err;
        EXPECT_EQ(slurp(dir.path() + "/" + name).substr(0, magic.size()), magic) << name;
    }
}

// A file that cannot be read or written ends the run with status 1 and one line; a wrong
// command line or preset with status 2, the usage or the known presets.
TEST(ProgressBatch, ErrorsExitWithOneLine) {
    drel_test::TempDir dir;
    {
        std::ofstream(dir.path() + "/complete.tree") << "#TYPE: COMPLETE TREE\n#INFORMATION: STANDARD\n";
        std::ofstream(dir.path() + "/other.txt") << "hello\n";
    }
    const std::string file = quoted(solver + "/p1250-2.default_release.tree");
    const struct {
        std::string args;
        int status;
    } cases[] = {
        {"-progress - " + quoted(dir.path() + "/complete.tree"), 1},
        {"-progress - " + quoted(dir.path() + "/other.txt"), 1},
        {"-progress - " + quoted(dir.path() + "/missing.tree"), 1},
        {"-progress - " + quoted(dir.path()), 1},
        {"-progress " + quoted(dir.path() + "/no/such/dir/out.csv") + " " + file, 1},
        {"-progress " + quoted(dir.path() + "/no/such/dir/out.png") + " " + file, 1},
        {"-preset nosuchpreset -progress - " + file, 2},
        {"-preset ../.. -progress - " + file, 2},
        {"-progress - " + file + " another.tree", 2},
        {"-progress", 2},
        {"-progress out.csv", 2},
        {"-progress - -bogus " + file, 2},
    };
    for (const auto& c : cases) {
        const run_result r = run(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        ASSERT_FALSE(r.err.empty()) << c.args;
        EXPECT_EQ(r.err.back(), '\n') << c.args;
        if (c.status == 1) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
        } else {
            EXPECT_EQ(r.err.rfind("corvane: ", 0), 0u) << c.args << ": " << r.err;
        }
    }
    EXPECT_NE(run(dir, "-progress - " + quoted(dir.path() + "/complete.tree")).err.find("holds no times"),
              std::string::npos);
}

// What differs between two runs that wrote the same thing: the PDF's creation time.
std::string without_creation_date(std::string text) {
    const std::string key = "/CreationDate (";
    const std::size_t at = text.find(key);
    if (at != std::string::npos) text.erase(at, text.find(')', at) - at);
    return text;
}

// Every batch option on a gzip file writes what it writes of the plain file: the kind of file
// is told from its decompressed header on every path.
TEST(BatchRuns, EveryBatchOptionReadsAGzipFileAsThePlainFile) {
    drel_test::TempDir dir;
    const std::string timed = slurp(solver + "/p18.default_feature.tree");
    const std::string complete = slurp(std::string(CORVANE_SOURCE_DIR) + "/examples/assignment.tree");
    const struct {
        std::string options;  // before FILE; OUT is "out" and the extension
        std::string extension;
        const std::string& content;
    } cases[] = {
        {"-export", ".ps", timed},
        {"-export", ".pdf", timed},
        {"-export", ".svg", timed},
        {"-export", ".png", timed},
        {"-export", ".ps", complete},
        {"-paper A3 -landscape -frame -export", ".pdf", complete},
        {"-preset scip -collapse finished -export", ".ps", timed},
        {"-collapse 2 -export", ".svg", timed},
        {"-xrm '*ResourceDirectoryPath.labelString: " CORVANE_SOURCE_DIR
         "/resources/' -export",
         ".png", complete},
        {"-preset scip -progress", ".csv", timed},
        {"-preset scip -progress", ".png", timed},
        {"-preset scip -progress", ".svg", timed},
        {"-preset scip -progress", ".pdf", timed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options + " " + c.extension);
        std::string written[2];
        for (int compressed = 0; compressed < 2; ++compressed) {
            const std::string file = dir.write(compressed ? "run.tree.gz" : "run.tree",
                                               compressed ? drel_test::gzip(c.content) : c.content);
            const std::string out = dir.path() + "/out" + c.extension;
            std::remove(out.c_str());
            const run_result r = run(dir, c.options + " " + quoted(out) + " " + quoted(file));
            EXPECT_EQ(r.status, 0) << r.err;
            written[compressed] = without_creation_date(slurp(out));
        }
        EXPECT_FALSE(written[0].empty());
        EXPECT_TRUE(written[0] == written[1]) << "the gzip file wrote something else";
    }
    // Standard output too.
    const run_result plain = run(dir, "-progress - " + quoted(dir.write("run.tree", timed)));
    const run_result gz = run(dir, "-progress - " + quoted(dir.write("run.gz", drel_test::gzip(timed))));
    EXPECT_EQ(gz.status, 0) << gz.err;
    EXPECT_EQ(gz.out, plain.out);
}

// Input that is no time-stamped tree, or compressed data that breaks off: one line that says
// which, status 1, nothing written.
TEST(BatchRuns, FilesWithoutTimesOrWithBrokenDataAreReportedInOneLine) {
    drel_test::TempDir dir;
    const std::string timed = slurp(solver + "/p18.default_feature.tree");
    const std::string gz = drel_test::gzip(timed);
    const std::string cut = dir.write("cut.tree.gz", gz.substr(0, gz.size() / 2));
    const std::string online = std::string(CORVANE_SOURCE_DIR) + "/examples/knapsack-online.txt";
    const std::string complete = std::string(CORVANE_SOURCE_DIR) + "/examples/assignment.tree";
    const struct {
        std::string args;
        const char* says;
    } cases[] = {
        {"-progress OUT " + quoted(online), "holds no times: it is an online stream"},
        {"-progress OUT " + quoted(dir.write("online.gz", drel_test::gzip(slurp(online)))),
         "holds no times: it is an online stream"},
        {"-progress OUT " + quoted(complete), "holds no times: it is a complete tree"},
        {"-progress OUT " + quoted(cut), "compressed"},
        {"-export OUT " + quoted(cut), "compressed"},
        {"-export OUT " + quoted(online), "not a tree file"},
    };
    for (const auto& c : cases) {
        for (const char* out : {"out.csv", "out.pdf"}) {
            std::string args = c.args;
            args.replace(args.find("OUT"), 3, quoted(dir.path() + "/" + out));
            const run_result r = run(dir, args);
            EXPECT_EQ(r.status, 1) << args;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
            EXPECT_NE(r.err.find(c.says), std::string::npos) << args << ": " << r.err;
            EXPECT_NE(access((dir.path() + "/" + out).c_str(), F_OK), 0) << args;
        }
    }
}

// An OUT that is FILE, by its name, another spelling of it, a symbolic or a hard link, is
// refused before anything is read or written: FILE stays as it was.
TEST(BatchRuns, AnOutputThatIsTheInputIsRefused) {
    drel_test::TempDir dir;
    const std::string timed = slurp(solver + "/p18.default_feature.tree");
    const std::string file = dir.write("run.tree", timed);
    mkdir((dir.path() + "/sub").c_str(), 0700);
    ASSERT_EQ(symlink(file.c_str(), (dir.path() + "/symbolic.pdf").c_str()), 0);
    ASSERT_EQ(link(file.c_str(), (dir.path() + "/hard.csv").c_str()), 0);
    const std::string spellings[] = {file, dir.path() + "/sub/../run.tree",
                                     dir.path() + "/symbolic.pdf", dir.path() + "/hard.csv"};
    for (const std::string& out : spellings)
        for (const char* option : {"-progress", "-export"}) {
            const std::string args = std::string(option) + " " + quoted(out) + " " + quoted(file);
            const run_result r = run(dir, args);
            EXPECT_EQ(r.status, 1) << args;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
            EXPECT_TRUE(slurp(file) == timed) << args << ": the input was overwritten";
        }
}

// A write that fails on the way (a full disk: OUT a link to /dev/full) is an error in every
// format, not a truncated file and status 0.
TEST(BatchRuns, AWriteThatFailsIsAnError) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full to write to";
    drel_test::TempDir dir;
    const std::string file = quoted(solver + "/p18.default_feature.tree");
    for (const char* option : {"-progress", "-export"})
        for (const char* extension : {".csv", ".ps", ".pdf", ".svg", ".png"}) {
            const std::string out = dir.path() + "/full" + extension;
            std::remove(out.c_str());
            ASSERT_EQ(symlink("/dev/full", out.c_str()), 0);
            const std::string args = std::string(option) + " " + quoted(out) + " " + file;
            const run_result r = run(dir, args);
            EXPECT_EQ(r.status, 1) << args;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
        }
}

// A preset that is not there ends every batch run as it ends the window: status 2, the known
// presets named.
TEST(BatchRuns, AnUnknownPresetEndsEveryBatchRunAlike) {
    drel_test::TempDir dir;
    const std::string file = quoted(solver + "/p18.default_feature.tree");
    const run_result progress = run(dir, "-preset nosuch -progress - " + file);
    const run_result exported =
        run(dir, "-preset nosuch -export " + quoted(dir.path() + "/out.pdf") + " " + file);
    EXPECT_EQ(progress.status, 2);
    EXPECT_EQ(exported.status, 2);
    EXPECT_EQ(progress.err.rfind("corvane: no preset \"nosuch\"", 0), 0u) << progress.err;
    EXPECT_NE(progress.err.find("Known presets: basic scip\n"), std::string::npos) << progress.err;
    EXPECT_EQ(exported.err, progress.err);
}

}  // namespace
