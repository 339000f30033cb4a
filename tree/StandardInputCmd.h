#ifndef DREL_STANDARDINPUTCMD_H
#define DREL_STANDARDINPUTCMD_H

#include "NoUndoCmd.h"

namespace drel {

// "Standard In": the online reader of standard input. In no menu; the tree client runs it at
// start-up when standard input is not a terminal.
class StandardInputCmd : public NoUndoCmd {
public:
    StandardInputCmd(const char* name, int active) : NoUndoCmd(name, active) {}
    void doAction() override;
    const char* className() const override { return "StandardInputCmd"; }

    // Reads the online stream to its end line and applies it to the tree client.
    void runOnline();

    // While 1 the reader reads nothing ("Interrupt2" / "Continue2").
    unsigned char _interrupted = 0;
};

}  // namespace drel

#endif
