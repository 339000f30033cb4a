#ifndef DREL_EMLSTOPCMD_H
#define DREL_EMLSTOPCMD_H

#include "framework/NoUndoCmd.h"

namespace drel {

// "Stop Emulation": ends a running replay.
class EmlStopCmd : public NoUndoCmd {
public:
    EmlStopCmd(const char* name, int active) : NoUndoCmd(name, active) {}
    void doAction() override;
    const char* className() const override { return "EmlStopCmd"; }
};

}  // namespace drel

#endif
