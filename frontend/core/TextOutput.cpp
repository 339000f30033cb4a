/*
 * Formats messages and status texts and sends them to the installed panel, or to standard output
 * when the display area is off or that panel is null. printf and printStatus both hand their
 * arguments to deliver. The flag and the panels are shared state looked up at each call, so a
 * change takes effect with the next text.
 */
#include "TextOutput.h"

#include <cstdarg>
#include <cstdio>
#include <memory>

namespace drel {

unsigned char displayAreaEnabled = 0;

namespace {

TextPanels thePanels = {nullptr, nullptr};

int deliver(void (*panel)(const char*), const char* format, va_list args) {
    if (displayAreaEnabled != 1 || !panel) {
        const int length = std::vprintf(format, args);
        std::fflush(stdout);
        return length;
    }
    // One buffer per call rather than a shared one: a panel that prints while it shows a text
    // cannot overwrite the text being shown.
    char buffer[TextBufferSize];
    // The first vsnprintf uses up `args`; a text of TextBufferSize characters or more needs the
    // list again.
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    // `length` leaves out the terminator, so 4095 characters still fit.
    if (length >= 0 && length < TextBufferSize) {
        panel(buffer);
    } else if (length >= 0) {
        std::unique_ptr<char[]> text(new char[static_cast<std::size_t>(length) + 1]);
        std::vsnprintf(text.get(), static_cast<std::size_t>(length) + 1, format, again);
        panel(text.get());
    }
    va_end(again);
    return length;
}

}  // namespace

void setTextPanels(TextPanels panels) { thePanels = panels; }

void toStandardOutput(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

int printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int length = deliver(thePanels.appendMessage, format, args);
    va_end(args);
    return length;
}

int printStatus(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int length = deliver(thePanels.setStatus, format, args);
    va_end(args);
    return length;
}

}  // namespace drel
