// The nearest-node search of browser mode and of pointer button 3, on the layout of a search
// tree of up to a million nodes: one search per pointer motion, against a scan of every node as
// the picture model did it before it had an index, and the index's build after a paint.
//   build/bench/nearest_bench [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <vector>

#include "graph/core/NearestGrid.h"
#include "tree/core/tree.h"

namespace {

// A tree shaped as branch and bound builds it: every processed node gets two children, the
// search dives into the newest child most of the time and otherwise picks an open node at
// random; deeper children are pruned more often.
// The picture model's node record, as the search walks it.
struct NodeRecord {
    int number;
    double x, y;
    const void* category;
    const void* secondCategory;
    bool visible;
};

struct Layout {
    std::vector<NodeRecord> nodes;  // slot 0 unused
    double width = 0, height = 0;
};

const Layout& layoutOf(int n)
{
    static std::vector<std::pair<int, Layout>> made;
    for (auto& m : made)
        if (m.first == n)
            return m.second;
    drel::tree t;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<int> open{1};
    std::vector<int> depth(static_cast<std::size_t>(n) + 1, 0);
    t.add_node(0, 1, 1);
    int count = 1;
    while (count < n && !open.empty()) {
        std::size_t pick = unit(random) < 0.9 ? open.size() - 1
                                                : static_cast<std::size_t>(unit(random) * open.size());
        const int parent = open[pick];
        open.erase(open.begin() + static_cast<long>(pick));
        for (int c = 0; c < 2 && count < n; ++c) {
            ++count;
            t.add_node(parent, count, 1);
            depth[static_cast<std::size_t>(count)] = depth[static_cast<std::size_t>(parent)] + 1;
            if (unit(random) > depth[static_cast<std::size_t>(count)] / 80.0 || open.size() < 4)
                open.push_back(count);
        }
    }
    Layout layout;
    t.position_tree(layout.width, layout.height);
    layout.nodes.resize(static_cast<std::size_t>(t.get_count()) + 1);
    for (int i = 1; i <= t.get_count(); ++i)
        layout.nodes[static_cast<std::size_t>(i)] = {i, t.get_Xcoord(i), t.get_Ycoord(i), &made, nullptr, true};
    made.emplace_back(n, std::move(layout));
    return made.back().second;
}

// Pointer positions over the picture as fitted into the window (5 % margins).
std::vector<std::pair<double, double>> pointerPath(const Layout& l)
{
    std::mt19937 random(9);
    std::uniform_real_distribution<double> x(-0.05 * l.width, 1.05 * l.width);
    std::uniform_real_distribution<double> y(-0.05 * l.height, 1.05 * l.height);
    std::vector<std::pair<double, double>> path(4096);
    for (auto& p : path)
        p = {x(random), y(random)};
    return path;
}

void LinearScan(benchmark::State& state)
{
    const Layout& l = layoutOf(static_cast<int>(state.range(0)));
    const std::vector<NodeRecord>& nodes = l.nodes;
    const auto path = pointerPath(l);
    std::size_t k = 0;
    for (auto _ : state) {
        const auto& q = path[k++ % path.size()];
        int nearest = -1;
        double best = 0;
        for (std::size_t i = 1; i < nodes.size(); ++i) {
            if (!nodes[i].category)
                continue;
            const double dx = nodes[i].x - q.first, dy = nodes[i].y - q.second;
            const double d = dx * dx + dy * dy;
            if (nearest < 0 || d < best) {
                nearest = static_cast<int>(i);
                best = d;
            }
        }
        benchmark::DoNotOptimize(nearest);
    }
}

drel::NearestGrid::Records recordsOf(const Layout& l)
{
    drel::NearestGrid::Records r;
    r.first = l.nodes.data();
    r.stride = sizeof(NodeRecord);
    r.xOffset = offsetof(NodeRecord, x);
    r.yOffset = offsetof(NodeRecord, y);
    r.count = static_cast<int>(l.nodes.size());
    r.present = [](const void* node) { return static_cast<const NodeRecord*>(node)->category != nullptr; };
    return r;
}

void GridQuery(benchmark::State& state)
{
    const Layout& l = layoutOf(static_cast<int>(state.range(0)));
    drel::NearestGrid grid;
    grid.build(recordsOf(l));
    const auto path = pointerPath(l);
    std::size_t k = 0;
    for (auto _ : state) {
        const auto& q = path[k++ % path.size()];
        benchmark::DoNotOptimize(grid.nearest(q.first, q.second));
    }
}

// The first search after a paint indexes the nodes.
void GridBuild(benchmark::State& state)
{
    const Layout& l = layoutOf(static_cast<int>(state.range(0)));
    drel::NearestGrid grid;
    for (auto _ : state) {
        grid.build(recordsOf(l));
        benchmark::DoNotOptimize(grid.nearest(0, 0));
    }
}

BENCHMARK(LinearScan)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(GridQuery)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(GridBuild)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
