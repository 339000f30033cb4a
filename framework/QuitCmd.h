#ifndef DREL_QUITCMD_H
#define DREL_QUITCMD_H

#include "WarnNoUndoCmd.h"

namespace drel {

// Ends the process with status 0 once the user confirmed.
class QuitCmd : public WarnNoUndoCmd {
public:
    QuitCmd(const char* name, int active);
    void doAction() override;
    const char* className() const override { return "QuitCmd"; }
};

} // namespace drel

#endif
