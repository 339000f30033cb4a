#ifndef DREL_OVERVIEWDIAG_H
#define DREL_OVERVIEWDIAG_H

#include "frontend/DrawArea.h"
#include "frontend/PopupManager.h"

#include <vector>

#include "tree/core/overview.h"

namespace drel {

// "Overview": the whole picture, stretched to fill the window, as a density image (tree/core/overview: each pixel darker with
// the nodes under it, in their dominant colour) with the visible part of the main window as a
// rectangle. Dragging with button 1 pans the main view (a press outside the rectangle first
// centres the view there), the wheel zooms the main view around the pointer's place.
//
// While it is up it listens to the tree client's new pictures (a paint, a frame, a recolouring)
// and builds the image again at most four times a second, and to the drawing area's repaints
// (zoom, scroll, resize), after which only the rectangle moves; while it is down it costs
// nothing.
class OverviewDiag : public PopupManager {
public:
    // parent: the main window's base widget.
    OverviewDiag(const char* name, Widget parent);
    ~OverviewDiag() override;

    void post() override;
    void okPressed() override;
    void cancelPressed() override;
    void setupButtons() override;
    void createContents() override;

    // Builds the image again at once and shows it.
    void rebuild();
    // Puts the image and the rectangle on the window.
    void redraw();

    // Pointer input in the image's pixels, as the event handler hands it on. time: the event's
    // server time (for the main view's zoom steps).
    void press(int x, int y);
    void drag(int x, int y);
    void release();
    void wheel(bool in, int x, int y, unsigned long time);

    Widget imageWidget() const { return _image; }
    // The world in the window's pixels; the grid counts in blocks of it when the window is
    // larger than the grid can be.
    const overview_map& map() const { return _map; }
    const density_grid& grid() const { return _grid; }
    // The visible part's rectangle as last drawn, in the image's pixels.
    overview_map::box rectangle() const { return _drawnBox; }
    // How long the last rebuild took, in milliseconds.
    double lastRebuildMs() const { return _lastRebuildMs; }
    int rebuilds() const { return _rebuilds; }

    static constexpr unsigned long RebuildInterval = 250;  // milliseconds

private:
    void listen(bool on);
    void pictureChanged();
    void viewChanged();
    void panBy(double dx, double dy);
    static void rebuildLater(XtPointer clientData, XtIntervalId*);
    static void repainted(RectItem<double>* areas, void* clientData);
    static void exposeImage(Widget, XtPointer clientData, XtPointer);
    static void pointerEvent(Widget, XtPointer clientData, XEvent* event, Boolean*);

    Widget _image = nullptr;
    bool _listening = false;
    overview_map _map;
    density_grid _grid;
    std::vector<rgb> _pixels;
    PixmapOwner _pixmap;
    int _pixmapWidth = 0;
    int _pixmapHeight = 0;
    GCOwner _gc;
    overview_map::box _drawnBox;
    Rect<double> _drawnVisible;
    bool _dragging = false;
    int _lastX = 0;
    int _lastY = 0;
    XtIntervalId _timer = 0;
    double _lastRebuild = -1e9;  // paint_pacer::now_ms() of the last rebuild
    double _lastRebuildMs = 0;
    int _rebuilds = 0;
};

}  // namespace drel

#endif
