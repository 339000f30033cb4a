#ifndef CORVANE_TESTS_TESTAPPLICATION_H
#define CORVANE_TESTS_TESTAPPLICATION_H
// The real application object on the test's own X server, with a visible top-level shell to put
// widgets into; closes the display again when it goes.

#include "frontend/DrelApplication.h"
#include "tests/support/PrivateXResources.h"

#include <X11/Shell.h>
#include <X11/StringDefs.h>

#include <string>
#include <vector>

namespace drel_test {

class TestApplication {
public:
    // args: the command line after the program name (toolkit options included).
    explicit TestApplication(std::vector<std::string> args = {}) {
        _args.push_back("corvane");
        for (auto& a : args) _args.push_back(std::move(a));
        for (auto& a : _args) _argv.push_back(a.data());
        _argv.push_back(nullptr);
        _argc = static_cast<int>(_args.size());
        usePrivateXResources();
        _application = new drel::DrelApplication("Drel");
        _application->initialize(&_argc, _argv.data());
        _context = _application->appContext();
    }
    ~TestApplication() {
        delete _application;
        XtDestroyApplicationContext(_context);
    }
    TestApplication(const TestApplication&) = delete;
    TestApplication& operator=(const TestApplication&) = delete;

    drel::DrelApplication* application() const { return _application; }
    Widget shell() const { return _application->widget(); }
    Display* display() const { return _application->display(); }

    // A visible top-level shell of the given size; put one child in it, then call show().
    Widget topLevel(int width, int height) {
        return XtVaCreatePopupShell("testTop", topLevelShellWidgetClass, shell(),
                                    XtNwidth, width, XtNheight, height, nullptr);
    }
    void show(Widget top) {
        XtPopup(top, XtGrabNone);
        pump();
    }
    // Dispatches everything the server has sent so far.
    void pump() {
        for (int round = 0; round < 5; ++round) {
            XSync(display(), False);
            while (XtAppPending(_context)) XtAppProcessEvent(_context, XtIMAll);
        }
    }

private:
    std::vector<std::string> _args;
    std::vector<char*> _argv;
    int _argc = 0;
    drel::DrelApplication* _application = nullptr;
    XtAppContext _context = nullptr;
};

}  // namespace drel_test

#endif
