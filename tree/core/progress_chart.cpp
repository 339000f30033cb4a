/*
 * Turns the samples of a search run into a chart of three stacked panels (bounds, gap, node
 * counts) over one time axis, on a cairo context or in a PNG, SVG or PDF file. A drawing starts
 * with the layout, which fixes the panel edges and the time range; the samples are then reduced to
 * pixel columns, the value axes are fitted to the visible curves, and grid, curves and legend are
 * painted in that order. The layout's conversions between time and x are shared by columns, ticks,
 * incumbent marks and the replay clock, so these line up. Saving runs the same drawing on a file
 * surface and reports success only after the stream has been closed.
 */
#include "progress_chart.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <strings.h>

#include "postscript/core/CairoPage.h"

namespace drel {

namespace {

constexpr double margin = 8;
constexpr double axis_width = 64;   // room for the value labels left of the panels
constexpr double legend_height = 20;
constexpr double time_axis_height = 22;
constexpr double panel_gap = 10;
constexpr double font_size = 11;
constexpr double faint_alpha = 0.3;

void set_colour(cairo_t* cr, const chart_colour& c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Infinity stands for "no bound yet" as much as NaN does: neither has a place on an axis, so the
// curve starts or breaks there.
bool usable(double v) { return !std::isnan(v) && std::fabs(v) < progress_infinity; }

// Labels one tick with just the decimals its step needs, so that neighbouring ticks differ: a step
// of 0.05 gives 2 decimals, a step of 20 none. Magnitudes from 1e6 up or below 1e-3 take three
// significant digits instead.
std::string format_value(double v, double step) {
    char text[32];
    if (v == 0) return "0";
    const double a = std::fabs(v);
    if (a >= 1e6 || a < 1e-3) {
        std::snprintf(text, sizeof text, "%.3g", v);
    } else {
        // The small subtraction keeps a step that is a power of ten from being rounded up: for 0.1
        // the logarithm may come out a hair above 1, and ceil would then ask for 2 decimals.
        int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
        std::snprintf(text, sizeof text, "%.*f", std::min(decimals, 6), v);
    }
    return text;
}

// A vertical mapping of values onto a panel.
struct value_axis {
    // On a log axis lo and hi are exponents of ten, not values: 0 and 2 span 1 to 100. They must
    // differ, as y() divides by their distance.
    double lo = 0, hi = 1;
    double top = 0, bottom = 1;
    bool log = false;
    double y(double v) const {
        double a = v, l = lo, h = hi;
        if (log) {
            // A log axis has no place for zero, so values below its lowest decade are drawn on the
            // bottom edge.
            a = std::log10(std::max(v, std::pow(10.0, lo)));
            // Written as a negation so that NaN is caught too, along with a logarithm that
            // rounding left just below lo.
            if (!(a >= l)) a = l;
        }
        return bottom - (a - l) / (h - l) * (bottom - top);
    }
};

// The alignments are fractions of the text's size: align_x 0 starts the text at x, 0.5 centres it
// and 1 ends it there; align_y 0 hangs it below y and 1 stands it above. The height comes from the
// font_size constant, so the context must already have that size set.
void text_at(cairo_t* cr, const std::string& text, double x, double y, double align_x,
             double align_y) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, x - e.x_advance * align_x, y + font_size * (1 - align_y) - 2);
    cairo_show_text(cr, text.c_str());
}

// Draws a step curve from its columns; a column without a value breaks the curve. Points lie
// on whole pixels and the lines are two pixels wide, so level stretches come out crisp.
void stroke_columns(cairo_t* cr, const std::vector<column_span>& cols, const progress_layout& l,
                    const value_axis& axis) {
    const double width = l.right - l.left;
    const double n = static_cast<double>(cols.size());
    auto y_of = [&](double v) { return std::round(axis.y(v)); };
    // True while the path ends at a value that still holds; last_y is its height and means nothing
    // otherwise.
    bool open_path = false;
    double last_y = 0;
    for (std::size_t c = 0; c < cols.size(); ++c) {
        const column_span& col = cols[c];
        const double x = std::round(l.left + static_cast<double>(c) * width / n);
        if (!col.any) {
            open_path = false;
            continue;
        }
        // A step curve keeps its value until the next sample, so the level line from the previous
        // column comes first, at the old height, and the vertical stroke over the column's range
        // follows.
        if (open_path && usable(col.first)) {
            cairo_line_to(cr, x, last_y);
        } else {
            cairo_new_sub_path(cr);
            // After a gap the path starts afresh. If the column begins without a value, its lowest
            // one serves as the starting point.
            cairo_move_to(cr, x, y_of(usable(col.first) ? col.first : col.lo));
        }
        // Lowest, highest and last value share one x, so a column with many changes becomes a
        // single vertical line that still leaves at the right height.
        cairo_line_to(cr, x, y_of(col.lo));
        cairo_line_to(cr, x, y_of(col.hi));
        if (usable(col.last)) {
            last_y = y_of(col.last);
            cairo_line_to(cr, x, last_y);
            open_path = true;
        } else {
            open_path = false;
        }
    }
    // The last value holds to the end of the axis.
    if (open_path) cairo_line_to(cr, l.right, last_y);
    cairo_stroke(cr);
}

// Widens lo and hi by the columns of one curve. The caller passes the same three variables for
// each curve of a panel: the first value found replaces the defaults, later ones extend the range,
// and with no value at all the defaults stay.
void value_range(const std::vector<column_span>& cols, double& lo, double& hi, bool& any) {
    for (const column_span& c : cols) {
        if (!c.any) continue;
        if (!any) {
            lo = c.lo;
            hi = c.hi;
            any = true;
        }
        lo = std::min(lo, c.lo);
        hi = std::max(hi, c.hi);
    }
}

// Leaves 5 % of room on both sides, 0..100 becoming -5..105. A flat range is opened up so that the
// axis has a height to divide by: 200 becomes 190..210, and 0 becomes -1..1.
void pad_range(double& lo, double& hi) {
    if (hi <= lo) {
        const double d = lo == 0 ? 1 : std::fabs(lo) * 0.05;
        lo -= d;
        hi += d;
    } else {
        const double d = (hi - lo) * 0.05;
        lo -= d;
        hi += d;
    }
}

void draw_value_ticks(cairo_t* cr, const progress_layout& l, const value_axis& axis,
                      const progress_style& style) {
    cairo_set_line_width(cr, 1);
    if (axis.log) {
        // One line per whole decade, the tolerance keeping the top one: exponents 0 to 2 give the
        // labels 1, 10 and 100.
        for (double e = std::ceil(axis.lo); e <= axis.hi + 1e-9; e += 1) {
            // The half pixel puts a line one unit wide on a single pixel row; on a whole
            // coordinate it would be smeared over two.
            const double y = std::round(axis.y(std::pow(10.0, e))) + 0.5;
            set_colour(cr, style.grid);
            cairo_move_to(cr, l.left, y);
            cairo_line_to(cr, l.right, y);
            cairo_stroke(cr);
            set_colour(cr, style.text);
            char text[32];
            std::snprintf(text, sizeof text, "%g", std::pow(10.0, e));
            text_at(cr, text, l.left - 4, y, 1, 0.5);
        }
        return;
    }
    // Aims at one tick per 30 units of panel height, and at two in a panel too low for that.
    const std::vector<double> ticks =
        round_ticks(axis.lo, axis.hi, std::max(2, static_cast<int>((axis.bottom - axis.top) / 30)));
    const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : 1;
    for (double v : ticks) {
        const double y = std::round(axis.y(v)) + 0.5;
        set_colour(cr, style.grid);
        cairo_move_to(cr, l.left, y);
        cairo_line_to(cr, l.right, y);
        cairo_stroke(cr);
        set_colour(cr, style.text);
        text_at(cr, format_value(v, step), l.left - 4, y, 1, 0.5);
    }
}

struct legend_item {
    const char* name;
    chart_colour colour;
};

}  // namespace

