#ifndef DREL_PROGRESSCMD_H
#define DREL_PROGRESSCMD_H

#include "framework/NoUndoCmd.h"

#include <memory>

namespace drel {

class ProgressDiag;

// "Progress": opens "Search Progress", the bounds, the gap and the node counts over time.
class ProgressCmd : public NoUndoCmd {
public:
    // The dialog's parent is the main window's base widget.
    ProgressCmd(const char* name, int active);
    ~ProgressCmd() override;
    void doAction() override;
    const char* className() const override { return "ProgressCmd"; }

    ProgressDiag* dialog() const { return _dialog.get(); }

private:
    std::unique_ptr<ProgressDiag> _dialog;
};

}  // namespace drel

#endif
