/*
 * A command with no state of its own; EmulationCmd deactivates it when the replay is held or
 * stopped and activates it on resuming.
 */
#ifndef DREL_EMLINTERRUPTCMD_H
#define DREL_EMLINTERRUPTCMD_H

#include "framework/NoUndoCmd.h"

namespace drel {

// "Interrupt": holds a running replay.
class EmlInterruptCmd : public NoUndoCmd {
public:
    EmlInterruptCmd(const char* name, int active) : NoUndoCmd(name, active) {}
    void doAction() override;
    const char* className() const override { return "EmlInterruptCmd"; }
};

}  // namespace drel

#endif
