#ifndef DREL_APPLICATION_H
#define DREL_APPLICATION_H

#include "UIComponent.h"

#include <functional>
#include <string>
#include <vector>

namespace drel {

class MainWindow;

// The one application object: owns the Xt application context and the invisible
// application shell, and brings up every registered main window.
class Application : public UIComponent {
public:
    // The name is also the X application class.
    explicit Application(const char* name);
    ~Application() override;

    void manage() override;
    void unmanage() override;
    const char* className() const override { return "Application"; }

    // Opens the display; the toolkit removes its own options from argc/argv.
    virtual void initialize(int* argc, char** argv);
    // Enters the Xt main loop; never returns.
    virtual void handleEvents();

    // The only places besides the main loop where events are dispatched: code that must wait
    // inside a callback (a step popup, the online reader at start-up, an algorithm linked into
    // the program) waits here, so that every such wait serves the same events the same way.
    // Dispatches what is pending now (X events, due timers, ready inputs) without waiting;
    // bounded, so that timers that keep coming due cannot hold the caller.
    void dispatchPending();
    // Dispatches events, sleeping in the toolkit while there are none, until done() is true.
    // done() is asked before every event.
    void dispatchUntil(const std::function<bool()>& done);
    // Makes a dispatchUntil that sleeps look at its condition again: for conditions that a work
    // procedure changes, after which the toolkit would sleep on without returning.
    void wake();

    Display* display() const { return _display; }
    XtAppContext appContext() const { return _appContext; }
    const char* applicationClass() const { return _applicationClass.c_str(); }

    // The toolkit's -geometry and -title, for the main window; empty when not given.
    const std::string& commandLineGeometry() const { return _commandLineGeometry; }
    const std::string& commandLineTitle() const { return _commandLineTitle; }

    void registerWindow(MainWindow* window);
    void unregisterWindow(MainWindow* window);
    int numWindows() const { return static_cast<int>(_windows.size()); }
    MainWindow* window(int index) const;

protected:
    // Sees the command line as soon as the toolkit has taken its own options from it, before
    // any window is built.
    virtual void argumentsParsed(int* /*argc*/, char** /*argv*/) {}

    Display* _display = nullptr;
    XtAppContext _appContext = nullptr;
    std::string _applicationClass;
    std::vector<MainWindow*> _windows;
    std::string _commandLineGeometry;
    std::string _commandLineTitle;
};

extern Application* theApplication;

} // namespace drel

#endif
