#ifndef DREL_STDINCONTINUECMD_H
#define DREL_STDINCONTINUECMD_H

#include "framework/NoUndoCmd.h"

namespace drel {

// "Continue2": goes on reading standard input.
class StdinContinueCmd : public NoUndoCmd {
public:
    StdinContinueCmd(const char* name, int active) : NoUndoCmd(name, active) {}
    void doAction() override;
    const char* className() const override { return "StdinContinueCmd"; }
};

}  // namespace drel

#endif
