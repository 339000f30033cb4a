#ifndef DREL_COPYRIGHTCMD_H
#define DREL_COPYRIGHTCMD_H

#include "NoUndoCmd.h"

namespace drel {

// "Copyright": shows the about dialog.
class CopyrightCmd : public NoUndoCmd {
public:
    CopyrightCmd(const char* name, int active) : NoUndoCmd(name, active) {}
    void doAction() override;
    const char* className() const override { return "CopyrightCmd"; }
};

}  // namespace drel

#endif
