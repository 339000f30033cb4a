#ifndef DREL_UNDOCMD_H
#define DREL_UNDOCMD_H

#include "NoUndoCmd.h"

namespace drel {

// Undoes theLastUndoableCmd; one level deep.
class UndoCmd : public NoUndoCmd {
public:
    explicit UndoCmd(const char* name);
    void doAction() override;
};

extern UndoCmd* theUndoCmd;

} // namespace drel

#endif
