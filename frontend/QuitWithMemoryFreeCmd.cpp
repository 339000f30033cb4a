#include "QuitWithMemoryFreeCmd.h"

#include "framework/Application.h"
#include "DrelWindow.h"

#include <cstdlib>

namespace drel {

QuitWithMemoryFreeCmd::QuitWithMemoryFreeCmd(const char* name, int active)
    : QuitCmd(name, active)
{
}

// The window owns this command and its menu buttons, so deleting the window here would delete
// the command while it runs. The timer fires from the event loop only after the command has
// finished and every callback has returned, when nothing of the window is in use any more.
void QuitWithMemoryFreeCmd::doAction()
{
    if (theApplication && theApplication->appContext())
        XtAppAddTimeOut(theApplication->appContext(), 0,
                        &QuitWithMemoryFreeCmd::deleteWindowAndExit, nullptr);
    else
        deleteWindowAndExit(nullptr, nullptr);
}

void QuitWithMemoryFreeCmd::deleteWindowAndExit(XtPointer, XtIntervalId*)
{
    delete theWindow;
    std::exit(0);
}

} // namespace drel
