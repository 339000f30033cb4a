// The progress model keeps one record per node number (colour, bound) and, for the open nodes
// whose bound is known, an ordered multiset of their bounds: its first and last element are the
// best open bound of a minimisation and of a maximisation, kept up to date in O(log n) per
// event instead of a scan over the open nodes. Samples are taken per hundredth of a second:
// events with equal stamps make one sample, and a value that changes and changes back within a
// hundredth leaves none.

#include "progress_model.h"

#include "emulation_time.h"
#include "file_header.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace drel {

namespace {

constexpr double missing = std::numeric_limits<double>::quiet_NaN();

// Node numbers may run ahead of the nodes seen by this much (or by as many as there are) before
// an event is taken for a broken line: one line must not cost memory out of proportion.
constexpr long long max_jump_ahead = 1 << 16;

bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool same_state(const progress_sample& a, const progress_sample& b) {
    return a.nodes == b.nodes && a.open == b.open && a.closed == b.closed &&
           same(a.upper, b.upper) &&
           same(a.lower, b.lower) && same(a.best_low, b.best_low) &&
           same(a.best_high, b.best_high);
}

progress_sample initial_state(bool knows_open) {
    progress_sample s;
    s.open = knows_open ? 0 : -1;
    s.upper = s.lower = s.best_low = s.best_high = missing;
    return s;
}

}  // namespace

progress_settings make_progress_settings(const char* open_colours, const char* bound_label) {
    progress_settings s;
    if (open_colours) {
        const char* p = open_colours;
        while (*p) {
            char* end = nullptr;
            const long v = std::strtol(p, &end, 10);
            if (end == p) {
                ++p;  // separators and anything else between the numbers
                continue;
            }
            if (v >= 0 && v < 64) s.open_colours.push_back(static_cast<int>(v));
            p = end;
        }
    }
    if (bound_label) {
        std::string label = bound_label;
        while (!label.empty() && (label.back() == ' ' || label.back() == '\t')) label.pop_back();
        s.bound_label = label;
    }
    return s;
}

double progress_gap(double upper, double lower, double best_open, bool minimising) {
    if (minimising && std::isnan(lower)) lower = best_open;
    if (!minimising && std::isnan(upper)) upper = best_open;
    if (std::isnan(upper) || std::isnan(lower) || is_infinite_value(upper) ||
        is_infinite_value(lower))
        return missing;
    if (upper == 0 || lower == 0 || (upper < 0) != (lower < 0)) return missing;
    return 100.0 * std::fabs(upper - lower) / std::min(std::fabs(upper), std::fabs(lower));
}

double sample_gap(const progress_sample& s, bool minimising) {
    if (s.closed) {
        const double incumbent = minimising ? s.upper : s.lower;
        if (!std::isnan(incumbent) && !is_infinite_value(incumbent)) return 0.0;
    }
    return progress_gap(s.upper, s.lower, s.best_open(minimising), minimising);
}

std::string bounds_status_text(bool has_upper, double upper, bool has_lower, double lower) {
    std::string text;
    char line[80];
    auto put = [&](const char* label, double v) {
        if (is_infinite_value(v))
            std::snprintf(line, sizeof line, "%s: %s\n", label, v < 0 ? "-inf" : "inf");
        else
            std::snprintf(line, sizeof line, "%s: %f\n", label, v);
        text += line;
    };
    if (has_upper) put("Upper Bound", upper);
    if (has_lower) put("Lower Bound", lower);
    const double gap = has_upper && has_lower ? progress_gap(upper, lower, missing, true) : missing;
    if (!std::isnan(gap)) {
        std::snprintf(line, sizeof line, "Gap: %.4f %%\n", gap);
        text += line;
    }
    return text;
}

progress_model::progress_model(progress_settings settings) : settings_(std::move(settings)) {
    for (int c : settings_.open_colours) open_mask_ |= 1ULL << c;
    reset();
}

void progress_model::reset() {
    flags_.clear();
    flags_.shrink_to_fit();
    bounds_.clear();
    bounds_.shrink_to_fit();
    created_ = open_ = 0;
    open_bounds_.clear();
    upper_ = lower_ = missing;
    seen_upper_ = seen_lower_ = false;
    time_ = 0;
    samples_.clear();
    upper_marks_.clear();
    lower_marks_.clear();
}

