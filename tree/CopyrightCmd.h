#ifndef DREL_COPYRIGHTCMD_H
#define DREL_COPYRIGHTCMD_H

#include "framework/NoUndoCmd.h"

#include <memory>

namespace drel {

class CopyrightDiag;

// "Copyright": shows the about dialog.
class CopyrightCmd : public NoUndoCmd {
public:
    // The dialog's parent is the main window's base widget.
    CopyrightCmd(const char* name, int active);
    ~CopyrightCmd() override;
    void doAction() override;
    const char* className() const override { return "CopyrightCmd"; }

    CopyrightDiag* dialog() const { return _dialog.get(); }

private:
    std::unique_ptr<CopyrightDiag> _dialog;
};

}  // namespace drel

#endif
