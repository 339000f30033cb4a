#ifndef DREL_STATISTICSCMD_H
#define DREL_STATISTICSCMD_H

#include "framework/NoUndoCmd.h"

#include <memory>

namespace drel {

class StatisticsDiag;

// "Statistics": the numbers of the whole tree or of the picked node's subtree, with nodes per depth.
class StatisticsCmd : public NoUndoCmd {
public:
    // The dialog's parent is the main window's base widget.
    StatisticsCmd(const char* name, int active);
    ~StatisticsCmd() override;
    void doAction() override;
    const char* className() const override { return "StatisticsCmd"; }

    StatisticsDiag* dialog() const { return _dialog.get(); }

private:
    std::unique_ptr<StatisticsDiag> _dialog;
};

}  // namespace drel

#endif
