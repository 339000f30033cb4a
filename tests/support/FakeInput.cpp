/*
 * Input is injected into the X server through XTest, so it travels the same way as a user's and
 * goes to whatever lies under the pointer or has the focus. Widget positions are first translated
 * to root coordinates, and each call that sends something ends with XSync, so the server has
 * handled it on return. Typing breaks down into single keys and needs the focus set beforehand.
 * The window manager's close request is the exception: it is sent as a client message.
 */
#include "FakeInput.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <Xm/Xm.h>

namespace drel_test {

void fakeClick(Widget w)
{
    Display* display = XtDisplayOfObject(w);
    Position x = 0, y = 0;
    Dimension width = 0, height = 0;
    XtVaGetValues(w, XtNx, &x, XtNy, &y, XtNwidth, &width, XtNheight, &height, nullptr);
    if (XtIsWidget(w))
        x = y = 0;  // a gadget lies in its parent's window, a widget has its own
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, XtWindowOfObject(w), DefaultRootWindow(display),
                          x + width / 2, y + height / 2, &rootX, &rootY, &child);
    // The pointer must be there before the press, since the server picks the window from its
    // position. Screen -1 means the screen the pointer is on.
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

void fakeMotion(Widget w, int x, int y)
{
    Display* display = XtDisplay(w);
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, XtWindow(w), DefaultRootWindow(display), x, y, &rootX, &rootY,
                          &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XSync(display, False);
}

void fakeButton(Display* display, unsigned int button, bool press)
{
    XTestFakeButtonEvent(display, button, press ? True : False, CurrentTime);
    XSync(display, False);
}

void fakeKey(Display* display, const std::string& keysymName)
{
    KeySym sym = XStringToKeysym(keysymName.c_str());
    if (sym == NoSymbol)
        return;
    KeyCode code = XKeysymToKeycode(display, sym);
    if (!code)
        return;
    // Shifted when the keysym sits in the second column of its key.
    bool shift = XkbKeycodeToKeysym(display, code, 0, 0) != sym &&
                 XkbKeycodeToKeysym(display, code, 0, 1) == sym;
    // On a US layout "A" is in the second column of its key and gets Shift, while "a" and "Return"
    // are in the first and do not.
    KeyCode shiftCode = XKeysymToKeycode(display, XK_Shift_L);
    if (shift)
        XTestFakeKeyEvent(display, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shift)
        XTestFakeKeyEvent(display, shiftCode, False, CurrentTime);
    XSync(display, False);
}

void fakeTyping(Display* display, const std::string& text)
{
    for (char c : text) {
        char name[2] = {c, '\0'};
        KeySym sym = XStringToKeysym(name);
        if (c == ' ')
            sym = XK_space;
        // XStringToKeysym knows "a" but not ".", whose name is "period". The code 0x2E is that
        // keysym, and its name is then handed to fakeKey.
        if (sym == NoSymbol)
            sym = static_cast<KeySym>(static_cast<unsigned char>(c));  // Latin-1 keysyms equal their codes
        fakeKey(display, XKeysymToString(sym) ? XKeysymToString(sym) : name);
    }
}

void focusText(Widget text)
{
    Widget shell = text;
    while (shell && !XtIsShell(shell))
        shell = XtParent(shell);
    // The X server rejects the focus for a window that is not viewable, so the shell has to be
    // mapped by now.
    if (shell)
        XSetInputFocus(XtDisplay(text), XtWindow(shell), RevertToParent, CurrentTime);
    XmProcessTraversal(text, XmTRAVERSE_CURRENT);
    XSync(XtDisplay(text), False);
}

void closeFromFrame(Widget w)
{
    Widget shell = w;
    while (shell && !XtIsShell(shell))
        shell = XtParent(shell);
    Display* display = XtDisplay(shell);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = XtWindow(shell);
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, XtWindow(shell), False, NoEventMask, &e);
    XSync(display, False);
}

}  // namespace drel_test
