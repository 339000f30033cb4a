/*
 * Turns command lists into pulldown menus, one cascade button and one pane per list, filled with
 * ButtonInterface objects that the bar owns.
 */
#include "MenuBar.h"

#include "ButtonInterface.h"
#include "Cmd.h"
#include "CmdList.h"

#include <Xm/CascadeB.h>
#include <Xm/RowColumn.h>

namespace drel {

MenuBar::MenuBar(Widget parent, const char* name)
    : UIComponent(name)
{
    _w = XmCreateMenuBar(parent, const_cast<char*>(_name.c_str()), nullptr, 0);
    installDestroyHandler();
}

// The buttons go first, while their parents still exist.
MenuBar::~MenuBar()
{
    _buttons.clear();
}

void MenuBar::addCommands(CmdList* list, const char* name)
{
    Widget pane = XmCreatePulldownMenu(_w, const_cast<char*>(name), nullptr, 0);
    // The cascade shows its widget name as the label unless a resource overrides it, and opens the
    // pane set as its submenu.
    Widget cascade = XtVaCreateWidget(name, xmCascadeButtonWidgetClass, _w, XmNsubMenuId, pane, nullptr);
    XtManageChild(cascade);

    for (int i = 0; i < list->size(); ++i) {
        _buttons.push_back(std::make_unique<ButtonInterface>(pane, (*list)[i]));
        _buttons.back()->manage();
    }
}

} // namespace drel
