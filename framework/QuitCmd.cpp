/*
 * Supplies the exit question and the action that ends the process.
 */
#include "QuitCmd.h"

#include <cstdlib>

namespace drel {

QuitCmd::QuitCmd(const char* name, int active)
    : WarnNoUndoCmd(name, active)
{
    setQuestion("Do you really want to exit?");
}

void QuitCmd::doAction()
{
    std::exit(0);
}

} // namespace drel
