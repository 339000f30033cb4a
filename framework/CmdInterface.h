#ifndef DREL_CMDINTERFACE_H
#define DREL_CMDINTERFACE_H

#include "UIComponent.h"

namespace drel {

class Cmd;

// A widget that runs a command and follows its active state.
class CmdInterface : public UIComponent {
public:
    ~CmdInterface() override;
    virtual void activate();
    virtual void deactivate();

    Cmd* command() const { return _cmd; }
    int isActive() const { return _active; }

protected:
    explicit CmdInterface(Cmd* cmd);

    static void executeCmdCallback(Widget w, XtPointer clientData, XtPointer callData);

    Cmd* _cmd;
    int _active = 1;

private:
    friend class Cmd;
    void commandDeleted() { _cmd = nullptr; }
};

} // namespace drel

#endif
