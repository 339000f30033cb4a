#ifndef DREL_QUITWITHMEMORYFREECMD_H
#define DREL_QUITWITHMEMORYFREECMD_H

#include "QuitCmd.h"

namespace drel {

// The window's "Quit": deletes the window (and so the client and both areas) before exiting.
class QuitWithMemoryFreeCmd : public QuitCmd {
public:
    QuitWithMemoryFreeCmd(const char* name, int active);
    void doAction() override;
};

} // namespace drel

#endif