const progress_curve_name progress_curve_names[7] = {
    {curve_upper, "upper"}, {curve_lower, "lower"},   {curve_best_open, "best-open"},
    {curve_incumbents, "incumbents"}, {curve_gap, "gap"}, {curve_nodes, "nodes"},
    {curve_open, "open"},
};

// Whole words are compared, without regard to case: "gap, Open" gives 16 | 64 = 80. A null or
// empty text gives 0.
unsigned parse_progress_curves(const char* text) {
    unsigned curves = 0;
    if (!text) return curves;
    const char* p = text;
    while (*p) {
        const std::size_t n = std::strcspn(p, " \t,");
        // The lengths must agree as well, or a longer word that merely begins with a curve's name
        // would match it. A leading separator gives n = 0, which matches no name.
        for (const progress_curve_name& c : progress_curve_names)
            if (n == std::strlen(c.name) && strncasecmp(p, c.name, n) == 0) curves |= c.curve;
        p += n;
        p += std::strspn(p, " \t,");
    }
    return curves;
}

bool parse_chart_colour(const char* text, chart_colour& c) {
    if (!text) return false;
    while (*text == ' ' || *text == '\t') ++text;
    unsigned r, g, b;
    // Two hex digits per channel, so "#ff8000" becomes 1, 0.502, 0. Text after the six digits is
    // ignored, whereas a colour name has to match to its end.
    if (text[0] == '#' && std::strlen(text) >= 7 && std::sscanf(text + 1, "%2x%2x%2x", &r, &g, &b) == 3) {
        c = {r / 255.0, g / 255.0, b / 255.0};
        return true;
    }
    struct named {
        const char* name;
        chart_colour colour;
    };
    static const named names[] = {
        {"black", {0, 0, 0}},       {"white", {1, 1, 1}},        {"red", {1, 0, 0}},
        {"green", {0, 0.8, 0}},     {"blue", {0, 0, 1}},         {"orange", {1, 0.65, 0}},
        {"gray", {0.75, 0.75, 0.75}}, {"grey", {0.75, 0.75, 0.75}}, {"purple", {0.63, 0.13, 0.94}},
        {"brown", {0.65, 0.16, 0.16}},
    };
    for (const named& n : names)
        if (strcasecmp(text, n.name) == 0) {
            c = n.colour;
            return true;
        }
    return false;
}

