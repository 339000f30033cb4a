#ifndef CORVANE_TESTS_FAKEINPUT_H
#define CORVANE_TESTS_FAKEINPUT_H
// Real pointer and keyboard input through XTest, as a user makes it. The events still have to
// be dispatched: by processEvents, or by a nested event loop of the program that is running.

#include <X11/Intrinsic.h>

#include <string>

namespace drel_test {

// Presses and releases button 1 at the centre of a widget or gadget.
void fakeClick(Widget w);
// Moves the pointer to (x, y) of a widget's window.
void fakeMotion(Widget w, int x, int y);
// Presses (true) or releases pointer button `button`.
void fakeButton(Display* display, unsigned int button, bool press);
// One key by keysym name ("Return", "space", "a", "A", ...), with Shift where the keysym needs it.
void fakeKey(Display* display, const std::string& keysymName);
// Printable ASCII, key by key, to whatever has the keyboard focus.
void fakeTyping(Display* display, const std::string& text);
// Gives a text widget the keyboard focus, its shell's window the X focus.
void focusText(Widget text);
// What a window manager sends when the close button of the frame around w's shell is pressed:
// WM_DELETE_WINDOW in a WM_PROTOCOLS client message to the shell's window.
void closeFromFrame(Widget w);

}  // namespace drel_test

#endif
