#ifndef DREL_QUITWITHMEMORYFREECMD_H
#define DREL_QUITWITHMEMORYFREECMD_H

#include "framework/QuitCmd.h"

#include <X11/Intrinsic.h>

namespace drel {

// The window's "Quit": deletes the window (and so the client and both areas) before exiting,
// right after the command has finished.
class QuitWithMemoryFreeCmd : public QuitCmd {
public:
    QuitWithMemoryFreeCmd(const char* name, int active);
    void doAction() override;

private:
    static void deleteWindowAndExit(XtPointer, XtIntervalId*);
};

} // namespace drel

#endif
