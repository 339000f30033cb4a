#ifndef DREL_FOLD_GLYPH_H
#define DREL_FOLD_GLYPH_H

// The glyph of a folded subtree, display-free: where its parts go in the world and how they
// are drawn onto any canvas, so that the window, File > Print and the page export agree.

#include <array>
#include <string>
#include <vector>

#include "frontend/core/Canvas.h"
#include "frontend/core/Rect.h"

namespace drel {

class tree;

// The contexts a glyph is drawn in; 0 draws nothing of that part.
struct glyph_looks {
    int fill = 0;     // the triangle
    int outline = 0;  // its sides
    int text = 0;     // the count (a context with a font)
    std::array<int, 21> colours{};  // the node colours 1..20, for the bar and the mark
};

struct glyph_shape {
    double apex_x = 0, apex_y = 0;  // the triangle hangs from just below the node
    double base_y = 0, half_width = 0;
    struct bar_part {
        int colour;
        double x1, x2;
    };
    std::vector<bar_part> bar;  // left to right in colour order, widths by the counts
    double bar_y1 = 0, bar_y2 = 0;
    std::string label;  // the node count, grouped by thousands
    Rect<double> label_box;
    int mark_colour = 0;  // a solution colour found inside, 0 for none
    double mark_x = 0, mark_y = 0, mark_r = 0;
    // Everything the glyph may cover.
    Rect<double> bounds() const;
};

// "12,345".
std::string grouped_count(long long n);

// The glyph of folded node v where the last layout put the node; radius: the node radius.
glyph_shape glyph_geometry(const tree& t, int v, double radius);

void draw_glyph(Canvas& canvas, const glyph_looks& looks, const glyph_shape& glyph);

// Whether the point lies in the glyph's triangle or on its bar.
bool glyph_contains(const glyph_shape& glyph, double x, double y);

// What the window of a folded subtree shows: nodes, counts per colour (named by `names`, 1..20,
// where given), depth range, leaves and solution nodes. Empty for a node that is not folded.
std::string fold_summary_text(const tree& t, int v, const std::vector<std::string>& names);

}  // namespace drel

#endif