void progress_model::set_time(long long time_cs) { time_ = std::max(time_, time_cs); }

bool progress_model::is_open_colour(int colour) const {
    return colour >= 0 && colour < 64 && ((open_mask_ >> colour) & 1) != 0;
}

double progress_model::missing_bound() { return missing; }

int progress_model::node(int number, bool create) {
    if (number < 1) return 0;
    const auto n = static_cast<long long>(number);
    const auto size = static_cast<long long>(flags_.size());
    if (n < size) return (flags_[static_cast<std::size_t>(n)] & exists_flag) || create ? number : 0;
    if (!create || n - size > std::max(size, max_jump_ahead)) return 0;
    flags_.resize(static_cast<std::size_t>(n) + 1, 0);
    if (!settings_.bound_label.empty()) bounds_.resize(flags_.size(), missing);
    return number;
}

void progress_model::set_colour(int slot, int colour) {
    unsigned char& flags = flags_[static_cast<std::size_t>(slot)];
    const bool was = (flags & exists_flag) && (flags & open_flag);
    const bool is = is_open_colour(colour);
    flags = static_cast<unsigned char>(is ? flags | open_flag : flags & ~open_flag);
    if (was == is) return;
    open_ += is ? 1 : -1;
    const double bound = bound_of(slot);
    if (!std::isnan(bound)) {
        if (is)
            open_bounds_.insert(bound);
        else
            open_bounds_.erase(open_bounds_.find(bound));
    }
}

void progress_model::set_bound(int slot, double bound) {
    double& old = bounds_[static_cast<std::size_t>(slot)];
    if (same(old, bound)) return;
    if (flags_[static_cast<std::size_t>(slot)] & open_flag) {
        if (!std::isnan(old)) open_bounds_.erase(open_bounds_.find(old));
        if (!std::isnan(bound)) open_bounds_.insert(bound);
    }
    old = bound;
}

void progress_model::add_node(int, int number, int colour) {
    const int n = node(number, true);
    if (!n) return;
    if (!(flags_[static_cast<std::size_t>(n)] & exists_flag)) ++created_;
    set_colour(n, colour);
    flags_[static_cast<std::size_t>(n)] |= exists_flag;
    record();
}

void progress_model::paint_node(int number, int colour) {
    // The tree refuses colours outside 1..20 too.
    if (colour < 1 || colour > 20) return;
    const int n = node(number, false);
    if (!n) return;
    set_colour(n, colour);
    record();
}

// Decodes the information part of a text (escapes as in split_node_text; the short text between
// "\i" marks is no part of it) and reads the number after the label, which must begin the text
// or follow white space.
double progress_model::bound_in(const char* text, bool& found) const {
    found = false;
    const std::string& label = settings_.bound_label;
    if (label.empty()) return missing;
    // Most texts are read where they stand: the label is looked for in the text as written, which
    // is the same as in the decoded text as long as no escaped backslash can make an escape
    // look like another and the label has no backslash of its own.
    if (label.find('\\') == std::string::npos && !std::strstr(text, "\\\\") &&
        strnlen(text, line_size) < static_cast<std::size_t>(line_size)) {
        double value = missing;
        for (const char* at = std::strstr(text, label.c_str()); at;
             at = std::strstr(at + 1, label.c_str())) {
            // White space before it: a blank, or an escaped line feed or tab.
            const bool after_space =
                at == text || at[-1] == ' ' || at[-1] == '\t' || at[-1] == '\n' ||
                (at - text >= 2 && at[-2] == '\\' && (at[-1] == 'n' || at[-1] == 't'));
            if (!after_space) continue;
            // Inside the short text (between "\i" marks) it is no part of the information.
            int marks = 0;
            for (const char* m = std::strstr(text, "\\i"); m && m < at; m = std::strstr(m + 2, "\\i"))
                ++marks;
            if (marks % 2 != 0) continue;
            found = true;
            const char* start = at + label.size();
            for (;;) {
                if (*start == ' ' || *start == '\t') ++start;
                // strtod would skip a decoded line feed as well.
                else if (start[0] == '\\' && (start[1] == 't' || start[1] == 'n')) start += 2;
                else break;
            }
            char* end = nullptr;
            const double v = std::strtod(start, &end);
            value = end == start || std::isnan(v) ? missing : v;
        }
        return value;
    }
    char info[line_size + 1];
    std::size_t length = 0;
    bool short_mode = false;
    for (const char* p = text; *p && p - text < line_size; ++p) {
        char c = *p;
        if (c == '\\') {
            if (!*++p) break;
            c = *p;
            if (c == 'i') {
                short_mode = !short_mode;
                continue;
            }
            if (c == 'n') c = '\n';
            else if (c == 't') c = '\t';
        }
        if (!short_mode) info[length++] = c;
    }
    info[length] = '\0';
    double value = missing;
    for (const char* at = std::strstr(info, label.c_str()); at;
         at = std::strstr(at + 1, label.c_str())) {
        if (at > info && !is_space(static_cast<unsigned char>(at[-1]))) continue;
        found = true;
        const char* start = at + label.size();
        while (*start == ' ' || *start == '\t') ++start;
        char* end = nullptr;
        const double v = std::strtod(start, &end);
        value = end == start || std::isnan(v) ? missing : v;
    }
    return value;
}

