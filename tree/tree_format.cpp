/*
 * Recognises header lines, converts time stamps to milliseconds and splits a node's text into an
 * info text and a short text. Both text functions run the same decoder, differing only in whether
 * it starts at the beginning of the buffers or after what they hold.
 */
#include "tree_format.h"

#include "TextOutput.h"

namespace drel {

bool is_tree_file_header(const char* line1) {
    return std::strncmp(line1, header_type, 20) == 0;
}

bool is_time_stamped_header(const char* line2) {
    return std::strncmp(line2, header_time_set, 10) == 0;
}

// 1 h, 2 min, 3 s and 4 hundredths give 3723040.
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

    // The sequence \i switches between the two texts, \n and \t become newline and tab, and a
    // backslash before any other character yields that character. So ab\icd\i\\e puts ab\e in the
    // info text and cd in the short text. Every call starts in the info text, and a lone backslash
    // at the end is dropped.
    void decode(const char* text) {
        // Decoding a copy lets the text be one of the buffers themselves.
        char copy[line_size];
        std::size_t n = 0;
        while (n < sizeof copy - 1 && text[n] != '\0') {
            copy[n] = text[n];
            ++n;
        }
        copy[n] = '\0';

        bool short_mode = false;
        bool escape = false;
        for (const char* p = copy; *p != '\0'; ++p) {
            char c = *p;
            if (escape) {
                escape = false;
                if (c == 'i') {
                    short_mode = !short_mode;
                    continue;
                }
                if (c == 'n') c = '\n';
                else if (c == 't') c = '\t';
                append_limited(short_mode ? short_ : info_, c);
            } else if (c == '\\') {
                escape = true;
            } else if (!short_mode) {
                // Character 7 is dropped from the short text unless a backslash precedes it.
                append_limited(info_, c);
            } else if (c != 7) {
                append_limited(short_, c);
            }
        }
        info_.text[info_.length] = '\0';
        short_.text[short_.length] = '\0';
    }

private:
    // Stopping at capacity - 1 leaves room for the NUL even if the buffer holds none.
    static int length(const char* text, int capacity) {
        return static_cast<int>(strnlen(text, static_cast<std::size_t>(capacity) - 1));
    }

    void append_limited(text_buffer& buffer, char c) {
        if (buffer.length < buffer.capacity - 1) {
            buffer.text[buffer.length++] = c;
            // A character that fits rearms the warning, so a run of refused characters prints it
            // once.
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