std::vector<double> round_ticks(double lo, double hi, int target) {
    std::vector<double> ticks;
    // An empty or non-finite range gives no ticks; the negated comparison also turns away NaN.
    if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi) || target < 1) return ticks;
    // The raw step is rounded up to a round one, so the ticks come out near the target or fewer:
    // 0..100 with target 8 gives raw 12.5, power 10 and step 20, hence six ticks from 0 to 100.
    const double raw = (hi - lo) / target;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) {
            step = m * power;
            break;
        }
    // Adding up steps gathers rounding errors. The tolerance keeps a last tick that lands just
    // above hi, and a tick next to zero is made exactly 0, which format_value needs to print "0"
    // and not a tiny power of ten.
    for (double v = std::ceil(lo / step) * step; v <= hi + step * 1e-9; v += step)
        ticks.push_back(std::fabs(v) < step * 1e-9 ? 0.0 : v);
    return ticks;
}

const char* time_unit(double seconds, double& divisor) {
    if (seconds <= 120) {
        divisor = 1;
        return "s";
    }
    if (seconds <= 7200) {
        divisor = 60;
        return "min";
    }
    divisor = 3600;
    return "h";
}

namespace {

// The share of the axis from t0 to t, 0..1 once clamped.
double log_share(double t, long long t0, long long t1) {
    // Needs t0 >= 1 and t1 > t0, or the logarithm or the division breaks down;
    // layout_progress_chart sets log_time only when both hold.
    const double lo = std::log10(static_cast<double>(t0));
    return (std::log10(std::max(t, static_cast<double>(t0))) - lo) /
           (std::log10(static_cast<double>(t1)) - lo);
}

}  // namespace

