#ifndef DREL_EMLSETUPCMD_H
#define DREL_EMLSETUPCMD_H

#include <memory>

#include "framework/NoUndoCmd.h"

namespace drel {

class EmlSetupDiag;

// "Setup...": the emulation's setup dialog (total time, single step, complete tree).
class EmlSetupCmd : public NoUndoCmd {
public:
    // The dialog's parent is the main window's base widget.
    EmlSetupCmd(const char* name, int active);
    ~EmlSetupCmd() override;
    void doAction() override;
    const char* className() const override { return "EmlSetupCmd"; }

    EmlSetupDiag* dialog() const { return _dialog.get(); }

private:
    std::unique_ptr<EmlSetupDiag> _dialog;
};

}  // namespace drel

#endif
