#ifndef DREL_LEGENDDIAG_H
#define DREL_LEGENDDIAG_H

#include "frontend/DrawArea.h"
#include "frontend/PopupManager.h"

#include <string>
#include <vector>

namespace drel {

// What the node colours of the shown tree mean: for every colour that nodes have, a small node
// in its category's look, the category's name from the resource file and how many nodes have
// it. The tree keeps the counts as it changes; while the dialog is up it looks four times a
// second whether they or a look changed, and while it is down it costs nothing.
class LegendDiag : public PopupManager {
public:
    // parent: the main window's base widget.
    LegendDiag(const char* name, Widget parent);
    ~LegendDiag() override;

    void post() override;
    void okPressed() override {}
    void setupButtons() override;
    void createContents() override;

    // Brings the rows up to date at once.
    void refresh();
    struct Row {
        int colour = 0;  // 1..20, or 0 for colours outside them
        std::string name;
        int count = 0;
    };
    // The rows shown, top to bottom (the total not among them).
    const std::vector<Row>& rows() const { return _rows; }
    int total() const { return _total; }
    // The small node of a row.
    Widget swatch(int row) const;

    static constexpr unsigned long CheckInterval = 250;  // milliseconds

private:
    // One line of the dialog: the small node (none for the total), the name, the count.
    struct Line {
        Widget form = nullptr;
        Widget swatch = nullptr;
        Widget name = nullptr;
        Widget count = nullptr;
    };
    std::vector<Row> currentRows(std::string& looks) const;
    Line makeLine(int colour);
    void schedule();
    static void check(XtPointer clientData, XtIntervalId*);
    static void exposeSwatch(Widget w, XtPointer clientData, XtPointer);

    Widget _box = nullptr;
    // By colour: 1..20, and 0 for the colours outside them; the lines of unused colours are
    // not managed.
    Line _lines[21];
    Line _totalLine;
    std::vector<Row> _rows;
    int _total = 0;
    std::string _looks;
    unsigned long _generation = 0;
    bool _known = false;
    XtIntervalId _timer = 0;
    GCOwner _gc;
};

}  // namespace drel

#endif