double progress_layout::x_of(long long t) const {
    if (log_time) return left + log_share(static_cast<double>(t), t0, t1) * (right - left);
    return left + static_cast<double>(t - t0) / static_cast<double>(t1 - t0) * (right - left);
}

long long progress_layout::time_at(double x) const {
    // Positions outside the panels count as their nearest edge, except left of a log axis, where
    // the answer is time 0.
    const double f = std::min(1.0, std::max(0.0, (x - left) / (right - left)));
    if (log_time) {
        if (x < left) return 0;  // the times before the first decade
        const double lo = std::log10(static_cast<double>(t0));
        const double hi = std::log10(static_cast<double>(t1));
        // Halfway between t0 = 10 and t1 = 1000 lies 10^2 = 100. The minimum is there because the
        // power may round to just above t1.
        return std::min(t1, static_cast<long long>(std::llround(std::pow(10.0, lo + f * (hi - lo)))));
    }
    return t0 + static_cast<long long>(std::llround(f * static_cast<double>(t1 - t0)));
}

double progress_layout::column_end(int c, int columns) const {
    // The last column ends at t1 exactly, not at a computed value that could fall short of it and
    // lose the final sample.
    if (c + 1 >= columns) return static_cast<double>(t1);
    const double f = static_cast<double>(c + 1) / columns;
    if (log_time) {
        const double lo = std::log10(static_cast<double>(t0));
        return std::pow(10.0, lo + f * (std::log10(static_cast<double>(t1)) - lo));
    }
    return static_cast<double>(t0) + f * static_cast<double>(t1 - t0);
}

bool progress_layout::inside(double x, double y) const {
    // Two units of slack at the sides make the edges easier to hit. The gaps between the panels
    // count as inside.
    return x >= left - 2 && x <= right + 2 && y >= top[0] && y <= bottom[2];
}

progress_layout layout_progress_chart(double w, double h, const progress_model& model,
                                      const progress_view& view, const progress_style& style) {
    // Example for 800 x 400 without a note: the panels run from x 72 to 784, and 322 units of
    // height are shared out as 28..189, 199..279.5 and 289.5..370.
    progress_layout l;
    l.left = margin + axis_width;
    // Lower limits here and on the panels' bottom keep widths and heights above zero in a tiny
    // window, as the axes divide by them.
    l.right = std::max(l.left + 10, w - margin - 8);
    l.t0 = 0;
    // At least one hundredth of a second, so that an empty run still has a time span to divide by.
    l.t1 = std::max<long long>(1, view.end_cs >= 0 ? view.end_cs : model.end_time());
    if (style.log_time) {
        // From the decade of the first time after the start; a run that reaches no further
        // than that keeps the linear axis.
        long long first = l.t1;
        for (const progress_sample& s : model.samples())
            if (s.time_cs > 0) {
                first = s.time_cs;
                break;
            }
        long long decade = 1;
        while (decade * 10 <= first) decade *= 10;
        // A first time of 250 gives decade 100. If the axis ends at or before that decade no log
        // span is left, and t0 stays 0.
        if (decade < l.t1) {
            l.log_time = true;
            l.t0 = decade;
        }
    }
    const double top = margin + legend_height + (view.note.empty() ? 0 : legend_height);
    const double bottom = std::max(top + 30, h - margin - time_axis_height);
    const double room = bottom - top - 2 * panel_gap;
    const double shares[3] = {0.5, 0.25, 0.25};
    double y = top;
    for (int i = 0; i < 3; ++i) {
        l.top[i] = y;
        l.bottom[i] = y + room * shares[i];
        y = l.bottom[i] + panel_gap;
    }
    return l;
}

