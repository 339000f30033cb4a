#ifndef DREL_EMULATION_TIME_H
#define DREL_EMULATION_TIME_H

// The clock arithmetic of a replay and the reading of a time-stamped file's events, without X.

#include <string>

#include "tree_format.h"
#include "tree_stream.h"

namespace drel {

// The time stamp of the file's last line that holds one: the total time of the run. Blank lines
// at the end are passed over. False (and t left alone) when the file cannot be read or its last
// line does not begin with a time stamp.
bool read_last_time_stamp(const char* path, time_stamp& t);

// read_last_time_stamp in steps, for a load between other work. A compressed file is read
// through to find its last line, and that pass checks its data as InputFile::verify does; a
// plain file is looked at from its end, at once.
class last_time_stamp_reader {
public:
    explicit last_time_stamp_reader(const char* path);
    ~last_time_stamp_reader();
    last_time_stamp_reader(const last_time_stamp_reader&) = delete;
    last_time_stamp_reader& operator=(const last_time_stamp_reader&) = delete;

    // Goes on for about `bytes` more of the content; true once the reading is over.
    bool step(long long bytes);
    // Once over: as read_last_time_stamp.
    bool found(time_stamp& t) const;
    // The compressed data turned out corrupt, cut short or too large (then found() is false).
    bool failed() const { return failed_; }
    const char* failure_text() const { return failure_text_; }

private:
    std::string path_;
    tree_stream in_;
    std::string line_;
    std::string last_;
    bool blank_ = true;
    bool done_ = false;
    bool found_ = false;
    bool failed_ = false;
    const char* failure_text_ = "";
    time_stamp stamp_;
};

// total - current field by field, borrowing from the next field up (100 hundredths, 60 seconds,
// 60 minutes). negative is set when the hours would go below 0; hours are then left at the
// total's hours less the borrow.
time_stamp remaining_time(const time_stamp& total, const time_stamp& current, bool& negative);

// The scale that replays remaining_ms of file time in chosen_ms: exactly 1.0 when both are
// equal (0 and 0 included), infinite for a chosen time of 0 with time remaining.
double time_scale(long long remaining_ms, long long chosen_ms);

// Milliseconds to wait for an interval of file time at a scale, truncated. An interval that is
// not positive (stamps that go backwards) or a scale that makes it so waits 0; a wait beyond
// the range of an int is cut to the largest int.
int scaled_delay(long long interval_ms, double scale);

// When a replay's events are due on the wall clock. Each due time is computed from an anchor
// (a wall time and the file time due then) and the scale, not by adding up waits, so waits cut
// to whole milliseconds cannot add up to a replay that misses its chosen time.
class replay_schedule {
public:
    // File time file_ms is due at wall_ms; the times after it follow at `scale`.
    void anchor(double wall_ms, long long file_ms, double scale);
    // The event at file_ms is wanted at wall_ms: the rest of the schedule moves with it.
    void shift(double wall_ms, long long file_ms);
    // The wall time at which file_ms is due (infinite for a scale of 0 and a later time).
    double due(long long file_ms) const;
    // Whole milliseconds from the anchor to file_ms's due time. Differences of these add up to
    // the anchor's distance, which is why they are the waits shown for the events.
    long long due_offset_ms(long long file_ms) const;
    double scale() const { return scale_; }

private:
    double file_span(long long file_ms) const;

    double wall_ms_ = 0.0;
    long long file_ms_ = 0;
    double scale_ = 1.0;
};

// Reads the event letter (the next non-blank character) and its fields as a time-stamped file
// writes them: one blank after the node number of an "I" line is dropped, the text of an "A"
// line keeps it. Letters other than "N", "P", "I", "A", "U", "L" have no fields; for them the
// source stands right after the letter. False at the end of the source, or when a field cannot
// be read (the event is then to be ignored); e.letter is set in every case but the end.
template <class Source>
bool read_timed_event(Source& in, tree_event& e) {
    const int letter = next_nonblank(in);
    if (letter == EOF) return false;
    e.letter = static_cast<char>(letter);
    switch (letter) {
    case 'N': case 'P': case 'I': case 'A': case 'U': case 'L':
        return read_event_fields(in, e.letter, e, letter == 'I');
    default:
        return true;
    }
}

}  // namespace drel

#endif
