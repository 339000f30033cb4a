/*
 * Counts the nodes of a tree or subtree by depth and colour, then turns the counts into a chart of
 * stacked horizontal bars. The chart side works from the counted result alone and never touches
 * the tree. Drawing calls the layout itself, so a caller needs only the statistics, the context
 * IDs and a size. No state is kept here between calls; the one reused buffer, depth, belongs to
 * the caller.
 */
#include "tree_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace drel {

namespace {

// The legend's order: the colours 1..20, then the others.
constexpr int colour_order[21] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                  12, 13, 14, 15, 16, 17, 18, 19, 20, 0};

// Folds every colour outside 1..20 into slot 0, so the result can index a colour_row without a
// further check.
int colour_slot(int colour) { return colour >= 1 && colour <= 20 ? colour : 0; }

// The smallest of 1, 2 and 5 times a power of ten that is at least v.
double nice_ceiling(double v) {
    // Written as a negation so that NaN as well as zero and negative values give 1; log10 below
    // needs a positive argument.
    if (!(v > 0)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(v)));
    // For v = 37 the power is 10, and 10 and 20 are too small, so the result is 50. The tiny
    // tolerance keeps a value that rounding put just above 10 from jumping to 20.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= v * (1 - 1e-12)) return m * power;
    return 10 * power;
}

std::string number_text(double v) {
    char text[32];
    if (v == std::floor(v))
        std::snprintf(text, sizeof text, "%.0f", v);
    else
        std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

constexpr double margin = 6;
constexpr double depth_labels = 48;  // room left of the plot for the depths
constexpr double title_height = 16;
constexpr double count_labels = 16;  // room under the plot for the counts
constexpr double label_height = 12;

}  // namespace

int tree_statistics::nodes_at(int depth) const {
    if (depth < min_depth || depth > max_depth) return 0;
    int sum = 0;
    for (int c : per_depth[static_cast<std::size_t>(depth - min_depth)]) sum += c;
    return sum;
}

tree_statistics count_tree_statistics(const basic_tree& t, int top, std::vector<int>& depth) {
    tree_statistics s;
    const int n = t.get_count();
    if (t.is_empty() || top < 1 || top > n) return s;
    // The top's own depth; every step goes to a lower number, so the walk ends.
    int top_depth = 0;
    for (int k = top; k != 1; ++top_depth) {
        const int p = t.get_node(k)->parent;
        // Returning here leaves depth as the caller passed it and s empty, with top still 0.
        if (p < 1 || p >= k) return s;  // not reachable from the root
        k = p;
    }

    // depth[k - top]: twice the depth, plus one once a child is seen; -1 when not reachable.
    depth.assign(static_cast<std::size_t>(n - top) + 1, -1);
    // The low bit is the "has a child" flag: a node at depth 3 is stored as 6 and becomes 7 with
    // its first child. One array thus serves both the depths and the later search for leaves.
    depth[0] = 2 * top_depth;
    s.top = top;
    s.min_depth = s.max_depth = top_depth;
    s.per_depth.assign(1, tree_statistics::colour_row{});
    ++s.per_depth[0][static_cast<std::size_t>(colour_slot(t.get_node(top)->under_colour))];
    s.nodes = 1;
    // Ascending order matters: a parent's entry is final before any of its children is looked at.
    for (int k = top + 1; k <= n; ++k) {
        const tree_node* node = t.get_node(k);
        const int p = node->parent;
        if (p < top || p >= k) continue;
        int& parent_entry = depth[static_cast<std::size_t>(p - top)];
        // An uncounted parent makes its children uncounted too, so a whole detached branch stays
        // at -1.
        if (parent_entry < 0) continue;
        parent_entry |= 1;
        const int d = (parent_entry >> 1) + 1;
        depth[static_cast<std::size_t>(k - top)] = 2 * d;
        // The parent was counted at depth d - 1, so d exceeds max_depth by one at most, and a
        // single new row, filled with zeros, keeps per_depth in step with max_depth.
        if (d > s.max_depth) {
            s.max_depth = d;
            s.per_depth.emplace_back();
        }
        ++s.per_depth[static_cast<std::size_t>(d - top_depth)]
                     [static_cast<std::size_t>(colour_slot(node->under_colour))];
        ++s.nodes;
    }
    // The bounds start crossed over so that the first leaf replaces them. There is always one: the
    // highest-numbered counted node has no counted child.
    s.min_leaf_depth = s.max_depth;
    s.max_leaf_depth = s.min_depth;
    for (int entry : depth) {
        if (entry < 0 || (entry & 1)) continue;
        ++s.leaves;
        s.min_leaf_depth = std::min(s.min_leaf_depth, entry >> 1);
        s.max_leaf_depth = std::max(s.max_leaf_depth, entry >> 1);
    }
    s.inner = s.nodes - s.leaves;
    // Each counted node except the top is the child of exactly one inner node. A root with three
    // children, one of which has two of its own, gives 5 / 2 = 2.5.
    if (s.inner > 0) s.average_branching = static_cast<double>(s.nodes - 1) / s.inner;
    return s;
}

