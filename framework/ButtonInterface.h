#ifndef DREL_BUTTONINTERFACE_H
#define DREL_BUTTONINTERFACE_H

#include "CmdInterface.h"

namespace drel {

// An unmanaged push button labelled with the command's name (a toggle button for a command that
// is a toggle); the caller manages it.
class ButtonInterface : public CmdInterface {
public:
    ButtonInterface(Widget parent, Cmd* cmd);
    ~ButtonInterface() override;
};

} // namespace drel

#endif
