#include "tree_picture.h"

#include <algorithm>

#include "frontend/core/ResourceFile.h"
#include "emulation_time.h"
#include "tree_format.h"
#include "tree_stream.h"

namespace drel {

namespace {

// Separations outside 0..32 are taken as the nearest end.
int clamp_separation(int v)
{
    return std::min(std::max(v, 0), 32);
}

}  // namespace

int numeric_value(const char* text, int default_value)
{
    // Only the first 32 characters count, as for a value copied into a short buffer.
    return leadingInt(text, default_value, 32);
}

picture_values read_picture_values(ResourceFile& resources)
{
    picture_values v;
    v.level = clamp_separation(
        numeric_value(resources.lookupWithDefault("TreeLevelSeparationValue", "2"), 2));
    v.subtree = clamp_separation(
        numeric_value(resources.lookupWithDefault("TreeSubtreeSeparationValue", "4"), 4));
    v.sibling = clamp_separation(
        numeric_value(resources.lookupWithDefault("TreeSiblingSeparationValue", "4"), 4));
    v.radius_value = numeric_value(resources.lookupWithDefault("TreeNodeRadiusValue", "10"), 10);
    return v;
}

double node_radius_for(int value, int sibling, int level, int subtree)
{
    const int bound = std::min({(sibling + 2) / 2, (level + 2) / 2, (subtree + 2) / 2});
    if (value <= 4)
        return 1.0;
    if (value > 10 * bound)
        return bound;
    return value / 10.0;
}

Rect<double> picture_world(int nodes, double max_x, double max_y, double r)
{
    double w, h, f;
    if (nodes <= 3) {
        w = max_x + 4 * r;
        h = max_y + 4 * r;
        f = 0.5;
    } else {
        w = max_x + 2 * r;
        h = max_y + 2 * r;
        f = nodes <= 12 ? 0.125 : 0.05;
    }
    // Never less than a node's radius and its outline beyond the outermost centres, and than
    // the layout unit by which a glyph's base reaches past the extremes the layout reports: a
    // share of a small extent (a chain folded at its root is a node over a glyph) cut them.
    const double mx = std::max({f * w, 1.25 * r, 1.0}), my = std::max(f * h, 1.25 * r);
    return Rect<double>(-mx, -my, w + mx, h + my);
}

LargeVector<int> edges_by_parent(const tree& t, int n)
{
    // A file may declare fewer edges than a tree of its size has; only stored edges exist.
    const int edgeCount = std::min(n - 1, t.edge_count);
    auto inPicture = [&t, n](int i) {
        const tree_edge& e = t.edges[i];
        return e.first >= 1 && e.first <= n && e.second >= 1 && e.second <= n;
    };
    LargeVector<int> next(static_cast<std::size_t>(std::max(n, 0)) + 2, 0);
    int stored = 0;
    for (int i = 1; i <= edgeCount; ++i)
        if (inPicture(i)) {
            ++next[static_cast<std::size_t>(t.edges[i].first) + 1];
            ++stored;
        }
    for (std::size_t p = 1; p < next.size(); ++p)
        next[p] += next[p - 1];
    LargeVector<int> order(static_cast<std::size_t>(stored));
    for (int i = 1; i <= edgeCount; ++i)
        if (inPicture(i))
            order[static_cast<std::size_t>(next[static_cast<std::size_t>(t.edges[i].first)]++)] = i;
    return order;
}

bool read_final_timed_tree(const char* path, tree& t)
{
    t.clear();
    tree_stream in;
    if (!path || !in.open(path))
        return false;
    if (!skip_time_stamped_header(in)) {
        in.close();
        return false;
    }
    time_stamp stamp;
    tree_event e;
    while (read_time_stamp(in, stamp)) {
        e.letter = 0;
        const bool read = read_timed_event(in, e);
        // The text of an "I" or "A" line is read to the line's end; other lines end here.
        if (e.letter != 'I' && e.letter != 'A')
            skip_line(in);
        if (!read)
            continue;
        if (e.letter == 'N') {
            t.add_node(e.parent, e.node, e.colour);
        } else if (e.letter == 'P' && e.node >= 1 && e.node <= t.get_count()) {
            t.set_node_colour(e.node, e.colour);
            t.set_under_colour(e.node, e.colour);
        }
    }
    in.close();
    if (t.is_empty())
        return false;
    t.set_standard_information(1);
    return true;
}

}  // namespace drel
