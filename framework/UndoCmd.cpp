/*
 * Undoes the last undoable command, then clears the pointer, so repeating it does nothing.
 */
#include "UndoCmd.h"

namespace drel {

UndoCmd* theUndoCmd = nullptr;

UndoCmd::UndoCmd(const char* name)
    : NoUndoCmd(name, 0)
{
}

void UndoCmd::doAction()
{
    if (theLastUndoableCmd) {
        theLastUndoableCmd->undo();
        theLastUndoableCmd = nullptr;
    }
}

} // namespace drel
