/*
 * Turns the lines of an online stream into calls on a sink, one small step at a time. step() acts
 * on the current phase, which moves from waiting through text and header to events and ends in
 * done. While the reader has no line to give, a step answers need_input and changes neither the
 * phase nor the header index, so the caller can feed the reader and simply call again.
 */
#include "online_stream.h"

#include <cstring>

namespace drel {

namespace {

// Header lines 1..5 after their "$"; line 3 is not looked at.
const char* const expected_header[5] = {header_type, header_time_set, nullptr,
                                        header_information_standard, header_node_number_none};

}  // namespace

bool read_online_event(const char* line, std::size_t length, tree_event& e)
{
    // The prefix and the letter must both be present before line[1] is read.
    if (length < 2 || line[0] != online_prefix)
        return false;
    const char letter = line[1];
    // strchr also finds the NUL that ends its list, so a NUL in the letter's place has to be
    // turned away first.
    if (!letter || !std::strchr("NDPIAUL", letter))
        return false;
    // The whole line: a NUL byte after a number is no end of it.
    text_source fields(line + 2, line + length);
    return read_event_fields(fields, letter, e, false);
}

online_stream::step_result online_stream::finish(outcome o)
{
    // Outcome and phase change together, so finished() is true as soon as the phase is done, and
    // later steps no longer touch the reader.
    outcome_ = o;
    phase_ = phase::done;
    return step_result::finished;
}

online_stream::step_result online_stream::step()
{
    switch (phase_) {
    case phase::waiting: {
        const int c = in_.peek();
        if (c == line_reader::no_input_yet)
            return step_result::need_input;
        if (c == line_reader::end_of_input)
            return finish(outcome::empty);
        // The byte was only peeked at and is still the first one the text phase sees.
        phase_ = phase::text;
        return step_result::progressed;
    }
    case phase::text: {
        // Free text up to the first "$" line (or the end of the input).
        const int c = in_.peek();
        if (c == line_reader::no_input_yet)
            return step_result::need_input;
        // Input that ends here goes through the header checks too: five corrupt() calls for the
        // absent lines, a sixth for the verdict, and the outcome is corrupt, not empty.
        if (c == online_prefix || c == line_reader::end_of_input) {
            phase_ = phase::header;
            return step_result::progressed;
        }
        const char* line = in_.next_line();
        if (!line)
            return step_result::need_input;
        sink_.free_text(line);
        return step_result::progressed;
    }
    case phase::header:
        return header_line();
    case phase::events:
        return event_line();
    case phase::done:
        break;
    }
    return step_result::finished;
}

online_stream::step_result online_stream::header_line()
{
    // The verdict takes a step of its own after the fifth line. A wrong line is only noted until
    // then, so the remaining header lines are still taken from the reader.
    if (header_index_ == 5) {
        if (header_missing_ || header_wrong_) {
            sink_.corrupt();
            return finish(outcome::corrupt);
        }
        sink_.begin_tree();
        phase_ = phase::events;
        return step_result::progressed;
    }
    const int c = in_.peek();
    if (c == line_reader::no_input_yet)
        return step_result::need_input;
    if (c == online_prefix) {
        std::size_t length = 0;
        const char* line = in_.next_line(&length);
        if (!line)
            return step_result::need_input;
        // Whole lines: a NUL byte inside one does not end it.
        const char* expected = expected_header[header_index_];
        if (expected && !header_line_is(line + 1, length - 1, expected))
            header_wrong_ = true;
    } else {
        // Nothing is taken, so every later header line fails the same way.
        sink_.corrupt();
        header_missing_ = true;
    }
    ++header_index_;
    return step_result::progressed;
}

online_stream::step_result online_stream::event_line()
{
    std::size_t length = 0;
    const char* line = in_.next_line(&length);
    if (!line) {
        // A null line means either that input is still to come or that it is over; only the second
        // ends the stream.
        if (!in_.at_end())
            return step_result::need_input;
        sink_.input_ended();
        return finish(outcome::input_ended);
    }
    // Tested before the prefix, because the end line starts with "$" as well and would otherwise
    // be dropped as an event with an unknown letter.
    if (std::strcmp(line, online_end_line) == 0)
        return finish(outcome::end_line);
    // A "$" line that cannot be read reaches neither sink call, yet counts as progress.
    if (line[0] != online_prefix)
        sink_.free_text(line);
    else if (read_online_event(line, length, event_))
        sink_.event(event_);
    return step_result::progressed;
}

}  // namespace drel
