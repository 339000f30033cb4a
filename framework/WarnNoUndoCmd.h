#ifndef DREL_WARNNOUNDOCMD_H
#define DREL_WARNNOUNDOCMD_H

#include "AskFirstCmd.h"

namespace drel {

// Asks first, because it cannot be undone.
class WarnNoUndoCmd : public AskFirstCmd {
public:
    WarnNoUndoCmd(const char* name, int active);
    void undoAction() override {}
    const char* className() const override { return "WarnNoUndoCmd"; }
};

} // namespace drel

#endif