void progress_model::set_node_information(int number, const char* text) {
    const int n = node(number, false);
    if (!n || !text || settings_.bound_label.empty()) return;
    bool found = false;
    const double bound = bound_in(text, found);
    set_bound(n, bound);  // a text without the label leaves the node without a bound
    record();
}

void progress_model::add_node_information(int number, const char* text) {
    const int n = node(number, false);
    if (!n || !text || settings_.bound_label.empty()) return;
    bool found = false;
    const double bound = bound_in(text, found);
    if (!found) return;
    set_bound(n, bound);
    record();
}

void progress_model::set_upper_bound(double value) {
    if (std::isnan(value)) return;
    seen_upper_ = true;
    if (!is_infinite_value(value) && (upper_marks_.empty() || value < upper_marks_.back().value))
        upper_marks_.push_back({time_, value});
    upper_ = value;
    record();
}

void progress_model::set_lower_bound(double value) {
    if (std::isnan(value)) return;
    seen_lower_ = true;
    if (!is_infinite_value(value) && (lower_marks_.empty() || value > lower_marks_.back().value))
        lower_marks_.push_back({time_, value});
    lower_ = value;
    record();
}

void progress_model::finish() {
    if (!knows_open() || open_ != 0 || created_ == 0 || samples_.empty()) return;
    samples_.back().closed = true;
}

progress_sample progress_model::current() const {
    progress_sample s;
    s.time_cs = time_;
    s.nodes = created_;
    s.open = knows_open() ? open_ : -1;
    s.upper = upper_;
    s.lower = lower_;
    s.best_low = s.best_high = missing;
    if (knows_node_bounds() && !open_bounds_.empty()) {
        s.best_low = *open_bounds_.begin();
        s.best_high = *open_bounds_.rbegin();
    }
    return s;
}

void progress_model::record() {
    const progress_sample now = current();
    if (!samples_.empty() && samples_.back().time_cs == now.time_cs) {
        samples_.pop_back();
        // Changed and changed back within the hundredth: nothing to show for it.
        const progress_sample before =
            samples_.empty() ? initial_state(knows_open()) : samples_.back();
        if (!same_state(before, now)) samples_.push_back(now);
        return;
    }
    const progress_sample before = samples_.empty() ? initial_state(knows_open()) : samples_.back();
    if (!same_state(before, now)) samples_.push_back(now);
}

progress_sample progress_model::at(long long time_cs) const {
    auto it = std::upper_bound(samples_.begin(), samples_.end(), time_cs,
                               [](long long t, const progress_sample& s) { return t < s.time_cs; });
    if (it == samples_.begin()) {
        progress_sample s = initial_state(knows_open());
        s.time_cs = time_cs;
        return s;
    }
    return *(it - 1);
}

void apply_progress_event(progress_model& model, const tree_event& e) {
    switch (e.letter) {
    case 'N': model.add_node(e.parent, e.node, e.colour); break;
    case 'P': model.paint_node(e.node, e.colour); break;
    case 'I': model.set_node_information(e.node, e.text); break;
    case 'A': model.add_node_information(e.node, e.text); break;
    case 'U': model.set_upper_bound(e.value); break;
    case 'L': model.set_lower_bound(e.value); break;
    default: break;
    }
}

