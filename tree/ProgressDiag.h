#ifndef DREL_PROGRESSDIAG_H
#define DREL_PROGRESSDIAG_H

#include "frontend/DrawArea.h"
#include "frontend/PopupManager.h"

#include <string>

#include "tree/core/progress_chart.h"

namespace drel {

class ProgressData;

// "Search Progress": the bounds, the gap and the node counts over time (progress_chart), drawn
// anti-aliased by cairo into a pixmap of the window's size and copied to the window. While it
// is up it looks at the frame rate whether the curves or the replay clock moved; while it is
// down it costs nothing. A click or drag on the chart, while no replay runs, moves the replay to
// that time.
class ProgressDiag : public PopupManager {
public:
    ProgressDiag(const char* name, Widget parent, ProgressData& data);
    ~ProgressDiag() override;

    void post() override;
    void okPressed() override;
    void applyPressed() override;
    void setupButtons() override;
    void createContents() override;

    // Draws the chart now.
    void redraw();
    void setLogGap(bool on);
    bool logGap() const { return _logGap; }
    // Writes the chart (PNG, SVG, PDF by extension) or the CSV; false with a message printed.
    bool save(const char* path);
    // A press or drag at x, y of the chart (window coordinates).
    void pointerAt(int x, int y);

    Widget chartWidget() const { return _chart; }
    // The view the next redraw uses.
    progress_view currentView() const;
    // How long the last redraw took, in milliseconds.
    double lastRedrawMs() const { return _lastRedrawMs; }

    static constexpr unsigned long FrameInterval = 40;  // milliseconds

private:
    void schedule();
    static void check(XtPointer clientData, XtIntervalId*);
    static void exposeChart(Widget, XtPointer clientData, XtPointer);
    static void resizeChart(Widget, XtPointer clientData, XtPointer);
    static void toggleLog(Widget, XtPointer clientData, XtPointer callData);
    static void pointerEvent(Widget, XtPointer clientData, XEvent* event, Boolean*);
    static void saveChosen(Widget, XtPointer clientData, XtPointer callData);
    static void saveCancelled(Widget, XtPointer, XtPointer);
    long long clockCs() const;

    ProgressData& _data;
    Widget _chart = nullptr;
    Widget _logToggle = nullptr;
    Widget _saveDialog = nullptr;
    bool _logGap = false;
    XtIntervalId _timer = 0;
    PixmapOwner _pixmap;
    GCOwner _gc;
    int _pixmapWidth = 0;
    int _pixmapHeight = 0;
    unsigned long _drawnGeneration = static_cast<unsigned long>(-1);
    long long _drawnClock = -2;
    double _lastRedrawMs = 0;
};

}  // namespace drel

#endif
