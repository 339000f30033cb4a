#ifndef DREL_SHOWDIALOGCMD_H
#define DREL_SHOWDIALOGCMD_H

#include <X11/Intrinsic.h>

#include <memory>
#include <utility>

#include "framework/NoUndoCmd.h"

namespace drel {

// The main window's base widget, or null before there is a main window: the parent of the
// dialogs the commands below own.
Widget dialogParent();

// A command that owns one dialog, made when the command is, and posts it. `Diag` is made as
// Diag(title, dialogParent(), extra...).
template <class Diag>
class ShowDialogCmd : public NoUndoCmd {
public:
    template <class... Extra>
    ShowDialogCmd(const char* name, int active, const char* title, Extra&&... extra)
        : NoUndoCmd(name, active),
          _dialog(std::make_unique<Diag>(title, dialogParent(), std::forward<Extra>(extra)...))
    {
    }
    void doAction() override { _dialog->post(); }
    const char* className() const override { return "ShowDialogCmd"; }

    Diag* dialog() const { return _dialog.get(); }

private:
    std::unique_ptr<Diag> _dialog;
};

class CopyrightDiag;
class EmlSetupDiag;
class FindDiag;
class LegendDiag;
class OverviewDiag;
class ProgressDiag;
class StatisticsDiag;

// "Copyright": the about dialog.
using CopyrightCmd = ShowDialogCmd<CopyrightDiag>;
// "Setup...": the emulation's setup (total time, single step, complete tree).
using EmlSetupCmd = ShowDialogCmd<EmlSetupDiag>;
// "Find...": "Find Nodes".
using FindCmd = ShowDialogCmd<FindDiag>;
// "Legend": what the node colours of the tree mean and how many nodes have each.
using LegendCmd = ShowDialogCmd<LegendDiag>;
// "Overview": the whole tree shrunk into a small window, with the visible part as a rectangle.
using OverviewCmd = ShowDialogCmd<OverviewDiag>;
// "Progress": "Search Progress", the bounds, the gap and the node counts over time.
using ProgressCmd = ShowDialogCmd<ProgressDiag>;
// "Statistics": the numbers of the whole tree or of the picked node's subtree, nodes per depth.
using StatisticsCmd = ShowDialogCmd<StatisticsDiag>;

}  // namespace drel

#endif
