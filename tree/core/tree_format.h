#ifndef DREL_TREE_FORMAT_H
#define DREL_TREE_FORMAT_H

// The tree file format shared by every reader: header texts, time stamps, event-line fields and
// the decoding of node information texts.
//
// The field readers are written once for any character source with `int get()` and
// `int peek()` (EOF at the end): text_source over a line in memory (online stream) and
// tree_stream over a file (complete-tree reader, emulation). They read the way formatted input
// does: a number may be preceded by any white space, line breaks included.

#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tree_node.h"

namespace drel {

// A line holds at most line_size - 1 characters; readers cut longer lines there and skip the
// rest of them.
constexpr int line_size = 1024;

constexpr const char* header_type = "#TYPE: COMPLETE TREE";
constexpr const char* header_time_set = "#TIME: SET";
constexpr const char* header_information_standard = "#INFORMATION: STANDARD";
constexpr const char* header_information_exception = "#INFORMATION: EXCEPTION";
constexpr const char* header_node_number_available = "#NODE_NUMBER: AVAILABLE";
constexpr const char* header_node_number_none = "#NODE_NUMBER: NONE";
// The online stream puts this prefix before every header and event line.
constexpr char online_prefix = '$';
constexpr const char* online_end_line = "$#END_OF_OUTPUT";

// Line 1 of a tree file begins with "#TYPE: COMPLETE TREE" (its first 20 characters count).
bool is_tree_file_header(const char* line1);
// Line 2 beginning with "#TIME: SET" (its first 10 characters) marks a time-stamped file.
bool is_time_stamped_header(const char* line2);

// The fewest bytes in which the edges of a tree of node_count nodes can be written, as "e" lines
// or as bare pairs: every node but the root is the child of one edge of its own, and an edge
// takes its child's digits and at least three more bytes (a letter or separator, a parent digit,
// a separator). A count that the rest of a file cannot back is refused before any memory is
// given to it.
long long min_edges_length(long long node_count);

// Hours, minutes, seconds and hundredths since the start of a run.
struct time_stamp {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
};

// H * 3,600,000 + M * 60,000 + S * 1000 + F * 10.
long long time_stamp_ms(const time_stamp& t);

// Characters of a text in memory, up to a NUL or an end pointer.
class text_source {
public:
    explicit text_source(const char* text) : p_(text), end_(text + std::strlen(text)) {}
    text_source(const char* begin, const char* end) : p_(begin), end_(end) {}
    int get() { return p_ < end_ ? static_cast<unsigned char>(*p_++) : EOF; }
    int peek() const { return p_ < end_ ? static_cast<unsigned char>(*p_) : EOF; }
    const char* position() const { return p_; }

private:
    const char* p_;
    const char* end_;
};

inline bool is_space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips white space and returns the next character, consumed, or EOF.
template <class Source>
int next_nonblank(Source& in) {
    int c = in.get();
    while (is_space(c)) c = in.get();
    return c;
}

enum class int_read { ok, none, out_of_range };

// Skips white space, then reads an optionally signed decimal integer. A value that does not fit
// an int is out_of_range and gives the nearest int (its digits are consumed all the same);
// without a digit the result is none and value is left alone.
template <class Source>
int_read read_int_checked(Source& in, int& value) {
    while (is_space(in.peek())) in.get();
    bool negative = false;
    if (in.peek() == '-' || in.peek() == '+') negative = in.get() == '-';
    int c = in.peek();
    if (c < '0' || c > '9') return int_read::none;
    long long v = 0;
    bool overflow = false;
    do {
        in.get();
        if (!overflow) {
            v = v * 10 + (c - '0');
            overflow = v > 2147483648LL;
        }
        c = in.peek();
    } while (c >= '0' && c <= '9');
    if (negative) v = -v;
    if (overflow || v > 2147483647LL) {
        value = negative ? INT_MIN : INT_MAX;
        return int_read::out_of_range;
    }
    value = static_cast<int>(v);
    return int_read::ok;
}

// The same, false when no digit follows or the value does not fit an int; value is then left
// alone.
template <class Source>
bool read_int(Source& in, int& value) {
    int v;
    if (read_int_checked(in, v) != int_read::ok) return false;
    value = v;
    return true;
}

// A number in an event line or a time stamp ends at white space or at the end: "2x" is no
// number, nor the "2" in front of it.
template <class Source>
bool number_ended(Source& in) {
    const int c = in.peek();
    return c == EOF || is_space(c);
}

// read_int for a field of an event line: false, value left alone, also when the number does not
// end there.
template <class Source>
bool read_int_field(Source& in, int& value) {
    int v;
    if (!read_int(in, v) || !number_ended(in)) return false;
    value = v;
    return true;
}

// Skips white space, then reads a real number in any notation strtod accepts. The number ends
// at the next white space, which it is read up to; false when strtod does not take all of it.
template <class Source>
bool read_double(Source& in, double& value) {
    while (is_space(in.peek())) in.get();
    char token[line_size];
    int n = 0;
    bool whole = true;  // no NUL byte, and not cut at the buffer's end
    for (int c = in.peek(); c != EOF && !is_space(c); c = in.peek()) {
        in.get();
        if (n < line_size - 1 && c != '\0')
            token[n++] = static_cast<char>(c);
        else
            whole = false;
    }
    token[n] = '\0';
    char* end = nullptr;
    double v = std::strtod(token, &end);
    if (n == 0 || !whole || end != token + n) return false;
    value = v;
    return true;
}

// Reads four non-negative integers H, M, S and F, each after skipping exactly one character of
// any kind after the one before ('0:01:23:45', '00:00:12.42'). False when a field is missing or
// F does not end the stamp.
template <class Source>
bool read_time_stamp(Source& in, time_stamp& t) {
    time_stamp read;
    int* fields[4] = {&read.hours, &read.minutes, &read.seconds, &read.hundredths};
    for (int i = 0; i < 4; ++i) {
        if (i > 0 && in.get() == EOF) return false;
        while (is_space(in.peek())) in.get();
        if (in.peek() == '-' || !read_int(in, *fields[i])) return false;
    }
    if (!number_ended(in)) return false;
    t = read;
    return true;
}

// Reads up to the end of the line (the line feed is consumed, not stored) into buffer, which
// gets at most size - 1 characters and a NUL; the rest of a longer line is skipped. Returns the
// number of characters stored.
template <class Source>
std::size_t read_rest_of_line(Source& in, char* buffer, std::size_t size) {
    std::size_t n = 0;
    for (int c = in.get(); c != EOF && c != '\n'; c = in.get())
        if (n + 1 < size) buffer[n++] = static_cast<char>(c);
    buffer[n] = '\0';
    return n;
}

// Header lines 4 and 5 match as whole lines: a line as read_rest_of_line stored it, NUL bytes
// and all, equals the text.
inline bool header_line_is(const char* line, std::size_t length, const char* text) {
    return length == std::strlen(text) && std::memcmp(line, text, length) == 0;
}

template <class Source>
void skip_line(Source& in) {
    for (int c = in.get(); c != EOF && c != '\n'; c = in.get()) {
    }
}

// Skips the five header lines of a time-stamped file and, when line 5 is
// "#NODE_NUMBER: AVAILABLE", the two count lines after them: the source then stands at the first
// event line. Returns false when the source ends within the header.
template <class Source>
bool skip_time_stamped_header(Source& in) {
    char line[line_size];
    std::size_t length = 0;
    for (int i = 0; i < 5; ++i) {
        if (in.peek() == EOF) return false;
        length = read_rest_of_line(in, line, sizeof line);
    }
    if (header_line_is(line, length, header_node_number_available)) {
        skip_line(in);
        skip_line(in);
    }
    return true;
}

// The fields of one event line, as the readers of time-stamped files and of the online stream
// apply them.
struct tree_event {
    char letter = 0;
    int parent = 0;
    int node = 0;
    int colour = 0;
    int redraw = 1;
    double value = 0.0;
    char text[line_size] = {};
};

// Reads the fields that follow event letter `letter`: "N" parent, node, colour; "D" parent,
// node, colour, redraw; "P" node, colour; "I" and "A" node, then the rest of the line as text;
// "U" and "L" a real value. Other letters have no fields. With drop_blank, one blank right after
// the node number of an "I" or "A" line is not part of the text. Returns false when a field
// cannot be read or a number runs into other characters; the event is then to be ignored.
template <class Source>
bool read_event_fields(Source& in, char letter, tree_event& e, bool drop_blank) {
    e.letter = letter;
    switch (letter) {
    case 'N':
        return read_int_field(in, e.parent) && read_int_field(in, e.node) &&
               read_int_field(in, e.colour);
    case 'D':
        return read_int_field(in, e.parent) && read_int_field(in, e.node) &&
               read_int_field(in, e.colour) && read_int_field(in, e.redraw);
    case 'P':
        return read_int_field(in, e.node) && read_int_field(in, e.colour);
    case 'I':
    case 'A':
        if (!read_int_field(in, e.node)) return false;
        if (drop_blank && in.peek() == ' ') in.get();
        read_rest_of_line(in, e.text, sizeof e.text);
        return true;
    case 'U':
    case 'L':
        return read_double(in, e.value);
    default:
        return true;
    }
}

// Decodes an information text: "\n" a line feed, "\t" a tab, "\i" switches between the
// information text and the short text, a backslash before any other character stands for that
// character, a lone backslash at the end is dropped, and code 7 is dropped from the short text.
// Only the first 1023 characters of the text are decoded. Characters that do not fit are
// dropped with "WARNING! Information Array bounds violated!\n" on the message panel, once per
// run of dropped characters.
void split_node_text(const char* text, char (&info)[node_info_size],
                     char (&short_text)[node_short_size]);
// The same decoding, appending to the texts the buffers hold already.
void append_node_text(const char* text, char (&info)[node_info_size],
                      char (&short_text)[node_short_size]);

}  // namespace drel

#endif
