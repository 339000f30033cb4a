#include "ButtonInterface.h"

#include <Xm/PushB.h>

namespace drel {

ButtonInterface::ButtonInterface(Widget parent, Cmd* cmd)
    : CmdInterface(cmd)
{
    _w = XtCreateWidget(_name.c_str(), xmPushButtonWidgetClass, parent, nullptr, 0);
    installDestroyHandler();
    if (_active)
        activate();
    else
        deactivate();
    XtAddCallback(_w, XmNactivateCallback, &CmdInterface::executeCmdCallback, this);
}

ButtonInterface::~ButtonInterface() = default;

} // namespace drel
