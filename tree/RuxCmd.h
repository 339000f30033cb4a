#ifndef DREL_RUXCMD_H
#define DREL_RUXCMD_H

#include <cstdio>
#include <string>

#include "framework/NoUndoCmd.h"
#include "RunEngine.h"

namespace drel {

// The user's algorithm command: runs the algorithm program linked into the viewer (clientMain)
// on the last loaded file that was not a tree file. Its label comes from the resource file; the
// caller keeps the label text alive as long as the command.
//
// The program is a run of the tree client's RunEngine from the start until AlgorithmStopped:
// starting it ends a walk or a replay under way.
class RuxCmd : public NoUndoCmd, private RunSource {
public:
    RuxCmd(const char* name, int active) : NoUndoCmd(name, active) {}
    // Clears the tree, switches both algorithm commands off and calls clientMain with the path;
    // returns when the program has finished.
    void doAction() override;
    const char* className() const override { return "RuxCmd"; }

    // The Load command closes the stream as soon as the load returns, so only the path is kept,
    // whole: a shortened path would name another file.
    void setInputFile(FILE* file, const char* path);
    const std::string& inputPath() const { return _inputPath; }

    // The program has reported its end (AlgorithmStopped).
    void programEnded();

private:
    // The program runs inside doAction and cannot be taken back; what it does next lands on
    // whatever tree is shown.
    void endRun() override {}
    std::string _inputPath;
};

}  // namespace drel

#endif