std::vector<time_tick> time_ticks(const progress_layout& l, const char*& unit) {
    std::vector<time_tick> ticks;
    if (l.log_time) {
        unit = "s";
        // Starts on a decade, so each tenfold step is one too: t0 = 10 and t1 = 2500 give 0.1, 1
        // and 10 s. The break comes before the multiplication, which therefore cannot overflow.
        for (long long t = l.t0; t <= l.t1; t *= 10) {
            char text[32];
            std::snprintf(text, sizeof text, "%g", static_cast<double>(t) / 100.0);
            ticks.push_back({l.x_of(t), text});
            if (t > l.t1 / 10) break;
        }
        return ticks;
    }
    double divisor = 1;
    const long long span = l.t1 - l.t0;
    const double seconds = static_cast<double>(span) / 100.0;
    unit = time_unit(seconds, divisor);
    // No finer than the stamps: ticks a fraction of a hundredth apart would share positions.
    const long long wanted = std::max(2LL, static_cast<long long>((l.right - l.left) / 80));
    const std::vector<double> values =
        round_ticks(0, seconds / divisor, static_cast<int>(std::max(1LL, std::min(span, wanted))));
    const double step = values.size() > 1 ? values[1] - values[0] : 1;
    for (double v : values) {
        const double cs = v * divisor * 100;
        // Worked out in floating point and not by x_of, which takes whole hundredths and would
        // shift a tick lying between two of them.
        const double share = (cs - static_cast<double>(l.t0)) / static_cast<double>(span);
        ticks.push_back({l.left + share * (l.right - l.left), format_value(v, step)});
    }
    return ticks;
}

