#ifndef DREL_VIEWCMDS_H
#define DREL_VIEWCMDS_H
// The commands with which the user changes what the drawing area shows.

#include <X11/Intrinsic.h>

#include "framework/Cmd.h"
#include "framework/NoUndoCmd.h"
#include "frontend/core/Rect.h"

namespace drel {

// Creates the font cursor of that shape, defines it on the widget's window and
// returns it.
Cursor setBusyCursor(Widget w, unsigned int shape);
// Gives the widget's window its parent's cursor again and frees the cursor.
void clearBusyCursor(Widget w, Cursor cursor);

// Owns one font cursor of the drawing widget's display.
class CursorOwner {
public:
    explicit CursorOwner(unsigned int shape);
    ~CursorOwner();
    CursorOwner(const CursorOwner&) = delete;
    CursorOwner& operator=(const CursorOwner&) = delete;
    Cursor get() const { return _cursor; }
    // Defines the cursor on the drawing widget's window, or gives it back the
    // parent's cursor.
    void define() const;
    static void undefine();

private:
    Display* _display = nullptr;
    Cursor _cursor = None;
};

// "Area Zoom": puts the drawing area into zoom mode, with the sizing cursor.
class SwitchToZoomingCmd : public Cmd {
public:
    SwitchToZoomingCmd(const char* name, int active);
    void doAction() override;
    void undoAction() override;
    const char* className() const override { return "SwitchToZoomingCmd"; }

private:
    CursorOwner _cursor;
};

// Draws the rubber band from where button 1 went down to the pointer.
class OpenZoomRectCmd : public NoUndoCmd {
public:
    OpenZoomRectCmd(const char* name, int active);
    void doAction() override;
    const char* className() const override { return "OpenZoomRectCmd"; }

    void setCurrent(const Point<int>& p) { _current = p; }
    // The press that starts the drag; without one the first motion anchors the band.
    void setPress(const Point<int>& p)
    {
        _press = p;
        _pressed = true;
    }
    bool shown() const { return _shown; }
    void setShown(bool shown)
    {
        _shown = shown;
        if (!shown)
            _pressed = false;
    }
    const Rect<int>& band() const { return _band; }

private:
    Point<int> _current;
    Point<int> _anchor;
    Point<int> _press;
    Rect<int> _band;
    bool _shown = false;
    bool _pressed = false;
};

// Zooms to the band of its source when button 1 is released.
class ZoomCmd : public Cmd {
public:
    ZoomCmd(const char* name, int active);
    void doAction() override;
    void undoAction() override;
    const char* className() const override { return "ZoomCmd"; }

    void setSource(OpenZoomRectCmd* source) { _source = source; }

private:
    OpenZoomRectCmd* _source = nullptr;
    Rect<int> _zoomRect;
    Rect<double> _savedView;
};

// "Fit To Window": shows the whole world.
class FitImageCmd : public Cmd {
public:
    FitImageCmd(const char* name, int active);
    void doAction() override;
    void undoAction() override;
    const char* className() const override { return "FitImageCmd"; }

private:
    Rect<double> _savedView;
    Rect<double> _savedWorld;
};

// Zooms by a fixed factor around a window point, keeping the world point under it in place: the
// wheel (buttons 4 and 5) zooms around the pointer, "+" and "-" around the window's centre.
// Steps that follow each other within BurstGap milliseconds, with nothing else done in between,
// are one burst, and Undo returns to the view before the burst.
class WheelZoomCmd : public Cmd {
public:
    static constexpr double Factor = 1.25;
    static constexpr unsigned long BurstGap = 500;
    // Zooming in stops when the view is this many times smaller than the world.
    static constexpr double MaxZoom = 10000.0;

    WheelZoomCmd(const char* name, int active);
    // One step; `time` is the event's server time in milliseconds.
    void step(bool in, const Point<int>& at, unsigned long time);
    void doAction() override;
    void undoAction() override;
    const char* className() const override { return "WheelZoomCmd"; }

private:
    Rect<double> _newView;
    Rect<double> _savedView;
    unsigned long _lastTime = 0;
};

// "Repaint": asks every client to draw again.
class RepaintCmd : public NoUndoCmd {
public:
    RepaintCmd(const char* name, int active);
    void doAction() override;
    const char* className() const override { return "RepaintCmd"; }
};

// Clears the canvas to "DrawAreaBackgroundColor" or the widget's background.
class ClearScreenCmd : public NoUndoCmd {
public:
    ClearScreenCmd(const char* name, int active);
    void doAction() override;
    const char* className() const override { return "ClearScreenCmd"; }

    // 0: the drawing widget's own background.
    int background() const { return _background; }

private:
    int _background = 0;
};

// Drags the picture with the middle button.
class DraggingCmd : public NoUndoCmd {
public:
    DraggingCmd(const char* name, int active);
    void doAction() override;
    const char* className() const override { return "DraggingCmd"; }

    bool idle() const { return _idle; }
    // The press of the middle button (or, had it gone unseen, the first motion): anchors the
    // drag and shows the four-way cursor.
    void start(const Point<int>& p);
    // Each further motion: moves the view by the pointer's way since the last one.
    void moveTo(const Point<int>& p);
    // Release of the middle button.
    void stop();
    // Moves the picture by a number of pixels as a drag would (the arrow keys).
    void scrollBy(int dx, int dy);

private:
    Point<int> _anchor;
    Point<int> _current;
    bool _idle = true;
    CursorOwner _cursor;
};

// "Print": posts the print dialog.
class PrinterCmd : public NoUndoCmd {
public:
    PrinterCmd(const char* name, int active);
    void doAction() override;
    const char* className() const override { return "PrinterCmd"; }
};

}  // namespace drel

#endif
