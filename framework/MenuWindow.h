#ifndef DREL_MENUWINDOW_H
#define DREL_MENUWINDOW_H

#include "MainWindow.h"

#include <memory>

namespace drel {

class MenuBar;

// A main window with a menu bar named "menubar"; subclasses fill it in createMenuPanes.
class MenuWindow : public MainWindow {
public:
    ~MenuWindow() override;
    void initialize() override;

    MenuBar* menuBar() const { return _menuBar.get(); }

protected:
    explicit MenuWindow(const char* name);
    virtual void createMenuPanes() = 0;

    std::unique_ptr<MenuBar> _menuBar;
};

} // namespace drel

#endif
