#ifndef DREL_ONLINE_STREAM_H
#define DREL_ONLINE_STREAM_H

#include "line_reader.h"
#include "tree_format.h"

namespace drel {

// What an online stream does to the viewer.
class online_sink {
public:
    virtual ~online_sink() = default;
    // A line that is not a "$" line, to be shown as it is.
    virtual void free_text(const char* line) = 0;
    // A header line without its "$", and once more for a header that is not accepted.
    virtual void corrupt() = 0;
    // The header was accepted: the events build a new tree from here.
    virtual void begin_tree() = 0;
    // An "N", "D", "P", "I", "A", "U" or "L" line whose fields were all read.
    virtual void event(const tree_event& e) = 0;
    // The input ended after the header without the end line.
    virtual void input_ended() = 0;
};

// The online stream (a running solver's output on standard input) read line by line from a
// line_reader and handed to a sink: free text lines, the five "$" header lines, then event lines
// and free text up to the end line "$#END_OF_OUTPUT". The caller feeds the reader and calls
// step() until it asks for more input or the stream is over, so it decides between any two
// lines whether to go on (to paint, to dispatch events, or to hold while interrupted).
class online_stream {
public:
    enum class step_result {
        need_input,  // nothing more can be done before the reader has more input
        progressed,  // one line or one header check was dealt with
        finished,    // the stream is over: see outcome()
    };
    enum class outcome {
        running,
        end_line,     // "$#END_OF_OUTPUT" was read
        input_ended,  // the input ended after the header without the end line
        corrupt,      // the header was not accepted
        empty,        // the input ended before its first byte: there was no stream at all
    };

    online_stream(line_reader& in, online_sink& sink) : in_(in), sink_(sink) {}

    step_result step();
    outcome result() const { return outcome_; }
    bool finished() const { return outcome_ != outcome::running; }
    // The first byte has arrived (or the input has ended): whether there is a stream is known.
    bool started() const { return phase_ != phase::waiting; }

private:
    enum class phase { waiting, text, header, events, done };

    step_result header_line();
    step_result event_line();
    step_result finish(outcome o);

    line_reader& in_;
    online_sink& sink_;
    phase phase_ = phase::waiting;
    int header_index_ = 0;
    bool header_missing_ = false;
    bool header_wrong_ = false;
    outcome outcome_ = outcome::running;
    tree_event event_;
};

// Reads an event line of `length` characters ("$" and the letter first) into e. False when the
// letter is none of "N", "D", "P", "I", "A", "U", "L" or a field of it cannot be read: the line
// has no effect. The text of "I" and "A" keeps the blank after the node number.
bool read_online_event(const char* line, std::size_t length, tree_event& e);

}  // namespace drel

#endif
