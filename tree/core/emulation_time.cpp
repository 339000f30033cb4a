#include "emulation_time.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "frontend/core/RegularFile.h"
#include "tree_stream.h"

namespace drel {

namespace {

// The offset at which the file's last line that is not blank begins, or -1 when there is none or
// the file cannot be read. Looks backwards from the end a chunk at a time and keeps no chunk: a
// last line (or a run of blank lines after it) may be as long as the file.
long last_nonblank_line_start(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(f);
    if (end < 0) return -1;
    char chunk[4096];
    bool in_line = false;  // a character that is not blank has been passed
    for (long start = end; start > 0;) {
        const long room = static_cast<long>(sizeof chunk);
        const long from = start > room ? start - room : 0;
        const std::size_t n = static_cast<std::size_t>(start - from);
        if (std::fseek(f, from, SEEK_SET) != 0 || std::fread(chunk, 1, n, f) != n) return -1;
        for (std::size_t i = n; i-- > 0;) {
            const char c = chunk[i];
            if (in_line && c == '\n') return from + static_cast<long>(i) + 1;
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') in_line = true;
        }
        start = from;
    }
    return in_line ? 0 : -1;
}

// The characters of an open file from where it stands, for the field readers.
struct file_source {
    std::FILE* f;
    int get() { return std::getc(f); }
    int peek() {
        const int c = std::getc(f);
        if (c != EOF) std::ungetc(c, f);
        return c;
    }
};

bool is_blank(int c) { return c == ' ' || c == '\t' || c == '\r'; }

// The plain file's last line is found from its end, at once: the work is bounded by the blanks
// after it.
bool last_time_stamp_backwards(const char* path, time_stamp& t) {
    std::FILE* f = openRegularFile(path);
    if (!f) return false;
    // Only blanks follow the line, and a time stamp cannot run on into them.
    const long start = last_nonblank_line_start(f);
    file_source in{f};
    const bool found = start >= 0 && std::fseek(f, start, SEEK_SET) == 0 && read_time_stamp(in, t);
    std::fclose(f);
    return found;
}

}  // namespace

bool read_last_time_stamp(const char* path, time_stamp& t) {
    last_time_stamp_reader reader(path);
    while (!reader.step(LLONG_MAX)) {
    }
    return reader.found(t);
}

last_time_stamp_reader::last_time_stamp_reader(const char* path) : path_(path ? path : "") {
    // A pipe or device would hold the reader up.
    if (!in_.open(path_.c_str())) {
        done_ = true;
    } else if (!in_.compressed()) {
        in_.close();
        done_ = true;
        found_ = last_time_stamp_backwards(path_.c_str(), stamp_);
    }
}

last_time_stamp_reader::~last_time_stamp_reader() = default;

// A compressed file cannot be read backwards: it is read through once, keeping the beginning of
// the last line that is not blank (what a time stamp needs, after the line's leading blanks).
bool last_time_stamp_reader::step(long long bytes) {
    if (done_) return true;
    const long long at = in_.tell();
    const long long until = bytes > LLONG_MAX - at ? LLONG_MAX : at + bytes;
    for (;;) {
        const int c = in_.get();
        if (c == EOF || c == '\n') {
            if (!blank_) last_.swap(line_);
            if (c == EOF) break;
            line_.clear();
            blank_ = true;
        } else if (!blank_ || !is_blank(c)) {
            blank_ = false;
            if (line_.size() < line_size) line_.push_back(static_cast<char>(c));
        }
        if (in_.tell() >= until) return false;
    }
    done_ = true;
    failed_ = in_.failed();
    if (failed_) failure_text_ = in_.failure_text();
    in_.close();
    if (!failed_ && !last_.empty()) {
        text_source source(last_.data(), last_.data() + last_.size());
        found_ = read_time_stamp(source, stamp_);
    }
    return true;
}

bool last_time_stamp_reader::found(time_stamp& t) const {
    if (found_) t = stamp_;
    return found_;
}

time_stamp remaining_time(const time_stamp& total, const time_stamp& current, bool& negative) {
    time_stamp r;
    int borrow = 0;
    r.hundredths = total.hundredths - current.hundredths;
    if (r.hundredths < 0) {
        r.hundredths += 100;
        borrow = 1;
    }
    r.seconds = total.seconds - borrow - current.seconds;
    borrow = 0;
    if (r.seconds < 0) {
        r.seconds += 60;
        borrow = 1;
    }
    r.minutes = total.minutes - borrow - current.minutes;
    borrow = 0;
    if (r.minutes < 0) {
        r.minutes += 60;
        borrow = 1;
    }
    const int hours = total.hours - borrow;
    negative = hours < current.hours;
    r.hours = negative ? hours : hours - current.hours;
    return r;
}

double time_scale(long long remaining_ms, long long chosen_ms) {
    if (remaining_ms == chosen_ms) return 1.0;
    if (chosen_ms == 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(remaining_ms) / static_cast<double>(chosen_ms);
}

int scaled_delay(long long interval_ms, double scale) {
    if (interval_ms <= 0) return 0;
    const double d = static_cast<double>(interval_ms) / scale;
    if (!(d > 0.0)) return 0;  // also NaN
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(d);
}

void replay_schedule::anchor(double wall_ms, long long file_ms, double scale) {
    wall_ms_ = wall_ms;
    file_ms_ = file_ms;
    scale_ = scale;
}

void replay_schedule::shift(double wall_ms, long long file_ms) {
    const double span = file_span(file_ms);
    wall_ms_ = std::isfinite(span) ? wall_ms - span : wall_ms;
}

// Wall milliseconds from the anchor to file_ms; a time before the anchor is due with it.
double replay_schedule::file_span(long long file_ms) const {
    const long long interval = file_ms - file_ms_;
    if (interval <= 0 || std::isinf(scale_)) return 0.0;
    if (!(scale_ > 0.0)) return std::numeric_limits<double>::infinity();
    return static_cast<double>(interval) / scale_;
}

double replay_schedule::due(long long file_ms) const { return wall_ms_ + file_span(file_ms); }

long long replay_schedule::due_offset_ms(long long file_ms) const {
    const double span = file_span(file_ms);
    if (span >= static_cast<double>(LLONG_MAX)) return LLONG_MAX;
    // A scale that is a quotient of two times leaves an exact due time a hair below its whole
    // millisecond.
    return static_cast<long long>(span + 1e-6);
}

}  // namespace drel
