// Times the tree core on big trees: reading a complete tree file, the product's layout and the
// step-by-step layout the tests use as their oracle, and the peak memory of the whole run.
//
//     tree_bench FILE...        one line per file (scripts/gen-trees writes such files)
//     tree_bench --shapes       lopsided trees built in memory: two long chains, a deep chain
//     tree_bench --growth       a tree grown and recoloured node by node as an online run does,
//                               with the colour counts asked after every event or not at all
//
// Every file is measured in a process of its own, so that each peak memory is its own.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "BenchTiming.h"
#include "tests/tree/layout_oracle.h"
#include "tree/core/tree.h"
#include "tree/core/tree_reader.h"

namespace {

using bench::bestOf;
using bench::Figure;

long peak_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Largest difference between the product's and the oracle's x over all nodes.
double oracle_difference(drel::tree& t, Figure& oracle_ms, int runs) {
    double max_x, max_y;
    t.position_tree(max_x, max_y);
    std::vector<double> xs(t.get_count() + 1);
    for (int k = 1; k <= t.get_count(); ++k) xs[k] = t.get_node(k)->x;
    oracle_ms = bestOf(runs, [&] { tree_test::oracle_position_tree(t, max_x, max_y); });
    double worst = 0;
    for (int k = 1; k <= t.get_count(); ++k)
        worst = std::max(worst, std::fabs(xs[k] - t.get_node(k)->x));
    return worst;
}

int bench_file(const char* path) {
    drel::tree t;
    Figure read = bestOf(3, [&] { drel::read_complete_tree(path, t); });
    if (t.is_empty()) {
        // What rejecting it cost still counts: a hostile file must cost no more than a real one.
        std::printf("%-32s %8s %5s %7.1f %7.1f %7s %7s %7s %7s %7ld %8s\n", path, "rejected",
                    "-", read.wall, read.cpu, "-", "-", "-", "-", peak_mb(), "-");
        std::fflush(stdout);
        std::fprintf(stderr, "tree_bench: %s is not a complete tree file it can read\n", path);
        return 1;
    }
    double max_x, max_y;
    Figure layout = bestOf(5, [&] { t.position_tree(max_x, max_y); });
    Figure oracle;
    double difference = oracle_difference(t, oracle, 3);
    std::printf("%-32s %8d %5d %7.1f %7.1f %7.1f %7.1f %7.1f %7.1f %7ld %8.1e\n", path,
                t.get_count(), t.get_max_level(), read.wall, read.cpu, layout.wall, layout.cpu,
                oracle.wall, oracle.cpu, peak_mb(), difference);
    return 0;
}

void grow(drel::tree& t, int n, const std::function<int(int)>& parent_of) {
    t.add_node(0, 1, 1);
    for (int k = 2; k <= n; ++k) t.add_node(parent_of(k), k, 1);
}

int bench_shapes() {
    std::printf("%-32s %8s %7s %7s %7s %7s %8s\n", "shape", "nodes", "layout", "cpu",
                "oracle", "cpu", "max |dx|");
    {
        drel::tree t;  // a root with two chains of 50,000 nodes
        grow(t, 100001, [](int k) { return k <= 3 ? 1 : k - 2; });
        double max_x, max_y;
        Figure layout = bestOf(5, [&] { t.position_tree(max_x, max_y); });
        Figure oracle;
        double difference = oracle_difference(t, oracle, 1);
        std::printf("%-32s %8d %7.1f %7.1f %7.1f %7.1f %8.1e\n", "root, two chains of 50,000",
                    t.get_count(), layout.wall, layout.cpu, oracle.wall, oracle.cpu, difference);
    }
    {
        drel::tree t;  // one chain a million levels deep
        grow(t, 1000000, [](int k) { return k - 1; });
        double max_x, max_y;
        Figure layout = bestOf(5, [&] { t.position_tree(max_x, max_y); });
        std::printf("%-32s %8d %7.1f %7.1f %7s %7s %8s\n", "chain of 1,000,000 levels",
                    t.get_count(), layout.wall, layout.cpu, "-", "-", "-");
    }
    return 0;
}

// One online run: n nodes added, each recoloured once; ask(t) after every event.
void online_run(drel::tree& t, int n, const std::function<void(drel::tree&)>& ask) {
    t.clear();
    t.add_node(0, 1, 3);
    ask(t);
    for (int k = 2; k <= n; ++k) {
        t.add_node(k / 2, k, 3);
        ask(t);
        t.set_under_colour(k / 2, k % 7 == 0 ? 14 : 2);
        ask(t);
    }
}

int bench_growth() {
    std::printf("times in ms (best wall / best processor time) of one run\n");
    std::printf("%-44s %8s %7s %7s\n", "run", "nodes", "wall", "cpu");
    long sink = 0;
    auto row = [&](const char* what, int n, const std::function<void(drel::tree&)>& ask) {
        drel::tree t;
        Figure run = bestOf(3, [&] { online_run(t, n, ask); });
        std::printf("%-44s %8d %7.1f %7.1f\n", what, n, run.wall, run.cpu);
    };
    for (int n : {20000, 1000000}) {
        row("counts never asked", n, [](drel::tree&) {});
        row("counts asked after every event", n,
            [&](drel::tree& t) { sink += t.colour_counts()[2]; });
    }
    // What the kept counts save: counting the nodes after every event.
    row("nodes scanned after every event", 20000, [&](drel::tree& t) {
        for (int k = 1; k <= t.get_count(); ++k) sink += t.get_under_colour(k) == 2;
    });
    return sink == -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tree_bench FILE... | tree_bench --shapes | tree_bench --growth\n");
        return 2;
    }
    if (std::strcmp(argv[1], "--shapes") == 0) return bench_shapes();
    if (std::strcmp(argv[1], "--growth") == 0) return bench_growth();
    std::printf("times in ms (best wall / best processor time), peak resident memory in MB\n");
    std::printf("%-32s %8s %5s %7s %7s %7s %7s %7s %7s %7s %8s\n", "file", "nodes", "depth",
                "read", "cpu", "layout", "cpu", "oracle", "cpu", "peak", "max |dx|");
    std::fflush(stdout);
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        pid_t child = fork();
        if (child == 0) {
            int rc = bench_file(argv[i]);
            std::fflush(stdout);
            _exit(rc);
        }
        int child_status = 1;
        if (child < 0 || waitpid(child, &child_status, 0) < 0 || child_status != 0) status = 1;
    }
    return status;
}
