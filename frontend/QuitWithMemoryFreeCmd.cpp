#include "QuitWithMemoryFreeCmd.h"

#include "DrelWindow.h"

#include <cstdlib>

namespace drel {

QuitWithMemoryFreeCmd::QuitWithMemoryFreeCmd(const char* name, int active)
    : QuitCmd(name, active)
{
}

void QuitWithMemoryFreeCmd::doAction()
{
    delete theWindow;
    std::exit(0);
}

} // namespace drel