void draw_progress_chart(cairo_t* cr, double w, double h, const progress_model& model,
                         const progress_style& style, const progress_view& view) {
    // Saves the caller's context state, which the matching restore at the end brings back. The
    // font is set before any text is measured or drawn.
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    set_colour(cr, style.background);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font_size);

    const progress_layout l = layout_progress_chart(w, h, model, view, style);
    const bool minimising = model.minimising();
    // About one column per unit of width, which is what lets stroke_columns place each column on a
    // whole pixel.
    const int columns = std::max(1, static_cast<int>(l.right - l.left));
    const auto& samples = model.samples();
    auto reduce = [&](auto value) {
        return reduce_to_column_ends(samples, value, l.t0, columns,
                                     [&](int c) { return l.column_end(c, columns); });
    };
    const bool show_upper = style.shows(curve_upper);
    const bool show_lower = style.shows(curve_lower);
    // Best open bound and open count need both the style's consent and a model that knows them;
    // otherwise they get no curve, legend entry or share in the axis range.
    const bool show_best = model.knows_node_bounds() && style.shows(curve_best_open);
    const bool show_incumbents = style.shows(curve_incumbents);
    const bool show_gap = style.shows(curve_gap);
    const bool show_nodes = style.shows(curve_nodes);
    const bool show_open = model.knows_open() && style.shows(curve_open);

    auto upper = reduce([](const progress_sample& s) { return s.upper; });
    auto lower = reduce([](const progress_sample& s) { return s.lower; });
    auto best = reduce([minimising](const progress_sample& s) { return s.best_open(minimising); });
    auto gap = reduce([minimising](const progress_sample& s) { return sample_gap(s, minimising); });
    auto nodes = reduce([](const progress_sample& s) { return static_cast<double>(s.nodes); });
    // A negative count means unknown and becomes NaN, so the curve breaks there instead of
    // dropping to zero.
    auto open = reduce(
        [](const progress_sample& s) { return s.open >= 0 ? static_cast<double>(s.open) : NAN; });

    // Value axes, over the curves that are shown.
    value_axis bounds_axis, gap_axis, count_axis;
    {
        double lo = 0, hi = 1;
        bool any = false;
        if (show_upper) value_range(upper, lo, hi, any);
        if (show_lower) value_range(lower, lo, hi, any);
        if (show_best) value_range(best, lo, hi, any);
        if (show_incumbents)
            for (const incumbent_mark& m : model.incumbents()) {
                // The marks take part in the range like a curve, so they stay in view even when
                // both bound curves are hidden.
                if (!any) lo = hi = m.value, any = true;
                lo = std::min(lo, m.value);
                hi = std::max(hi, m.value);
            }
        pad_range(lo, hi);
        bounds_axis = {lo, hi, l.top[0], l.bottom[0], false};
    }
    {
        double lo = 0, hi = 1;
        bool any = false;
        if (show_gap) value_range(gap, lo, hi, any);
        if (style.log_gap) {
            // The axis covers whole decades: gaps from 0.02 to 35 give exponents -2 to 2. A lowest
            // gap of 0 has no logarithm, so three decades below the top are shown instead.
            const double top = any && hi > 0 ? std::ceil(std::log10(hi)) : 2;
            double bottom = any && lo > 0 ? std::floor(std::log10(lo)) : top - 3;
            // At most eight decades, or one tiny gap would squeeze the rest of the curve together;
            // and at least one, as when every gap is 10 and both ends come out as 1.
            bottom = std::max(bottom, top - 8);
            if (bottom >= top) bottom = top - 1;
            gap_axis = {bottom, top, l.top[1], l.bottom[1], true};
        } else {
            lo = 0;
            // The floor of 1e-9 keeps the axis from collapsing when the gap is 0 throughout.
            hi = any ? std::max(hi, 1e-9) * 1.05 : 100;
            gap_axis = {lo, hi, l.top[1], l.bottom[1], false};
        }
    }
    {
        double lo = 0, hi = 1;
        bool any = false;
        if (show_nodes) value_range(nodes, lo, hi, any);
        if (show_open) value_range(open, lo, hi, any);
        // Counts start from zero and get 5 % of headroom. The top is at least 1, so a run with no
        // nodes still has an axis.
        count_axis = {0, std::max(1.0, hi * 1.05), l.top[2], l.bottom[2], false};
    }

    // Grid, ticks and frames.
    draw_value_ticks(cr, l, bounds_axis, style);
    draw_value_ticks(cr, l, gap_axis, style);
    draw_value_ticks(cr, l, count_axis, style);
    const char* unit = "s";
    double labels_end = -1e9;
    // time_ticks also sets unit, which is printed at the right end below the labels.
    for (const time_tick& t : time_ticks(l, unit)) {
        const double x = std::round(t.x) + 0.5;
        set_colour(cr, style.grid);
        for (int p = 0; p < 3; ++p) {
            cairo_move_to(cr, x, l.top[p]);
            cairo_line_to(cr, x, l.bottom[p]);
        }
        cairo_stroke(cr);
        cairo_text_extents_t e;
        cairo_text_extents(cr, t.text.c_str(), &e);
        // Ticks on a log axis or in a narrow window can crowd. A label less than 6 units from the
        // previous one is left out, while its grid line, already drawn, stays.
        if (x - e.x_advance / 2 < labels_end + 6) continue;
        labels_end = x + e.x_advance / 2;
        set_colour(cr, style.text);
        text_at(cr, t.text, x, l.bottom[2] + 3, 0.5, 0);
    }
    set_colour(cr, style.text);
    text_at(cr, unit, l.right, l.bottom[2] + 3 + font_size + 1, 1, 0);
    const char* titles[3] = {"Bounds", "Gap %", "Nodes"};
    for (int p = 0; p < 3; ++p) {
        set_colour(cr, style.text, 0.6);
        cairo_rectangle(cr, l.left + 0.5, std::round(l.top[p]) + 0.5, l.right - l.left - 1,
                        std::round(l.bottom[p] - l.top[p]) - 1);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        set_colour(cr, style.text);
        text_at(cr, titles[p], l.left + 4, l.top[p] + 2, 0, 0);
    }
    if (show_gap) {
        const std::string why = progress_gap_note(model);
        if (!why.empty()) {
            set_colour(cr, style.text);
            text_at(cr, why, (l.left + l.right) / 2, (l.top[1] + l.bottom[1]) / 2, 0.5, 0.5);
        }
    }

    // Curves: the whole run faint when a replay clock is set, then in full up to the clock.
    auto curves = [&](double alpha) {
        cairo_set_line_width(cr, 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        auto curve = [&](bool shown, const chart_colour& colour,
                         const std::vector<column_span>& cols, const value_axis& axis) {
            if (!shown) return;
            set_colour(cr, colour, alpha);
            stroke_columns(cr, cols, l, axis);
        };
        // Opens a saved state that the caller must close with cairo_restore. The clip intersects
        // with one already in force, which is how the replay clock's limit also applies inside
        // each panel.
        auto clip_to_panel = [&](int p) {
            cairo_save(cr);
            cairo_rectangle(cr, l.left, l.top[p], l.right - l.left, l.bottom[p] - l.top[p]);
            cairo_clip(cr);
        };
        // Later curves cover earlier ones, so the upper bound stays visible where the bounds meet.
        clip_to_panel(0);
        curve(show_best, style.best_open, best, bounds_axis);
        curve(show_lower, style.lower, lower, bounds_axis);
        curve(show_upper, style.upper, upper, bounds_axis);
        if (show_incumbents) {
            set_colour(cr, minimising ? style.upper : style.lower, alpha);
            for (const incumbent_mark& m : model.incumbents()) {
                // Without a new sub-path cairo would join each disc to the previous one by a line.
                // All discs are filled as one path, so overlapping marks do not add up to a darker
                // spot in the faint pass.
                cairo_new_sub_path(cr);
                cairo_arc(cr, l.x_of(m.time_cs), bounds_axis.y(m.value), 3, 0, 2 * M_PI);
            }
            cairo_fill(cr);
        }
        cairo_restore(cr);
        clip_to_panel(1);
        curve(show_gap, style.gap, gap, gap_axis);
        cairo_restore(cr);
        clip_to_panel(2);
        curve(show_nodes, style.nodes, nodes, count_axis);
        curve(show_open, style.open, open, count_axis);
        cairo_restore(cr);
    };
    if (view.clock_cs >= 0) {
        curves(faint_alpha);
        // A clock beyond the axis stops at its right edge, so the whole run is then drawn in full.
        const double x = l.x_of(std::min(view.clock_cs, l.t1));
        cairo_save(cr);
        // The second pass draws the same curves again and lets the clip cut them off at the clock,
        // so nothing has to be reduced anew for each clock position.
        cairo_rectangle(cr, 0, 0, x, h);
        cairo_clip(cr);
        curves(1.0);
        cairo_restore(cr);
        set_colour(cr, style.clock);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, std::round(x) + 0.5, l.top[0]);
        cairo_line_to(cr, std::round(x) + 0.5, l.bottom[2]);
        cairo_stroke(cr);
    } else {
        curves(1.0);
    }

    // Legend, of the curves shown.
    std::vector<legend_item> items;
    if (show_upper) items.push_back({"Upper bound", style.upper});
    if (show_lower) items.push_back({"Lower bound", style.lower});
    if (show_best) items.push_back({"Best open bound", style.best_open});
    if (show_incumbents) items.push_back({"Incumbent", minimising ? style.upper : style.lower});
    if (show_gap) items.push_back({"Gap", style.gap});
    if (show_nodes) items.push_back({"Nodes", style.nodes});
    if (show_open) items.push_back({"Open nodes", style.open});
    double x = l.left;
    const double y = margin + legend_height / 2;
    for (const legend_item& item : items) {
        set_colour(cr, item.colour);
        if (std::strcmp(item.name, "Incumbent") == 0) {
            cairo_arc(cr, x + 8, y, 3, 0, 2 * M_PI);
            cairo_fill(cr);
        } else {
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 16, y);
            cairo_stroke(cr);
        }
        set_colour(cr, style.text);
        cairo_text_extents_t e;
        cairo_text_extents(cr, item.name, &e);
        text_at(cr, item.name, x + 20, y, 0, 0.5);
        // The next entry starts after the 16-unit colour sample, a space of 4, the name and a
        // space of 14.
        x += 20 + e.x_advance + 14;
    }
    if (!view.note.empty()) {
        set_colour(cr, style.text);
        // The note takes a second row of legend height, which layout_progress_chart reserves only
        // when there is a note.
        text_at(cr, view.note, l.left, margin + legend_height + legend_height / 2, 0, 0.5);
    }
    cairo_restore(cr);
}

