/*
 * Owns the scaler dialog for the command's whole life and passes ranges and requests on to it. The
 * dialog is posted only once the tree client has graph information.
 */
#include "TreeScalerCmd.h"

#include "Corvane.h"
#include "frontend/DrelWindow.h"
#include "TreeScalerDiag.h"

namespace drel {

namespace {

// The fourth power makes the sign irrelevant: 2 and -2 both give 16. 0 and 1 are raised to 10, and
// 3 gives 81, which is cut to 32.
int rangeEnd(int v)
{
    // Beyond 32 the fourth power would only be cut back to 32 (and could overflow).
    if (v < -32 || v > 32)
        return 32;
    long long end = static_cast<long long>(v) * v * v * v;
    if (end <= 9)
        return 10;
    return end > 32 ? 32 : static_cast<int>(end);
}

}  // namespace

TreeScalerCmd::TreeScalerCmd(const char* name, int active)
    : NoUndoCmd(name, active),
      _dialog(std::make_unique<TreeScalerDiag>("Coordinates-Range-Scaler",
                                               theWindow ? theWindow->widget() : nullptr))
{
}

TreeScalerCmd::~TreeScalerCmd() = default;

void TreeScalerCmd::setRanges(int sibling, int subtree)
{
    _dialog->setRanges(rangeEnd(sibling), rangeEnd(subtree));
}

int TreeScalerCmd::siblingMax() const
{
    return _dialog->siblingMax();
}

int TreeScalerCmd::subtreeMax() const
{
    return _dialog->subtreeMax();
}

void TreeScalerCmd::doAction()
{
    if (theTreeClient && theTreeClient->graphInformation())
        _dialog->post();
}

void TreeScalerCmd::hideDialog()
{
    _dialog->unpost();
}

}  // namespace drel
