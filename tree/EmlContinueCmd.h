#ifndef DREL_EMLCONTINUECMD_H
#define DREL_EMLCONTINUECMD_H

#include "framework/NoUndoCmd.h"

namespace drel {

// "Continue": goes on with a held replay.
class EmlContinueCmd : public NoUndoCmd {
public:
    EmlContinueCmd(const char* name, int active) : NoUndoCmd(name, active) {}
    void doAction() override;
    const char* className() const override { return "EmlContinueCmd"; }
};

}  // namespace drel

#endif
