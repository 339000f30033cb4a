#include "Application.h"

#include "MainWindow.h"

#include <X11/Shell.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <cassert>
#include <cstring>

namespace drel {

Application* theApplication = nullptr;

Application::Application(const char* name)
    : UIComponent(name)
    , _applicationClass(name)
{
    theApplication = this;
}

Application::~Application()
{
    if (theApplication == this)
        theApplication = nullptr;
}

void Application::registerWindow(MainWindow* window)
{
    _windows.push_back(window);
}

void Application::unregisterWindow(MainWindow* window)
{
    auto it = std::find(_windows.begin(), _windows.end(), window);
    if (it != _windows.end())
        _windows.erase(it);
}

MainWindow* Application::window(int index) const
{
    assert(index >= 0 && index < numWindows());
    return _windows[static_cast<std::size_t>(index)];
}

void Application::initialize(int* argc, char** argv)
{
    _w = XtAppInitialize(&_appContext, const_cast<char*>(_applicationClass.c_str()), nullptr, 0,
                         argc, argv, nullptr, nullptr, 0);
    _display = XtDisplay(_w);
    installDestroyHandler();
    argumentsParsed(argc, argv);

    // The toolkit gives -geometry and -title to this shell, which is never seen; they are kept
    // for the main window before realizing the shell uses them up.
    String geometry = nullptr;
    String title = nullptr;
    XtVaGetValues(_w, XtNgeometry, &geometry, XtNtitle, &title, nullptr);
    _commandLineGeometry = geometry ? geometry : "";
    _commandLineTitle = title && std::strcmp(title, XtName(_w)) != 0 ? title : "";

    // The application shell only parents dialogs; it is never seen.
    XtVaSetValues(_w,
                  XmNmappedWhenManaged, False,
                  XmNx, DisplayWidth(_display, 0) / 2,
                  XmNy, DisplayHeight(_display, 0) / 2,
                  XmNwidth, 1,
                  XmNheight, 1,
                  nullptr);

    if (*argc > 0 && argv[0])
        _name = argv[0];

    // Realized, so that dialogs popped up from it behave.
    XtRealizeWidget(_w);

    // By index: a window may register another while it initializes.
    for (std::size_t i = 0; i < _windows.size(); ++i) {
        _windows[i]->initialize();
        _windows[i]->manage();
    }
}

void Application::handleEvents()
{
    XtAppMainLoop(_appContext);
}

void Application::dispatchPending()
{
    if (!_appContext)
        return;
    // XtAppNextEvent would wait for an X event when only a timer is due; XtAppProcessEvent
    // with the pending mask never waits.
    XtInputMask mask;
    for (int n = 0; n < 10000 && (mask = XtAppPending(_appContext)) != 0; ++n)
        XtAppProcessEvent(_appContext, mask);
}

void Application::dispatchUntil(const std::function<bool()>& done)
{
    if (!_appContext)
        return;
    // XtAppProcessEvent sleeps in the toolkit until something arrives, so a wait costs no
    // processor time.
    while (!done())
        XtAppProcessEvent(_appContext, XtIMAll);
}

void Application::wake()
{
    if (_appContext)
        XtAppAddTimeOut(_appContext, 0, [](XtPointer, XtIntervalId*) {}, nullptr);
}

void Application::manage()
{
    for (std::size_t i = 0; i < _windows.size(); ++i)
        _windows[i]->manage();
}

void Application::unmanage()
{
    for (std::size_t i = 0; i < _windows.size(); ++i)
        _windows[i]->unmanage();
}

} // namespace drel
