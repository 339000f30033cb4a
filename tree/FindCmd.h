#ifndef DREL_FINDCMD_H
#define DREL_FINDCMD_H

#include <memory>

#include "framework/NoUndoCmd.h"

namespace drel {

class FindDiag;
class Finder;

// "Find...": brings up "Find Nodes".
class FindCmd : public NoUndoCmd {
public:
    // The dialog's parent is the main window's base widget.
    FindCmd(const char* name, int active, Finder& finder);
    ~FindCmd() override;
    void doAction() override;
    const char* className() const override { return "FindCmd"; }

    FindDiag* dialog() const { return _dialog.get(); }

private:
    std::unique_ptr<FindDiag> _dialog;
};

}  // namespace drel

#endif
