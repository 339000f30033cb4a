#include "TreeSearcherCmd.h"

namespace drel {

void TreeSearcherCmd::searchAt(const Point<double>& point)
{
    _point = point;
    execute();
}

void TreeSearcherCmd::doAction()
{
    // Not built yet: finding and highlighting the nearest node comes with the node search.
    (void)_drawArea;
    (void)_graphInformation;
    (void)_tree;
}

void TreeSearcherCmd::endSearch()
{
    // Nothing is highlighted before the search exists.
}

}  // namespace drel
