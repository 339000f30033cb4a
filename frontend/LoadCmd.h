#ifndef DREL_LOADCMD_H
#define DREL_LOADCMD_H

#include "FileSelectionCmd.h"

namespace drel {

// "Load": asks for a file and hands it, open for reading, to the client's loadFile.
class LoadCmd : public FileSelectionCmd {
public:
    LoadCmd(const char* name, int active);
    const char* className() const override { return "LoadCmd"; }

protected:
    const char* dialogTitle() const override { return "Load File"; }
    const char* filterKey() const override { return "LoadFileFilter"; }
    const char* openMode() const override { return "r"; }
    void handOver(FILE* file, const char* path) override;
};

} // namespace drel

#endif
