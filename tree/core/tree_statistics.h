#ifndef DREL_TREE_STATISTICS_H
#define DREL_TREE_STATISTICS_H

// "Tree Statistics" without a display: the numbers of the whole tree or of one node's subtree,
// the nodes per depth by colour, and the bar chart of them drawn onto a Canvas, so that the
// window and any page show the same chart.

#include <array>
#include <vector>

#include "basic_tree.h"
#include "frontend/core/Canvas.h"

namespace drel {

struct tree_statistics {
    // Entry c for the own colours 1..20, entry 0 for any other (as the legend counts them).
    using colour_row = std::array<int, 21>;

    int top = 0;  // the node whose subtree was counted (1: the whole tree); 0 for no nodes
    int nodes = 0;
    int leaves = 0;
    int inner = 0;
    // Depths count from the root of the whole tree, so that a subtree's rows line up with the
    // levels of the picture. max_depth < min_depth when there are no nodes.
    int min_depth = 0;
    int max_depth = -1;
    int min_leaf_depth = 0;
    int max_leaf_depth = -1;
    double average_branching = 0.0;  // children per inner node; 0 without inner nodes
    std::vector<colour_row> per_depth;  // entry d - min_depth for depth d

    int nodes_at(int depth) const;
};

// Counts the nodes reachable from `top` (1 for the whole tree): the nodes that the picture
// shows. A node not reachable from the root (a number the file skipped) is not counted, and a
// top outside 1..node_count or not reachable gives empty statistics. One pass over the node
// numbers from top on, since every parent is numbered below its children; `depth` is working
// memory, kept between calls by the caller so that a growing tree is not given fresh memory for
// every count.
tree_statistics count_tree_statistics(const basic_tree& t, int top, std::vector<int>& depth);

// One bar of the chart: the depths it stands for (several when there are more depths than
// rows of pixels; the bar then shows their mean) and its segments left to right.
struct statistics_bar {
    int first_depth = 0;
    int last_depth = 0;
    double y0 = 0, y1 = 0;
    struct segment {
        int colour;
        double x0, x1;
    };
    std::vector<segment> segments;
};

// Where the parts of a chart of width x height (pixels, y downward) lie: the bars in the plot
// area, depth growing downward as the tree grows, and the count that a full bar stands for.
struct statistics_chart_layout {
    double plot_left = 0, plot_top = 0, plot_right = 0, plot_bottom = 0;
    double scale_count = 0;  // the count at plot_right
    std::vector<statistics_bar> bars;
};
statistics_chart_layout layout_statistics_chart(const tree_statistics& s, double width,
                                                double height);

// The context IDs the chart is drawn with: one per colour (0 leaves that colour's segments
// out) and one for the frame, ticks and labels.
struct statistics_chart_ids {
    std::array<int, 21> colours{};
    int text = 0;
};
void draw_statistics_chart(Canvas& canvas, const tree_statistics& s,
                           const statistics_chart_ids& ids, double width, double height);

}  // namespace drel

#endif
