#ifndef DREL_TEXTOUTPUT_H
#define DREL_TEXTOUTPUT_H

// The program's text output. Every program file that prints includes this header: inside
// namespace drel an unqualified printf then reaches the message panel, while the C library's
// printf stays as it is for everyone else (the toolkit, test runners, std::printf).

namespace drel {

// Appends the formatted text to the message panel; returns the number of characters formatted.
int printf(const char* format, ...) __attribute__((__format__(__printf__, 1, 2)));
// Replaces the status panel's text with the formatted text.
int printStatus(const char* format, ...) __attribute__((__format__(__printf__, 1, 2)));

// 1 while the client wants a display area; set by the display area. While it is 0, or before a
// display area exists, printf and printStatus write to standard output.
extern unsigned char displayAreaEnabled;

// Where formatted texts go while displayAreaEnabled is 1; the display area installs itself here
// and removes itself when it goes.
struct TextPanels {
    void (*appendMessage)(const char* text);
    void (*setStatus)(const char* text);
};
void setTextPanels(TextPanels panels);

// A text that no panel shows, on standard output at once: a script reading the messages from a
// pipe or a file gets each one when it is written, not when the buffer fills or the program ends.
void toStandardOutput(const char* text);

// Texts that fit are formatted in a buffer of this size; longer ones get a buffer of their own.
constexpr int TextBufferSize = 4096;

}  // namespace drel

#endif
