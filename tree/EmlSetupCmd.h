#ifndef DREL_EMLSETUPCMD_H
#define DREL_EMLSETUPCMD_H

#include "NoUndoCmd.h"

namespace drel {

// "Setup...": the emulation's setup dialog (total time, single step, complete tree).
class EmlSetupCmd : public NoUndoCmd {
public:
    EmlSetupCmd(const char* name, int active) : NoUndoCmd(name, active) {}
    void doAction() override;
    const char* className() const override { return "EmlSetupCmd"; }
};

}  // namespace drel

#endif
