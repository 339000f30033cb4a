#ifndef DREL_MAINWINDOW_H
#define DREL_MAINWINDOW_H

#include "UIComponent.h"

namespace drel {

// A top-level window: an application-shell popup holding a Motif main window.
// It registers itself with theApplication, which initializes and shows it.
class MainWindow : public UIComponent {
public:
    ~MainWindow() override;
    void manage() override;
    void unmanage() override;

    virtual void initialize();
    virtual void iconify();

    Widget mainWidget() const { return _main; }
    Widget workArea() const { return _workArea; }

protected:
    explicit MainWindow(const char* name);
    virtual Widget createWorkArea(Widget parent) = 0;

    Widget _main = nullptr;
    Widget _workArea = nullptr;
};

} // namespace drel

#endif