bool progress_file_pass::open(const char* path) {
    done_ = true;
    in_.close();
    if (!path || !in_.open(path)) return false;
    if (read_file_header(in_).kind() != file_kind::time_stamped) return false;
    if (!in_.seek(0) || !skip_time_stamped_header(in_)) return false;
    done_ = false;
    return true;
}

bool progress_file_pass::step(progress_model& model, long long max_events) {
    for (long long i = 0; i < max_events && !done_; ++i) {
        time_stamp t;
        // The replay ends at the first line that has no stamp; so does the pass.
        if (!read_time_stamp(in_, t)) {
            done_ = true;
            break;
        }
        model.set_time(time_stamp_ms(t) / 10);
        if (!read_timed_event(in_, event_)) {
            if (in_.peek() == EOF) done_ = true;
            continue;
        }
        apply_progress_event(model, event_);
    }
    if (done_) {
        in_.close();
        model.finish();
    }
    return !done_;
}

double progress_file_pass::fraction() const {
    // The length of a compressed file's content would cost a pass of its own.
    return done_ ? 1.0 : in_.read_share();
}

namespace {

void put_value(std::string& row, double v) {
    row.push_back(',');
    if (std::isnan(v)) return;
    if (is_infinite_value(v)) {
        row += v < 0 ? "-inf" : "inf";
        return;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", v);
    row += text;
}

}  // namespace

bool write_progress_csv(std::FILE* out, const progress_model& model) {
    std::fputs("time_s,nodes,open_nodes,upper,lower,best_open_bound,gap_percent\n", out);
    const bool minimising = model.minimising();
    std::string row;
    std::string previous;
    for (const progress_sample& s : model.samples()) {
        char text[64];
        std::snprintf(text, sizeof text, "%lld.%02lld,%lld,", s.time_cs / 100, s.time_cs % 100,
                      s.nodes);
        row = text;
        if (s.open >= 0) row += std::to_string(s.open);
        put_value(row, s.upper);
        put_value(row, s.lower);
        const double best = s.best_open(minimising);
        put_value(row, best);
        row.push_back(',');
        const double gap = sample_gap(s, minimising);
        if (!std::isnan(gap)) {
            std::snprintf(text, sizeof text, "%.4f", gap);
            row += text;
        }
        // A change of the open nodes' bound on the side that is not shown is no change here.
        const std::size_t comma = row.find(',');
        if (row.compare(comma, std::string::npos, previous) == 0) continue;
        previous.assign(row, comma, std::string::npos);
        row.push_back('\n');
        std::fputs(row.c_str(), out);
    }
    return std::fflush(out) == 0 && !std::ferror(out);
}

std::string progress_gap_note(const progress_model& model) {
    const bool minimising = model.minimising();
    bool incumbent = false, other = false, infinite = false;
    for (const progress_sample& s : model.samples()) {
        if (!std::isnan(sample_gap(s, minimising))) return "";
        const double mine = minimising ? s.upper : s.lower;
        double theirs = minimising ? s.lower : s.upper;
        if (std::isnan(theirs)) theirs = s.best_open(minimising);
        incumbent = incumbent || !std::isnan(mine);
        other = other || !std::isnan(theirs);
        infinite = infinite || is_infinite_value(mine) || is_infinite_value(theirs);
    }
    const char* own = minimising ? "upper" : "lower";
    const char* side = minimising ? "lower" : "upper";
    const char* letter = minimising ? "L" : "U";
    char text[200];
    if (!incumbent)
        std::snprintf(text, sizeof text, "No gap: the run has no %s bound.", own);
    else if (!other && !model.knows_node_bounds())
        std::snprintf(text, sizeof text,
                      "No gap: no %s bound (no %s line, and no best open bound without "
                      "OpenColors and NodeBoundLabel).",
                      side, letter);
    else if (!other)
        std::snprintf(text, sizeof text, "No gap: no %s bound and no best open bound.", side);
    else if (infinite)
        std::snprintf(text, sizeof text,
                      "No gap: a bound is infinite, or they have opposite signs or one is 0.");
    else
        std::snprintf(text, sizeof text, "No gap: the bounds have opposite signs or one is 0.");
    return text;
}

}  // namespace drel
