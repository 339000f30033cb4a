/*
 * Builds the button for one command and connects its callback to CmdInterface, which runs the
 * command.
 */
#include "ButtonInterface.h"

#include <Xm/PushB.h>
#include <Xm/ToggleB.h>

#include "Cmd.h"

namespace drel {

ButtonInterface::ButtonInterface(Widget parent, Cmd* cmd)
    : CmdInterface(cmd)
{
    const bool toggle = cmd && cmd->isToggle();
    _w = XtCreateWidget(_name.c_str(), toggle ? xmToggleButtonWidgetClass : xmPushButtonWidgetClass,
                        parent, nullptr, 0);
    installDestroyHandler();
    // The base constructor registered with the command before _w existed, so only _active was set;
    // the state is applied to the widget here.
    if (_active)
        activate();
    else
        deactivate();
    if (toggle) {
        XtVaSetValues(_w, XmNset, cmd->toggleState() ? XmSET : XmUNSET, XmNvisibleWhenOff, True,
                      nullptr);
        XtAddCallback(_w, XmNvalueChangedCallback, &CmdInterface::executeCmdCallback, this);
    } else {
        XtAddCallback(_w, XmNactivateCallback, &CmdInterface::executeCmdCallback, this);
    }
}

ButtonInterface::~ButtonInterface() = default;

} // namespace drel
