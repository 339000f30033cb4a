#ifndef DREL_DRELWINDOW_H
#define DREL_DRELWINDOW_H

#include "framework/MenuWindow.h"

#include <memory>

namespace drel {

class DrawArea;
class DisplayArea;
class QuitWithMemoryFreeCmd;

// The program's main window: the display area above the drawing area, and the "File",
// "Edit" and "View" panes built from the client, the drawing area and the window itself.
class DrelWindow : public MenuWindow {
public:
    explicit DrelWindow(const char* name);
    // Deletes the client, then the drawing area, then the display area.
    ~DrelWindow() override;

    DrawArea* drawArea() const { return _drawArea.get(); }
    DisplayArea* displayArea() const { return _displayArea.get(); }

protected:
    Widget createWorkArea(Widget parent) override;
    void createMenuPanes() override;

    std::unique_ptr<DrawArea> _drawArea;
    std::unique_ptr<DisplayArea> _displayArea;

private:
    std::unique_ptr<QuitWithMemoryFreeCmd> _quitCmd;
};

extern DrelWindow* theWindow;

} // namespace drel

#endif
