#ifndef DREL_OVERVIEWCMD_H
#define DREL_OVERVIEWCMD_H

#include "framework/NoUndoCmd.h"

#include <memory>

namespace drel {

class OverviewDiag;

// "Overview": the whole tree shrunk into a small window, with the visible part as a rectangle.
class OverviewCmd : public NoUndoCmd {
public:
    // The dialog's parent is the main window's base widget.
    OverviewCmd(const char* name, int active);
    ~OverviewCmd() override;
    void doAction() override;
    const char* className() const override { return "OverviewCmd"; }

    OverviewDiag* dialog() const { return _dialog.get(); }

private:
    std::unique_ptr<OverviewDiag> _dialog;
};

}  // namespace drel

#endif