statistics_chart_layout layout_statistics_chart(const tree_statistics& s, double width,
                                                double height) {
    statistics_chart_layout l;
    l.plot_left = margin + depth_labels;
    l.plot_top = margin + title_height;
    // The plot keeps at least one pixel in each direction however small the chart, so the
    // divisions by its size below stay valid.
    l.plot_right = std::max(l.plot_left + 1, width - margin - 8);
    l.plot_bottom = std::max(l.plot_top + 1, height - margin - count_labels);
    const int depths = s.max_depth - s.min_depth + 1;
    if (s.nodes == 0 || depths < 1 || s.per_depth.size() != static_cast<std::size_t>(depths))
        return l;

    // More depths than rows of pixels: neighbouring depths share a bar showing their mean,
    // which keeps the scale that of nodes per depth.
    const double plot_height = l.plot_bottom - l.plot_top;
    // Rows never outnumber depths, so every row below covers at least one depth and its mean never
    // divides by zero.
    const int rows = std::max(1, std::min(depths, static_cast<int>(plot_height)));
    const double row_height = plot_height / rows;
    const double gap = row_height >= 4 ? 1 : 0;
    std::vector<std::array<double, 21>> means(static_cast<std::size_t>(rows));
    double largest = 0;
    for (int r = 0; r < rows; ++r) {
        // Spreads the depths over the rows without gaps or overlaps: 10 depths in 4 rows give 0-1,
        // 2-4, 5-6 and 7-9. The product is taken in long long because r * depths can exceed int.
        const int first = static_cast<int>(static_cast<long long>(r) * depths / rows);
        const int last = static_cast<int>(static_cast<long long>(r + 1) * depths / rows) - 1;
        std::array<double, 21>& mean = means[static_cast<std::size_t>(r)];
        mean.fill(0);
        for (int d = first; d <= last; ++d)
            for (int c = 0; c <= 20; ++c)
                mean[static_cast<std::size_t>(c)] += s.per_depth[static_cast<std::size_t>(d)]
                                                                [static_cast<std::size_t>(c)];
        double total = 0;
        for (double& v : mean) {
            v /= last - first + 1;
            total += v;
        }
        largest = std::max(largest, total);
        statistics_bar bar;
        bar.first_depth = s.min_depth + first;
        bar.last_depth = s.min_depth + last;
        bar.y0 = l.plot_top + r * row_height;
        bar.y1 = l.plot_top + (r + 1) * row_height - gap;
        l.bars.push_back(std::move(bar));
    }
    // The scale depends on the longest bar, so segments can only be placed in a second pass. With
    // a width of 400 the plot runs from 54 to 386; if the largest mean is 37 the scale is 50, a
    // node takes 6.64 pixels and that bar ends at 299.68.
    l.scale_count = nice_ceiling(largest);
    const double per_node = (l.plot_right - l.plot_left) / l.scale_count;
    for (int r = 0; r < rows; ++r) {
        double x = l.plot_left;
        for (int c : colour_order) {
            const double v = means[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (v <= 0) continue;
            l.bars[static_cast<std::size_t>(r)].segments.push_back({c, x, x + v * per_node});
            x += v * per_node;
        }
    }
    return l;
}

void draw_statistics_chart(Canvas& canvas, const tree_statistics& s,
                           const statistics_chart_ids& ids, double width, double height) {
    const statistics_chart_layout l = layout_statistics_chart(s, width, height);
    const std::string title = "Nodes per depth";
    canvas.drawString(ids.text, title.c_str(), static_cast<int>(title.size()),
                      Rect<double>(l.plot_left, margin, l.plot_right, margin + label_height), 4,
                      0.0f);
    for (const statistics_bar& bar : l.bars)
        for (const statistics_bar::segment& seg : bar.segments) {
            // A colour left out with ID 0 still takes up its width, since the layout placed the
            // segments beforehand; the others don't move up.
            const int id = ids.colours[static_cast<std::size_t>(seg.colour)];
            if (id != 0 && seg.x1 > seg.x0 && bar.y1 > bar.y0)
                canvas.fillRectangle(id, Rect<double>(seg.x0, bar.y0, seg.x1, bar.y1));
        }
    // Drawn after the bars so that they don't cover the frame, and before the early return so that
    // an empty chart still shows it.
    canvas.drawRectangle(ids.text,
                         Rect<double>(l.plot_left, l.plot_top, l.plot_right, l.plot_bottom));
    if (l.bars.empty()) return;

    // Depth labels, as many as fit one under the other, the first and last always.
    const double row_height = (l.plot_bottom - l.plot_top) / static_cast<double>(l.bars.size());
    const int every = std::max(1, static_cast<int>(std::ceil(label_height / row_height)));
    const std::size_t last = l.bars.size() - 1;
    for (std::size_t r = 0; r <= last; ++r) {
        const std::size_t step = static_cast<std::size_t>(every);
        // Skips labels that would crowd the last one. With 100 bars of 3 pixels, every is 4: rows
        // 0, 4 and so on to 92 are labelled, 96 is dropped for being 3 rows from the end, and 99
        // is labelled.
        if (r != last && (r % step != 0 || last - r < step)) continue;
        const statistics_bar& bar = l.bars[r];
        const double centre = (bar.y0 + bar.y1) / 2;
        const std::string text = std::to_string(bar.first_depth);
        canvas.drawString(ids.text, text.c_str(), 6,
                          Rect<double>(margin, centre - label_height / 2, l.plot_left - 4,
                                       centre + label_height / 2),
                          6, 0.0f);
    }
    // The counts under the plot: 0 and the full scale.
    const double y = l.plot_bottom + 2;
    const std::string zero = "0", full = number_text(l.scale_count);
    canvas.drawString(ids.text, zero.c_str(), 6,
                      Rect<double>(l.plot_left, y, l.plot_left + 60, y + label_height), 4, 0.0f);
    canvas.drawString(ids.text, full.c_str(), 6,
                      Rect<double>(l.plot_right - 60, y, l.plot_right, y + label_height), 6, 0.0f);
}

}  // namespace drel
