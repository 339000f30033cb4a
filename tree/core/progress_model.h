#ifndef DREL_PROGRESS_MODEL_H
#define DREL_PROGRESS_MODEL_H

// The search's progress over time, without X: the events that change the tree go in, step
// curves of the nodes created, the open nodes, the upper and lower bound and the best bound of
// the open nodes come out, one sample per hundredth of a second in which one of them changed.
// The same model serves the one pass over a time-stamped file, the replay and the online
// stream, and the CSV file and the chart are made from it.

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tree_format.h"
#include "tree_stream.h"

namespace drel {

// What the resource file adds: the colours of open nodes (empty: unknown) and the label after
// which a node's information text holds its bound (empty: none).
struct progress_settings {
    std::vector<int> open_colours;
    std::string bound_label;
};

// Reads "OpenColors" (numbers separated by blanks or commas) and "NodeBoundLabel" from the
// values of a resource file; null values leave the setting out.
progress_settings make_progress_settings(const char* open_colours, const char* bound_label);

// Values of at least this size stand for "none" or "infinite" in solver output.
constexpr double progress_infinity = 1e20;
inline bool is_infinite_value(double v) { return v >= progress_infinity || v <= -progress_infinity; }

// A value that is missing is NaN.
struct progress_sample {
    long long time_cs = 0;  // hundredths of a second since the start of the run
    long long nodes = 0;
    long long open = -1;  // -1: open colours unknown
    double upper;
    double lower;
    // The lowest and the highest bound of the open nodes: the best open bound of a
    // minimisation and of a maximisation (which one a file is may show only late).
    double best_low;
    double best_high;
    double best_open(bool minimising) const { return minimising ? best_low : best_high; }
    // The run ended here with no open node left: the incumbent is proven, the gap is 0.
    bool closed = false;
};

struct incumbent_mark {
    long long time_cs;
    double value;
};

// 100 * |upper - lower| / min(|upper|, |lower|); NaN while a side is missing or infinite, when
// the sides have opposite signs or one of them is 0. best_open stands in for the side that has
// no value: the lower bound when minimising, the upper one when maximising.
double progress_gap(double upper, double lower, double best_open, bool minimising);
// The gap of a sample: progress_gap, or 0 once the run closed with an incumbent.
double sample_gap(const progress_sample& s, bool minimising);

// The status panel's text for the bounds known (a value of absolute value 1e20 or more is
// written as infinite), with the gap when both are known and it can be computed.
std::string bounds_status_text(bool has_upper, double upper, bool has_lower, double lower);

class progress_model {
public:
    explicit progress_model(progress_settings settings = {});

    void reset();
    const progress_settings& settings() const { return settings_; }

    // The clock of the events that follow; a time before the latest seen counts as that one.
    void set_time(long long time_cs);
    long long time() const { return time_; }

    void add_node(int parent, int node, int colour);
    void paint_node(int node, int colour);
    // Texts as the file writes them (escapes not yet decoded).
    void set_node_information(int node, const char* text);
    void add_node_information(int node, const char* text);
    void set_upper_bound(double value);
    void set_lower_bound(double value);
    // The run is over: when no node is left open, its last sample closes the gap.
    void finish();

    // The incumbent comes from "U" lines unless "L" lines came and "U" lines did not.
    bool minimising() const { return !(seen_lower_ && !seen_upper_); }
    bool knows_open() const { return !settings_.open_colours.empty(); }
    bool knows_node_bounds() const { return knows_open() && !settings_.bound_label.empty(); }

    const std::vector<progress_sample>& samples() const { return samples_; }
    // Improvements of the incumbent: falling "U" values, rising "L" values.
    const std::vector<incumbent_mark>& incumbents() const {
        return minimising() ? upper_marks_ : lower_marks_;
    }
    // The state after the last event (also when it is not a sample yet).
    progress_sample current() const;
    // The sample in force at a time (the initial state before the first one).
    progress_sample at(long long time_cs) const;
    long long end_time() const { return samples_.empty() ? 0 : samples_.back().time_cs; }

private:
    // Per node only what the curves need: whether it was created and whether its colour is an
    // open one, and its bound only when the texts hold bounds. A stream of a million nodes
    // keeps this beside the tree for the whole run.
    enum : unsigned char { exists_flag = 1, open_flag = 2 };
    // The node's slot (its number), made when `create`; 0 for none.
    int node(int number, bool create);
    bool is_open_colour(int colour) const;
    double bound_of(int slot) const {
        return bounds_.empty() ? missing_bound() : bounds_[static_cast<std::size_t>(slot)];
    }
    static double missing_bound();
    void set_colour(int slot, int colour);
    void set_bound(int slot, double bound);
    void record();
    double bound_in(const char* text, bool& found) const;

    progress_settings settings_;
    unsigned long long open_mask_ = 0;  // colours 0..63
    std::vector<unsigned char> flags_;  // by node number
    std::vector<double> bounds_;        // by node number; empty without a bound label
    long long created_ = 0;
    long long open_ = 0;
    std::multiset<double> open_bounds_;
    double upper_;
    double lower_;
    bool seen_upper_ = false;
    bool seen_lower_ = false;
    long long time_ = 0;
    std::vector<progress_sample> samples_;
    std::vector<incumbent_mark> upper_marks_;
    std::vector<incumbent_mark> lower_marks_;
};

// Applies one event line as read by read_timed_event.
void apply_progress_event(progress_model& model, const tree_event& e);

// The one pass over a time-stamped file, a slice at a time: reads the stamps and events the
// replay reads, with the same readers, and hands them to a model.
class progress_file_pass {
public:
    // False when the file is no readable time-stamped tree file.
    bool open(const char* path);
    // Reads up to max_events events; false once the file is over.
    bool step(progress_model& model, long long max_events);
    bool done() const { return done_; }
    // Share of the file read so far, 0..1.
    double fraction() const;

private:
    tree_stream in_;
    tree_event event_;
    bool done_ = true;
};

// Writes the model as CSV; false when the stream failed.
bool write_progress_csv(std::FILE* out, const progress_model& model);

// Why the run has no gap at any time (one line), or empty when it has one somewhere.
std::string progress_gap_note(const progress_model& model);

}  // namespace drel

#endif
