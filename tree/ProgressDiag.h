#ifndef DREL_PROGRESSDIAG_H
#define DREL_PROGRESSDIAG_H

#include "frontend/DrawArea.h"
#include "frontend/PopupManager.h"

#include <string>

#include "tree/core/progress_chart.h"

namespace drel {

class ProgressData;

// "Search Progress": the bounds, the gap and the node counts over time (progress_chart), drawn
// anti-aliased by cairo into a pixmap of the window's size and copied to the window. Toggles
// above the chart show or hide each curve and make the gap or the time axis logarithmic. While
// the pass over a file or a replay runs, or the data has just changed, it looks at the frame rate
// whether the curves or the replay clock moved; otherwise, and while it is down, it costs
// nothing. A click or drag on the chart, while no replay runs, moves the replay to that time.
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
    void setLogTime(bool on);
    bool logTime() const { return _logTime; }
    void setCurveShown(progress_curve curve, bool on);
    bool curveShown(progress_curve curve) const { return (_hidden & curve) == 0; }
    // The style the chart is drawn with: the resource file's colours and the toggles.
    progress_style style() const;
    // The window looks again at the frame rate (false: it waits to be told of a change).
    bool watching() const { return _timer != 0; }
    // Writes the chart (PNG, SVG, PDF by extension) or the CSV; false with a message printed.
    bool save(const char* path);
    // A press or drag at x, y of the chart (window coordinates).
    void pointerAt(int x, int y);

    Widget chartWidget() const { return _chart; }
    Widget logTimeToggle() const { return _logTimeToggle; }
    Widget curveToggle(progress_curve curve) const;
    // The view the next redraw uses.
    progress_view currentView() const;
    // How long the last redraw took, in milliseconds.
    double lastRedrawMs() const { return _lastRedrawMs; }

    static constexpr unsigned long FrameInterval = 40;  // milliseconds

private:
    void schedule();
    // A pass or a replay runs: what is shown moves by itself.
    bool moving() const;
    // Takes the toggles' part of a style and shows it.
    void choose(const progress_style& chosen);
    static void check(XtPointer clientData, XtIntervalId*);
    static void exposeChart(Widget, XtPointer clientData, XtPointer);
    static void resizeChart(Widget, XtPointer clientData, XtPointer);
    static void toggleLog(Widget, XtPointer clientData, XtPointer callData);
    static void toggleLogTime(Widget, XtPointer clientData, XtPointer callData);
    static void toggleCurve(Widget w, XtPointer clientData, XtPointer callData);
    static void pointerEvent(Widget, XtPointer clientData, XEvent* event, Boolean*);
    static void saveChosen(Widget, XtPointer clientData, XtPointer callData);
    static void saveCancelled(Widget, XtPointer, XtPointer);
    long long clockCs() const;

    ProgressData& _data;
    Widget _chart = nullptr;
    Widget _logToggle = nullptr;
    Widget _logTimeToggle = nullptr;
    Widget _curveToggles[7] = {};
    Widget _saveDialog = nullptr;
    bool _logGap = false;
    bool _logTime = false;
    unsigned _hidden = 0;
    // The toggles start from the resource file once; afterwards they are the user's.
    bool _togglesFromResources = false;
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
