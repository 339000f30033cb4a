#include "tree_format.h"

#include <functional>

#include "frontend/core/TextOutput.h"

namespace drel {

bool is_tree_file_header(const char* line1) {
    return std::strncmp(line1, header_type, 20) == 0;
}

bool is_time_stamped_header(const char* line2) {
    return std::strncmp(line2, header_time_set, 10) == 0;
}

long long min_edges_length(long long node_count) {
    if (node_count < 2) return 0;
    // Digits of the children 2..node_count, a decade at a time.
    long long digits = 0;
    long long low = 1;
    for (int d = 1; low <= node_count; ++d, low *= 10) {
        long long high = low * 10 - 1 < node_count ? low * 10 - 1 : node_count;
        digits += (high - low + 1) * d;
    }
    digits -= 1;  // node 1 is no child
    // The last edge needs no separator after it.
    return digits + 3 * (node_count - 1) - 1;
}

long long time_stamp_ms(const time_stamp& t) {
    return t.hours * 3600000LL + t.minutes * 60000LL + t.seconds * 1000LL + t.hundredths * 10LL;
}

namespace {

// A buffer being filled, with room for capacity - 1 characters and a NUL.
struct text_buffer {
    char* text;
    int length;
    int capacity;
};

class text_decoder {
public:
    // With append, decoding continues after the texts the buffers hold.
    text_decoder(char* info, char* short_text, bool append)
        : info_{info, append ? length(info, node_info_size) : 0, node_info_size},
          short_{short_text, append ? length(short_text, node_short_size) : 0, node_short_size} {}

    void decode(const char* text) {
        std::size_t n = strnlen(text, line_size - 1);
        // A text that is one of the buffers themselves is decoded from a copy.
        char copy[line_size];
        if (overlaps(text, n, info_) || overlaps(text, n, short_)) {
            std::memcpy(copy, text, n);
            text = copy;
        }
        const char* p = text;
        const char* end = text + n;
        bool short_mode = false;
        while (p < end) {
            if (!short_mode) {
                // Plain characters of the information text go in runs.
                const char* stop = static_cast<const char*>(std::memchr(p, '\\', end - p));
                if (!stop) stop = end;
                append_run(info_, p, stop - p);
                p = stop;
                if (p == end) break;
            }
            char c = *p++;
            if (c != '\\') {
                if (c != 7) append_limited(short_, c);
                continue;
            }
            if (p == end) break;  // a lone backslash at the end is dropped
            c = *p++;
            if (c == 'i') {
                short_mode = !short_mode;
                continue;
            }
            if (c == 'n') c = '\n';
            else if (c == 't') c = '\t';
            append_limited(short_mode ? short_ : info_, c);
        }
        info_.text[info_.length] = '\0';
        short_.text[short_.length] = '\0';
    }

private:
    static int length(const char* text, int capacity) {
        return static_cast<int>(strnlen(text, static_cast<std::size_t>(capacity) - 1));
    }

    static bool overlaps(const char* text, std::size_t n, const text_buffer& buffer) {
        std::less_equal<const char*> not_after;
        return not_after(buffer.text, text + n) && not_after(text, buffer.text + buffer.capacity);
    }

    // The same as appending the characters one by one.
    void append_run(text_buffer& buffer, const char* run, std::ptrdiff_t count) {
        if (count <= 0) return;
        std::ptrdiff_t room = buffer.capacity - 1 - buffer.length;
        std::ptrdiff_t stored = count < room ? count : room;
        if (stored > 0) {
            std::memcpy(buffer.text + buffer.length, run, static_cast<std::size_t>(stored));
            buffer.length += static_cast<int>(stored);
            warned_ = false;
        }
        if (stored < count && !warned_) {
            printf("WARNING! Information Array bounds violated!\n");
            warned_ = true;
        }
    }

    void append_limited(text_buffer& buffer, char c) {
        if (buffer.length < buffer.capacity - 1) {
            buffer.text[buffer.length++] = c;
            warned_ = false;
        } else if (!warned_) {
            printf("WARNING! Information Array bounds violated!\n");
            warned_ = true;
        }
    }

    text_buffer info_;
    text_buffer short_;
    bool warned_ = false;
};

}  // namespace

void split_node_text(const char* text, char (&info)[node_info_size],
                     char (&short_text)[node_short_size]) {
    text_decoder(info, short_text, false).decode(text);
}

void append_node_text(const char* text, char (&info)[node_info_size],
                      char (&short_text)[node_short_size]) {
    text_decoder(info, short_text, true).decode(text);
}

}  // namespace drel
