#ifndef DREL_SAVECMD_H
#define DREL_SAVECMD_H

#include "FileSelectionCmd.h"

namespace drel {

// "Save": asks for a file and hands it, open for writing, to the client's saveFile.
class SaveCmd : public FileSelectionCmd {
public:
    SaveCmd(const char* name, int active);
    const char* className() const override { return "SaveCmd"; }

protected:
    const char* dialogTitle() const override { return "Save File"; }
    const char* filterKey() const override { return "SaveFileFilter"; }
    const char* openMode() const override { return "w"; }
    void handOver(FILE* file, const char* path) override;
};

} // namespace drel

#endif
