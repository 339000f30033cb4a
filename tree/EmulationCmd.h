#ifndef DREL_EMULATIONCMD_H
#define DREL_EMULATIONCMD_H

#include <string>

#include "NoUndoCmd.h"

namespace drel {

// "Start Emulation": replays a time-stamped tree file against the clock.
class EmulationCmd : public NoUndoCmd {
public:
    EmulationCmd(const char* name, int active) : NoUndoCmd(name, active) {}
    void doAction() override;
    const char* className() const override { return "EmulationCmd"; }

    // The time-stamped file to replay, handed over by the load.
    void readTotalTime(const char* path);
    const std::string& path() const { return _path; }

    // Ends a running replay; the load calls it before every file.
    void stop();
    // A press of the space bar on the canvas.
    void singleStepKey();

private:
    std::string _path;
};

}  // namespace drel

#endif
