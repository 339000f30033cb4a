// Folding subtrees of big trees in the tree client's window (run under an X server, with the
// scip preset for its OpenColors and SolutionColors, which the generated trees' colours match):
//   scripts/gen-trees --nodes 1000000 --dir /tmp/trees
//   export CORVANE_BENCH_RESOURCES=$PWD/resources/presets/scip/
//   tests/support/with-xvfb build/bench/fold_bench [--repeat N] /tmp/trees/bnb-1000000.tree
// For every file, medians of N runs (default 3), wall clock and the viewer's CPU time: a full
// repaint of the unfolded picture and a layout of the whole tree alone; folding and unfolding
// one subtree (the largest subtree under the root, one of about a thousand nodes, a leaf),
// each with the relayout and the repaint it brings; Collapse Finished on the whole tree (its rule alone, and with relayout and
// repaint); a full repaint of the collapsed picture and of the picture with the largest
// subtree folded.

#include "BenchWindow.h"
#include "frontend/DrawArea.h"
#include "tree/Corvane.h"

#include <X11/Intrinsic.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using bench::Clock;
using bench::cpuMs;
using bench::Figure;
using bench::median;
using bench::settle;

int repeats = 3;

Figure time(const std::function<void()>& step, const std::function<void()>& prepare = [] {},
            const std::function<void()>& after = [] {})
{
    std::vector<double> wall, cpu;
    for (int i = 0; i < repeats; ++i) {
        prepare();
        settle();
        const auto start = Clock::now();
        const double cpuStart = cpuMs();
        step();
        drel::theTreeClient->completeFrame();
        XSync(drel::theApplication->display(), False);
        cpu.push_back(cpuMs() - cpuStart);
        wall.push_back(bench::msSince(start));
        settle();
        after();
        drel::theTreeClient->completeFrame();
        settle();
    }
    return Figure{median(wall), median(cpu)};
}

void row(const char* what, const Figure& f)
{
    std::printf("  %-52s %9.1f (%9.1f)\n", what, f.wall, f.cpu);
}

// The node below the root's children whose subtree is nearest to `size` nodes.
int subtreeOfSize(const drel::tree& t, int size)
{
    std::vector<int> below(static_cast<std::size_t>(t.get_count()) + 1, 1);
    for (int k = t.get_count(); k > 1; --k)
        below[static_cast<std::size_t>(t.get_node(k)->parent)] += below[static_cast<std::size_t>(k)];
    int best = 0;
    for (int k = 2; k <= t.get_count(); ++k)
        if (!best || std::abs(below[k] - size) < std::abs(below[best] - size))
            best = k;
    return best;
}

void measure(drel::Corvane* client, const char* path)
{
    bench::loadAndWait(client, path);
    drel::tree& t = client->getTree();
    if (t.is_empty())
        return;
    drel::DrawArea* area = drel::theDrawArea;
    std::printf("%s: %d nodes\n", path, t.get_count());

    row("full repaint, unfolded", time([&] { area->repaint(); }));
    // What any relayout of the tree costs, folded or not: the floor of the rows below.
    row("layout of the whole tree alone", time([&] {
            double maxX = 0, maxY = 0;
            t.position_tree(maxX, maxY);
        }));
    // The biggest subtree but the whole tree's.
    const int largest = subtreeOfSize(t, t.get_count() - 1);
    const int thousand = subtreeOfSize(t, 1000);
    int leaf = t.get_count();
    for (; leaf > 1 && t.get_node(leaf)->firstchild; --leaf) {
    }
    struct Case {
        const char* name;
        int node;
    } cases[] = {{"largest subtree", largest}, {"subtree of ~1000 nodes", thousand}, {"a leaf", leaf}};
    for (const Case& c : cases) {
        client->ExpandAll();
        client->completeFrame();
        settle();
        std::string fold = std::string("fold ") + c.name + " + relayout + repaint";
        std::string unfold = std::string("unfold ") + c.name + " + relayout + repaint";
        t.folds.fold(t, c.node);
        const int inside = t.folds.summary(c.node)->nodes;
        t.folds.unfold(t, c.node);
        std::printf("  (%s: node %d, %d nodes inside)\n", c.name, c.node, inside);
        row(fold.c_str(), time([&] { client->FoldNode(c.node); }, [] {},
                               [&] { client->FoldNode(c.node); }));
        row(unfold.c_str(), time([&] { client->FoldNode(c.node); },
                                 [&] {
                                     client->FoldNode(c.node);
                                     client->completeFrame();
                                 }));
    }
    client->ExpandAll();
    client->completeFrame();
    client->FoldNode(largest);
    client->completeFrame();
    row("full repaint, largest subtree folded", time([&] { area->repaint(); }));

    if (client->openColours() == 0) {
        std::printf("  (no OpenColors: Collapse Finished not measured)\n");
        return;
    }
    auto expand = [&] {
        client->ExpandAll();
        client->completeFrame();
    };
    row("Collapse Finished, the rule alone", time([&] {
            t.folds.collapse_finished(t, client->openColours());
        }, expand, expand));
    row("Collapse Finished + relayout + repaint", time([&] { client->CollapseFinished(); }, expand,
                                                       [] {}));
    client->CollapseFinished();
    client->completeFrame();
    std::printf("  (%d folds, %zu glyphs)\n", t.folds.folded_count(), t.folds.visible_folds().size());
    row("full repaint, collapsed", time([&] { area->repaint(); }));
    expand();
}

}  // namespace

int main(int argc, char** argv)
{
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--repeat") == 0) {
        repeats = std::max(1, std::atoi(argv[2]));
        first = 3;
    }
    bench::terminalStdin();
    drel::Corvane* client =
        bench::startWindow("fold_bench", "1000x800", [] { return new drel::Corvane; });
    std::printf("medians of %d runs; ms wall (ms CPU of the viewer)\n", repeats);
    for (int i = first; i < argc; ++i)
        measure(client, argv[i]);
    return 0;
}