bool is_chart_file_name(const char* path) { return cairoFormat(path).has_value(); }

namespace {

// Passes cairo's output to the stdio stream given as closure. A short write is reported as an
// error, which cairo keeps in the surface's status or returns from the PNG call.
cairo_status_t write_to(void* closure, const unsigned char* data, unsigned int length) {
    return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length
               ? CAIRO_STATUS_SUCCESS
               : CAIRO_STATUS_WRITE_ERROR;
}

struct surface_deleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct context_deleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
// Closes the stream on an early exit. The normal path releases it first and closes it by hand,
// because a deleter cannot report that fclose failed.
struct file_closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool save_progress_chart(const char* path, const progress_model& model, const progress_style& style,
                         const progress_view& view, int w, int h, std::string& error) {
    // The format is settled before the file is opened, so a name with another extension neither
    // creates nor truncates anything.
    const auto format = cairoFormat(path);
    if (!format) {
        error = std::string("not a chart file name (.png, .svg, .pdf): ") + path;
        return false;
    }
    // Declared before the surface and so destroyed after it: PDF and SVG surfaces write to this
    // stream until they are finished.
    std::unique_ptr<std::FILE, file_closer> out(std::fopen(path, "wb"));
    if (!out) {
        error = std::string("cannot write ") + path;
        return false;
    }
    std::unique_ptr<cairo_surface_t, surface_deleter> surface;
    switch (*format) {
    case CairoFormat::pdf:
        // For PDF and SVG w and h are points, for PNG they are pixels.
        surface.reset(cairo_pdf_surface_create_for_stream(write_to, out.get(), w, h));
        break;
    case CairoFormat::svg:
        surface.reset(cairo_svg_surface_create_for_stream(write_to, out.get(), w, h));
        break;
    case CairoFormat::png:
        surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
        break;
    }
    bool ok = cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        // The inner scope drops the context before the surface is finished. Errors in cairo are
        // sticky, so one status check after the drawing covers all its calls.
        std::unique_ptr<cairo_t, context_deleter> cr(cairo_create(surface.get()));
        draw_progress_chart(cr.get(), w, h, model, style, view);
        ok = cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
    }
    // An image surface writes nothing by itself, so the PNG is encoded here.
    if (ok && *format == CairoFormat::png)
        ok = cairo_surface_write_to_png_stream(surface.get(), write_to, out.get()) == CAIRO_STATUS_SUCCESS;
    // Finishing makes a PDF or SVG surface write out what is left, so it must come before the
    // flush and the close; its status is read again because that output can fail too.
    cairo_surface_finish(surface.get());
    ok = ok && cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
    surface.reset();
    // A write that failed in the middle (a full disk, a file size limit) leaves its mark on the
    // stream only: cairo does not always pass it on, and a flush after it may succeed.
    ok = std::fflush(out.get()) == 0 && !std::ferror(out.get()) && ok;
    // The close stands first in the condition so that it runs even after an earlier failure. It
    // can itself reveal a write error.
    ok = std::fclose(out.release()) == 0 && ok;
    if (!ok) error = std::string("cannot write ") + path;
    return ok;
}

}  // namespace drel
