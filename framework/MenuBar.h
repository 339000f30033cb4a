#ifndef DREL_MENUBAR_H
#define DREL_MENUBAR_H

#include "UIComponent.h"

#include <memory>
#include <vector>

namespace drel {

class CmdList;
class ButtonInterface;

// A Motif menu bar whose panes are built from command lists.
class MenuBar : public UIComponent {
public:
    MenuBar(Widget parent, const char* name);
    ~MenuBar() override;
    const char* className() const override { return "MenuBar"; }

    // Adds a pane titled `name` with one push button per command, in list order.
    virtual void addCommands(CmdList* list, const char* name);

private:
    // The menu bar owns the buttons of its panes, so they go with the window.
    std::vector<std::unique_ptr<ButtonInterface>> _buttons;
};

} // namespace drel

#endif
