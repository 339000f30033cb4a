/*
 * Adds a menu bar to the main window when it is initialized.
 */
#include "MenuWindow.h"

#include "MenuBar.h"

#include <Xm/MainW.h>

namespace drel {

MenuWindow::MenuWindow(const char* name)
    : MainWindow(name)
{
}

MenuWindow::~MenuWindow() = default;

void MenuWindow::initialize()
{
    // Creates _main, which the menu bar needs as its parent.
    MainWindow::initialize();
    _menuBar = std::make_unique<MenuBar>(_main, "menubar");
    XtVaSetValues(_main, XmNmenuBar, _menuBar->widget(), nullptr);
    createMenuPanes();
    _menuBar->manage();
}

} // namespace drel
