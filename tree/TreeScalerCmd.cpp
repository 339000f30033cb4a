#include "TreeScalerCmd.h"

namespace drel {

namespace {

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

void TreeScalerCmd::setRanges(int sibling, int subtree)
{
    _siblingMax = rangeEnd(sibling);
    _subtreeMax = rangeEnd(subtree);
}

void TreeScalerCmd::doAction()
{
    // Not built yet: the scaler dialog comes with its own step.
}

void TreeScalerCmd::hideDialog()
{
    // No dialog exists yet, so there is nothing to take down.
}

}  // namespace drel
