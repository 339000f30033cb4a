#ifndef DREL_PROGRESS_CHART_H
#define DREL_PROGRESS_CHART_H

// The "Search Progress" chart, drawn by cairo on any surface: the window's (cairo-xlib) and the
// files' (PNG, SVG, PDF) go through draw_progress_chart alone, so screen and files show the same.
// Curves are reduced to pixel columns (the lowest and highest value per column and the values
// where the column begins and ends) before they are drawn, so a redraw costs one pass over the
// samples whatever the window's size.

#include <string>
#include <vector>

#include "progress_model.h"

typedef struct _cairo cairo_t;

namespace drel {

struct chart_colour {
    double r = 0, g = 0, b = 0;
};

// Parses "#rrggbb" or one of a few colour names; false (and c left alone) otherwise.
bool parse_chart_colour(const char* text, chart_colour& c);

// The curves of the chart, as bits of progress_style::hidden.
enum progress_curve : unsigned {
    curve_upper = 1,
    curve_lower = 2,
    curve_best_open = 4,
    curve_incumbents = 8,
    curve_gap = 16,
    curve_nodes = 32,
    curve_open = 64,
};
// The curves' names as the resource file writes them: "upper", "lower", "best-open",
// "incumbents", "gap", "nodes", "open".
struct progress_curve_name {
    progress_curve curve;
    const char* name;
};
extern const progress_curve_name progress_curve_names[7];
// The curves named in a list separated by blanks or commas; unknown names are passed over.
unsigned parse_progress_curves(const char* text);

struct progress_style {
    chart_colour background{1, 1, 1};
    chart_colour text{0.15, 0.15, 0.15};
    chart_colour grid{0.88, 0.88, 0.88};
    chart_colour upper{0.84, 0.15, 0.16};
    chart_colour lower{0.12, 0.47, 0.71};
    chart_colour best_open{0.17, 0.63, 0.17};
    chart_colour gap{0.58, 0.40, 0.74};
    chart_colour nodes{0.55, 0.34, 0.29};
    chart_colour open{1.0, 0.50, 0.05};
    chart_colour clock{0.2, 0.2, 0.2};
    bool log_gap = false;
    bool log_time = false;  // decades of time instead of a linear axis
    unsigned hidden = 0;    // progress_curve bits of the curves left out
    bool shows(progress_curve c) const { return (hidden & c) == 0; }
};

struct progress_view {
    long long clock_cs = -1;  // replay clock; below 0 everything is drawn in full
    long long end_cs = -1;    // end of the time axis; below 0 the model's last sample
    std::string note;         // a line shown above the chart (what is missing and why)
};

// Round tick values between lo and hi, about target of them: 1, 2 or 5 times a power of ten.
std::vector<double> round_ticks(double lo, double hi, int target);

// The unit that suits a run of this length: "s" up to 2 minutes, "min" up to 2 hours, else "h";
// divisor is the unit's length in seconds.
const char* time_unit(double seconds, double& divisor);

// One pixel column of a step curve.
struct column_span {
    double lo, hi;      // range of the values in the column
    double first, last; // value where the column begins and where it ends
    bool any = false;   // the curve has a value somewhere in the column
};

// Reduces a step curve (value(sample) per sample; NaN or infinite: no value) to columns that
// begin at t0, column c ending (before) time end_of(c); the last one takes its end as well.
template <class Value, class End>
std::vector<column_span> reduce_to_column_ends(const std::vector<progress_sample>& samples,
                                               Value value, long long t0, int columns, End end_of);
// The same for columns of equal time spans from t0 to t1.
template <class Value>
std::vector<column_span> reduce_to_columns(const std::vector<progress_sample>& samples,
                                           Value value, long long t0, long long t1, int columns);

// Where the panels of a chart of w x h lie; the time under an x coordinate.
// On a log time axis t0 is the first decade the run reaches (at least 1/100 s); earlier times
// stand at its left edge.
struct progress_layout {
    double left = 0, right = 0;
    double top[3] = {}, bottom[3] = {};
    long long t0 = 0, t1 = 1;
    bool log_time = false;
    double x_of(long long t) const;
    long long time_at(double x) const;
    bool inside(double x, double y) const;
    // The time at which column c of `columns` across the panels ends.
    double column_end(int c, int columns) const;
};
progress_layout layout_progress_chart(double w, double h, const progress_model& model,
                                      const progress_view& view,
                                      const progress_style& style = progress_style());

// The time axis' ticks, left to right, with their labels in `unit`: round values at least a
// hundredth of a second (the stamps' resolution) apart, decades on a log axis.
struct time_tick {
    double x;
    std::string text;
};
std::vector<time_tick> time_ticks(const progress_layout& l, const char*& unit);

void draw_progress_chart(cairo_t* cr, double w, double h, const progress_model& model,
                         const progress_style& style, const progress_view& view);

// Writes the chart as PNG, SVG or PDF by the file's extension; false with a message when the
// name asks for none of them or the file cannot be written.
bool is_chart_file_name(const char* path);
bool save_progress_chart(const char* path, const progress_model& model, const progress_style& style,
                         const progress_view& view, int w, int h, std::string& error);

}  // namespace drel

#include "progress_chart_impl.h"

#endif
