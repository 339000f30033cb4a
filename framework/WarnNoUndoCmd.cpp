/*
 * Presets a confirmation command as not undoable, together with the question it asks.
 */
#include "WarnNoUndoCmd.h"

namespace drel {

WarnNoUndoCmd::WarnNoUndoCmd(const char* name, int active)
    : AskFirstCmd(name, active)
{
    _hasUndo = 0;
    setQuestion("This command cannot be undone. Proceed anyway?");
}

} // namespace drel
