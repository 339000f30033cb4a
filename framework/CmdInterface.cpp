/*
 * Links a widget to a command: registration brings the active state in, and the widget's callback
 * sends execute out.
 */
#include "CmdInterface.h"

#include "Cmd.h"

#include <cassert>

namespace drel {

static const char* commandName(Cmd* cmd)
{
    assert(cmd);
    return cmd->name();
}

CmdInterface::CmdInterface(Cmd* cmd)
    : UIComponent(commandName(cmd))
    , _cmd(cmd)
{
    _cmd->registerInterface(this);
}

CmdInterface::~CmdInterface()
{
    // Null if the command was deleted first and called commandDeleted.
    if (_cmd)
        _cmd->unregisterInterface(this);
}

void CmdInterface::activate()
{
    // No widget exists yet when the constructor registers; _active keeps the state for later.
    if (_w)
        XtSetSensitive(_w, True);
    _active = 1;
}

void CmdInterface::deactivate()
{
    if (_w)
        XtSetSensitive(_w, False);
    _active = 0;
}

void CmdInterface::executeCmdCallback(Widget, XtPointer clientData, XtPointer)
{
    auto* ci = static_cast<CmdInterface*>(clientData);
    if (ci->_cmd)
        ci->_cmd->execute();
}

} // namespace drel
