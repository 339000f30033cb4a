/*
 * Clears the undo flag, so Cmd::execute drops the last undoable command.
 */
#include "NoUndoCmd.h"

namespace drel {

NoUndoCmd::NoUndoCmd(const char* name, int active)
    : Cmd(name, active)
{
    _hasUndo = 0;
}

} // namespace drel
