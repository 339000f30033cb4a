#ifndef DREL_STATISTICSDIAG_H
#define DREL_STATISTICSDIAG_H

#include "frontend/DrawArea.h"
#include "frontend/DrawContext.h"
#include "frontend/PopupManager.h"

#include <string>
#include <vector>

#include "tree/core/tree_statistics.h"

namespace drel {

// "Tree Statistics": the numbers of nodes, leaves and inner nodes, the depth range and the
// average branching of the whole tree or of the subtree of the node last picked with pointer
// button 3, and a bar chart of the nodes per depth stacked by colour in the legend's colours,
// depth downward as the tree grows. The numbers come from tree/core (count_tree_statistics) and
// the chart is drawn through the Canvas primitives (draw_statistics_chart). While it is up it
// looks four times a second whether the tree, its colours or the picked node changed; while it
// is down it costs nothing.
class StatisticsDiag : public PopupManager {
public:
    // parent: the main window's base widget.
    StatisticsDiag(const char* name, Widget parent);
    ~StatisticsDiag() override;

    void post() override;
    void okPressed() override;
    void cancelPressed() override;
    void setupButtons() override;
    void createContents() override;

    // Counts and draws again at once.
    void refresh();
    // The subtree of the picked node (true) or the whole tree.
    void setSubtree(bool on);
    bool subtree() const { return _subtree; }

    const tree_statistics& statistics() const { return _stats; }
    // The lines shown above the chart.
    const std::string& summary() const { return _summary; }
    Widget chartWidget() const { return _chart; }
    Widget wholeToggle() const { return _wholeToggle; }
    Widget subtreeToggle() const { return _subtreeToggle; }
    // How long the last count and drawing took, in milliseconds.
    double lastRefreshMs() const { return _lastRefreshMs; }

    static constexpr unsigned long CheckInterval = 250;  // milliseconds

private:
    void schedule();
    void stop();
    void drawChart();
    void updateToggles();
    static void check(XtPointer clientData, XtIntervalId*);
    static void exposeChart(Widget, XtPointer clientData, XtPointer);
    static void toggled(Widget, XtPointer clientData, XtPointer callData);

    Widget _summaryLabel = nullptr;
    Widget _wholeToggle = nullptr;
    Widget _subtreeToggle = nullptr;
    Widget _chart = nullptr;
    bool _subtree = false;
    tree_statistics _stats;
    std::vector<int> _scratch;
    std::string _summary;
    std::string _toggleText;
    // What the numbers were counted from.
    int _countedNodes = -1;
    int _countedTop = -1;
    unsigned long _countedGeneration = 0;
    XtIntervalId _timer = 0;
    PixmapOwner _pixmap;
    int _pixmapWidth = 0;
    int _pixmapHeight = 0;
    GCOwner _gc;
    FontPtr _font;
    int _textContext = 0;
    double _lastRefreshMs = 0;
};

}  // namespace drel

#endif
