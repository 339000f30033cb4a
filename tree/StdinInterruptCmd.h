#ifndef DREL_STDININTERRUPTCMD_H
#define DREL_STDININTERRUPTCMD_H

#include "framework/NoUndoCmd.h"

namespace drel {

// "Interrupt2": holds the reading of standard input.
class StdinInterruptCmd : public NoUndoCmd {
public:
    StdinInterruptCmd(const char* name, int active) : NoUndoCmd(name, active) {}
    void doAction() override;
    const char* className() const override { return "StdinInterruptCmd"; }
};

}  // namespace drel

#endif
