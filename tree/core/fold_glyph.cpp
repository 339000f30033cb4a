#include "fold_glyph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tree.h"

namespace drel {

std::string grouped_count(long long n)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%lld", n < 0 ? -n : n);
    std::string text = n < 0 ? "-" : "";
    const std::string d = digits;
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (i > 0 && (d.size() - i) % 3 == 0)
            text += ',';
        text += d[i];
    }
    return text;
}

Rect<double> glyph_shape::bounds() const
{
    return Rect<double>(apex_x - half_width, apex_y, apex_x + half_width,
                        std::max(base_y, bar_y2));
}

glyph_shape glyph_geometry(const tree& t, int v, double radius)
{
    glyph_shape g;
    const fold_summary* s = t.folds.summary(v);
    if (!s || v < 1 || v > t.record_count())
        return g;
    const tree_node* node = t.get_node(v);
    const double distance = t.get_level_distance() > 0 ? t.get_level_distance() : 1.0;
    // The layout keeps the glyph's levels clear to its half-width at the lowest one.
    g.apex_x = node->x;
    g.apex_y = node->y + radius;
    g.base_y = node->y + t.folds.glyph_levels(v) * distance;
    if (g.base_y <= g.apex_y)
        g.base_y = g.apex_y + radius;
    g.half_width = t.folds.glyph_half_width(v);
    const double height = g.base_y - g.apex_y;

    // The bar lies under the base, no deeper than a node of the level there would reach.
    g.bar_y1 = g.base_y;
    g.bar_y2 = g.base_y + 0.5 * radius;
    double total = 0;
    for (int c = 1; c <= 20; ++c)
        total += s->colours[static_cast<std::size_t>(c)];
    double x = g.apex_x - g.half_width;
    for (int c = 1; c <= 20 && total > 0; ++c) {
        const int count = s->colours[static_cast<std::size_t>(c)];
        if (count == 0)
            continue;
        const double w = 2 * g.half_width * count / total;
        g.bar.push_back({c, x, x + w});
        x += w;
    }
    if (!g.bar.empty())
        g.bar.back().x2 = g.apex_x + g.half_width;

    // The count in the lower part of the triangle, as wide as the triangle is at the box's top.
    // The font fitted to the box is the smaller of what its height and what its width per
    // character allow (a character about half as wide as high): the box's height makes both
    // the same, so that the count shows on small glyphs as long as any font fits.
    g.label = grouped_count(s->nodes);
    const double bottom = g.base_y - 0.02 * height;
    const double slope = 2 * 0.95 * g.half_width / height;  // box width per unit below the apex
    const double chars = static_cast<double>(g.label.size());
    const double text_height =
        std::clamp(2 * slope * (bottom - g.apex_y) / (chars + 2 * slope), 0.2 * height,
                   0.45 * height);
    const double top = bottom - text_height;
    const double half = slope * (top - g.apex_y) / 2;
    g.label_box = Rect<double>(g.apex_x - half, top, g.apex_x + half, bottom);

    if (s->solutions > 0) {
        for (int c = 1; c <= 20 && !g.mark_colour; ++c)
            if (t.folds.is_solution_colour(c) && s->colours[static_cast<std::size_t>(c)] > 0)
                g.mark_colour = c;
        // Above the count, inside the triangle.
        g.mark_y = g.apex_y + 0.35 * height;
        g.mark_x = g.apex_x;
        g.mark_r = std::min(0.6 * radius, 0.5 * g.half_width * 0.35);
    }
    return g;
}

bool glyph_contains(const glyph_shape& g, double x, double y)
{
    if (g.half_width <= 0 || g.base_y <= g.apex_y)
        return false;
    if (y >= g.bar_y1 && y <= g.bar_y2 && std::abs(x - g.apex_x) <= g.half_width)
        return true;
    if (y < g.apex_y || y > g.base_y)
        return false;
    return std::abs(x - g.apex_x) <= g.half_width * (y - g.apex_y) / (g.base_y - g.apex_y);
}

std::string fold_summary_text(const tree& t, int v, const std::vector<std::string>& names)
{
    const fold_summary* s = t.folds.summary(v);
    if (!s)
        return std::string();
    std::string text = "Folded subtree of node " + std::to_string(v) + "\n";
    text += "Nodes: " + grouped_count(s->nodes) + "\n";
    if (s->nodes > 0)
        text += "Depths: " + std::to_string(s->min_depth) + " to " + std::to_string(s->max_depth)
                + "\n";
    text += "Leaves: " + grouped_count(s->leaves) + "\n";
    text += "Solution nodes: " + grouped_count(s->solutions) + "\n";
    text += "Colours:\n";
    for (int c = 1; c <= 21; ++c) {
        const int i = c == 21 ? 0 : c;  // colours outside 1..20 last
        const int count = s->colours[static_cast<std::size_t>(i)];
        if (count == 0)
            continue;
        std::string name = i == 0 ? "other colours" : std::to_string(i);
        if (i != 0 && static_cast<std::size_t>(i) < names.size() && !names[static_cast<std::size_t>(i)].empty())
            name += " " + names[static_cast<std::size_t>(i)];
        text += "  " + name + ": " + grouped_count(count) + "\n";
    }
    return text;
}

void draw_glyph(Canvas& canvas, const glyph_looks& looks, const glyph_shape& g)
{
    const double corners[6] = {g.apex_x, g.apex_y, g.apex_x - g.half_width, g.base_y,
                               g.apex_x + g.half_width, g.base_y};
    if (looks.fill)
        canvas.fillPolygon(looks.fill, corners, 3);
    if (looks.outline) {
        canvas.drawLine(looks.outline, corners[0], corners[1], corners[2], corners[3]);
        canvas.drawLine(looks.outline, corners[2], corners[3], corners[4], corners[5]);
        canvas.drawLine(looks.outline, corners[4], corners[5], corners[0], corners[1]);
    }
    for (const glyph_shape::bar_part& part : g.bar) {
        const int id = looks.colours[static_cast<std::size_t>(part.colour)];
        if (id)
            canvas.fillRectangle(id, Rect<double>(part.x1, g.bar_y1, part.x2, g.bar_y2));
    }
    if (g.mark_colour && looks.colours[static_cast<std::size_t>(g.mark_colour)])
        canvas.fillCircle(looks.colours[static_cast<std::size_t>(g.mark_colour)], g.mark_x,
                          g.mark_y, g.mark_r);
    if (looks.text)
        canvas.drawString(looks.text, g.label.c_str(), static_cast<int>(g.label.size()),
                          g.label_box, 5, 0);
}

}  // namespace drel
