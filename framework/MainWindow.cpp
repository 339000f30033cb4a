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
    _w = XtCreatePopupShell(_name.c_str(), applicationShellWidgetClass, theApplication->widget(), nullptr, 0);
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
