#ifndef DREL_NOUNDOCMD_H
#define DREL_NOUNDOCMD_H

#include "Cmd.h"

namespace drel {

// A command that cannot be undone; running it switches Undo off.
class NoUndoCmd : public Cmd {
public:
    NoUndoCmd(const char* name, int active);
    void undoAction() override {}
};

} // namespace drel

#endif
