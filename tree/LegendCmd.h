#ifndef DREL_LEGENDCMD_H
#define DREL_LEGENDCMD_H

#include "framework/NoUndoCmd.h"

#include <memory>

namespace drel {

class LegendDiag;

// "Legend": shows what the node colours of the tree mean and how many nodes have each.
class LegendCmd : public NoUndoCmd {
public:
    // The dialog's parent is the main window's base widget.
    LegendCmd(const char* name, int active);
    ~LegendCmd() override;
    void doAction() override;
    const char* className() const override { return "LegendCmd"; }

    LegendDiag* dialog() const { return _dialog.get(); }

private:
    std::unique_ptr<LegendDiag> _dialog;
};

}  // namespace drel

#endif
