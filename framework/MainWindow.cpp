#include "MainWindow.h"

#include "Application.h"

#include <X11/Shell.h>
#include <Xm/MainW.h>

#include <cassert>

namespace drel {

MainWindow::MainWindow(const char* name)
    : UIComponent(name)
{
    assert(theApplication);
    theApplication->registerWindow(this);
}

MainWindow::~MainWindow()
{
    if (theApplication)
        theApplication->unregisterWindow(this);
}

void MainWindow::initialize()
{
    Arg args[2];
    Cardinal count = 0;
    // -geometry and -title place and name the window the user sees, which is the first one; as
    // arguments they come before the resources, as the command line does.
    if (theApplication->numWindows() > 0 && theApplication->window(0) == this) {
        // XtSetArg names its first argument twice.
        const std::string& geometry = theApplication->commandLineGeometry();
        if (!geometry.empty()) {
            XtSetArg(args[count], XtNgeometry, const_cast<char*>(geometry.c_str()));
            ++count;
        }
        const std::string& title = theApplication->commandLineTitle();
        if (!title.empty()) {
            XtSetArg(args[count], XtNtitle, const_cast<char*>(title.c_str()));
            ++count;
        }
    }
    _w = XtCreatePopupShell(_name.c_str(), applicationShellWidgetClass, theApplication->widget(),
                            args, count);
    installDestroyHandler();

    _main = XtCreateManagedWidget("mainWindow", xmMainWindowWidgetClass, _w, nullptr, 0);

    _workArea = createWorkArea(_main);
    assert(_workArea);
    XtVaSetValues(_main, XmNworkWindow, _workArea, nullptr);
    if (!XtIsManaged(_workArea))
        XtManageChild(_workArea);
}

void MainWindow::manage()
{
    assert(_w);
    XtPopup(_w, XtGrabNone);
    // A window that is already up comes to the top.
    if (XtIsRealized(_w))
        XMapRaised(XtDisplay(_w), XtWindow(_w));
}

void MainWindow::unmanage()
{
    assert(_w);
    XtPopdown(_w);
}

void MainWindow::iconify()
{
    assert(_w);
    XtVaSetValues(_w, XtNiconic, True, nullptr);
    if (XtIsRealized(_w))
        XIconifyWindow(XtDisplay(_w), XtWindow(_w), 0);
}

} // namespace drel
