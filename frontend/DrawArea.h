#ifndef DREL_DRAWAREA_H
#define DREL_DRAWAREA_H

#include <X11/Xlib.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "frontend/core/Canvas.h"
#include "frontend/core/Line.h"
#include "framework/UIComponent.h"
#include "frontend/core/WorldTransform.h"

namespace drel {

class CmdList;
class ColorTable;
class DisplayArea;
class DrawColor;
class DrawContext;
class PrimitiveBatch;
class PrimitiveWriter;
class PrintDialog;
class PrinterCmd;
class DraggingCmd;
class ClearScreenCmd;
class SwitchToZoomingCmd;
class OpenZoomRectCmd;
class ZoomCmd;
class FitImageCmd;
class RepaintCmd;
class ColorContext;
class ColorContextCmd;
class WheelZoomCmd;

// Called with the areas to redraw: `areas` points to the first element of an
// array of Rect<double> (cast it to Rect<double>* to index it); the element
// after the last area is empty, and there are never more than four areas.
using RepaintCallback = void (*)(RectItem<double>* areas, void* clientData);

enum RescaleMode { RESCALE_SCROLL, RESCALE_ZOOM, RESCALE_RESIZE, RESCALE_NEW_WORLD, RESCALE_REPAINT };

// Reserved IDs, valid for every primitive.
constexpr int XORID = -1;
constexpr int CLEARID = 0;

// Owns one X pixmap.
class PixmapOwner {
public:
    PixmapOwner() = default;
    ~PixmapOwner() { reset(); }
    PixmapOwner(const PixmapOwner&) = delete;
    PixmapOwner& operator=(const PixmapOwner&) = delete;
    void reset(Display* display = nullptr, Pixmap pixmap = None);
    Pixmap get() const { return _pixmap; }
    explicit operator bool() const { return _pixmap != None; }
    void swap(PixmapOwner& other)
    {
        std::swap(_display, other._display);
        std::swap(_pixmap, other._pixmap);
    }

private:
    Display* _display = nullptr;
    Pixmap _pixmap = None;
};

// Owns one graphics context.
class GCOwner {
public:
    GCOwner() = default;
    ~GCOwner() { reset(); }
    GCOwner(const GCOwner&) = delete;
    GCOwner& operator=(const GCOwner&) = delete;
    void reset(Display* display = nullptr, GC gc = nullptr);
    GC get() const { return _gc; }

private:
    Display* _display = nullptr;
    GC _gc = nullptr;
};

// The canvas: a scrolled drawing area on which clients draw in world
// coordinates. It keeps the world-to-window mapping, a backing pixmap of the
// window's size and the scroll bars, and asks its repaint callbacks whenever
// any part of the world must be drawn again.
class DrawArea : public UIComponent, public Canvas {
public:
    // The display area is accepted for the main window's sake and not used.
    DrawArea(Widget parent, const char* name, const Rect<double>& world, bool yUp,
             DisplayArea* displayArea);
    ~DrawArea() override;
    const char* className() const override { return "DrawArea"; }

    // Appends "Print" to the file list and the view commands to the view list
    // and wires the zoom commands' activation lists.
    void addCommands(CmdList* fileList, CmdList* editList, CmdList* viewList);

    // The program installs the writer's factory before the drawing area is
    // built; without one nothing is ever printed.
    static void setPostscriptFactory(std::unique_ptr<PrimitiveWriter> (*factory)());
    // Likewise for the print dialog, built on the main window's widget.
    static void setPrintDialogFactory(std::unique_ptr<PrintDialog> (*factory)(Widget parent));

    // View.
    void setWorld(const Rect<double>& world, bool yUp);
    // A new world seen through the given view (inside the world), which keeps a zoom.
    void setWorld(const Rect<double>& world, bool yUp, const Rect<double>& view);
    // The same with a world widened beyond the picture's own (`content`) to take in a kept
    // view: Fit To Window shows the content alone again.
    void setWorld(const Rect<double>& world, bool yUp, const Rect<double>& view,
                  const Rect<double>& content);
    // What Fit To Window shows: the world, or the content of a widened world.
    Rect<double> contentRect() const { return _content; }
    // World and view as given, the content kept (Fit To Window and its Undo).
    void showWorld(const Rect<double>& world, const Rect<double>& view);
    void rescale(RescaleMode mode);
    void repaint();
    const WorldTransform& transform() const { return _transform; }
    int worldToDeviceX(double x) const { return _transform.x(x); }
    int worldToDeviceY(double y) const { return _transform.y(y); }
    int worldToDeviceLength(double l) const { return _transform.length(l); }
    Rect<double> visibleRect() const { return _visible; }
    Rect<double> worldRect() const { return _world; }
    Widget drawingWidget() const { return _drawingArea; }
    void updateDisplay();

    // What the view commands change and read.
    Rect<double> viewRect() const { return _view; }
    // Assignment rules of Rect: an empty rectangle leaves the view as it is.
    void setViewRect(const Rect<double>& view) { _view = view; }
    void translateView(double dx, double dy) { _view.translate(dx, dy); }
    Rect<double> fittedWorldRect() const { return _fittedWorld; }
    Rect<int> deviceRect() const { return _device; }
    Rect<int> canvasRect() const { return _canvas; }
    const WorldTransform& scrollTransform() const { return _scrollTransform; }
    int horizontalValue() const { return _hValue; }
    int verticalValue() const { return _vValue; }
    int horizontalSliderSize() const { return _hSlider; }
    int verticalSliderSize() const { return _vSlider; }
    int horizontalMaximum() const { return _hMaximum; }
    int verticalMaximum() const { return _vMaximum; }

    // Repaint callbacks.
    void addRepaintCallback(RepaintCallback callback, void* clientData);
    // A callback drawn after all the others, over the whole picture (marks on the nodes).
    void addOverlayCallback(RepaintCallback callback, void* clientData);
    void removeRepaintCallback(RepaintCallback callback, void* clientData);
    void removeAllRepaintCallbacks();
    bool hasRepaintCallback(RepaintCallback callback, void* clientData) const;
    int numRepaintCallbacks() const { return static_cast<int>(_repaintCallbacks.size()) - 1; }
    // 1-based; index 0 holds nothing.
    const std::vector<RepaintCallback>& repaintCallbacks() const { return _repaintCallbacks; }
    const std::vector<void*>& repaintCallbackClientData() const
    {
        return _repaintCallbackClientData;
    }

    // Colours and contexts. Names of colours must be in "rgb.txt".
    int addColor(const char* colorName, const char* idName);
    int findColor(const char* idName) const;
    DrawColor* getColor(int id) const;
    int addContext(const char* colorName, const char* contextName);
    int addContext(const char* colorName, const char* contextName, const char* fontName);
    int findContext(const char* contextName) const;
    DrawContext* getContext(int id) const;
    void hideContext(int id);
    DrawContext* setMaxLineWidth(int id, double maxLineWidth);
    int numColors() const { return static_cast<int>(_colors.size()) - 1; }
    int numContexts() const { return static_cast<int>(_contexts.size()) - 1; }
    DrawContext* defaultContext() const { return _defaultContext.get(); }

    // Primitives, in world coordinates. The Color forms take colour IDs, the
    // others context IDs; XORID and CLEARID are valid for both.
    void drawLine(int id, double x1, double y1, double x2, double y2) override;
    void drawColorLine(int id, double x1, double y1, double x2, double y2);
    void fillCircle(int id, double x, double y, double radius) override;
    void fillColorCircle(int id, double x, double y, double radius);
    void drawCircle(int id, double x, double y, double radius) override;
    void drawColorCircle(int id, double x, double y, double radius);
    void fillRectangle(int id, double x, double y, double width, double height);
    void fillRectangle(int id, const Rect<double>& r) override;
    void fillColorRectangle(int id, double x, double y, double width, double height);
    void fillColorRectangle(int id, const Rect<double>& r);
    void drawRectangle(int id, double x, double y, double width, double height);
    void drawRectangle(int id, const Rect<double>& r) override;
    void fillPolygon(int id, const double* xy, int corners) override;
    void drawString(int id, const char* text, int count, const Rect<double>& box, int alignment,
                    float tolerance) override;
    void drawString(int id, const char* text, const Rect<double>& box, int alignment);
    void drawString(int id, const char* text, double x, double y, double width, double height,
                    int alignment);

    // Canvas operations.
    void drawXorRectangle(const Rect<int>& r);
    void fillWindow(int colorId);
    void clearScreen();

    // Repaints of many primitives: between beginBatch and endBatch (which nest) the pixel
    // primitives are collected and sent in few requests, leaving the same pixels. Printing is
    // not batched.
    void beginBatch();
    void endBatch();

    // A picture drawn in pieces between other work (a big tree): beginFrame sets the world as
    // setWorld does but draws nothing; the pieces, drawn between beginFramePiece and
    // endFramePiece, go into a pixmap of the frame's own while exposures go on showing the
    // last picture, and showFrame puts the whole new picture on the window with one copy. A
    // zoom, scroll or resize meanwhile changes the view without drawing and makes the frame
    // stale: restartFrame clears it for the pieces to be drawn again with the new view.
    void beginFrame(const Rect<double>& world, bool yUp);
    bool inFrame() const { return _framing; }
    bool frameStale() const { return _framing && _frameView != _viewChanges; }
    void restartFrame();
    void beginFramePiece();
    void endFramePiece();
    void showFrame();
    // Leaves the frame unshown; the window keeps the last picture until the next repaint.
    void cancelFrame();
    // Buffering.
    void beginServerGrab();
    void beginPixmapOnly();
    void finishBuffering();

    // Accessors.
    bool yUp() const { return _yUp; }
    bool inRepaint() const { return _inRepaint; }
    bool printing() const;
    PrimitiveWriter* postscript() const { return _postscript.get(); }
    ColorTable* colorTable() const { return _colorTable.get(); }
    Pixmap pixmap() const { return _pixmap.get(); }
    PrinterCmd* printCmd() const { return _printCmd.get(); }
    PrintDialog* printPopup() const { return _printPopup.get(); }
    DraggingCmd* draggingCmd() const { return _draggingCmd.get(); }
    ClearScreenCmd* clearScreenCmd() const { return _clearScreenCmd.get(); }
    SwitchToZoomingCmd* areaZoomCmd() const { return _areaZoomCmd.get(); }
    OpenZoomRectCmd* openZoomRectCmd() const { return _openZoomRectCmd.get(); }
    ZoomCmd* zoomCmd() const { return _zoomCmd.get(); }
    FitImageCmd* fitImageCmd() const { return _fitImageCmd.get(); }
    RepaintCmd* repaintCmd() const { return _repaintCmd.get(); }
    ColorContextCmd* colorContextCmd() const { return _colorContextCmd.get(); }
    ColorContext* colorContextPopup() const { return _colorContextPopup.get(); }
    WheelZoomCmd* wheelZoomCmd() const { return _wheelZoomCmd.get(); }

    // Pointer events as the event handlers see them, in window pixels.
    void buttonPress(unsigned int button, int x, int y);
    void buttonRelease(unsigned int button);
    void button1Motion(int x, int y);
    void button2Motion(int x, int y);
    // The wheel (buttons 4 and 5) and the keys that change the view; buttons 1 to 3 and every
    // other key are left to the handlers above and to the client. True when taken.
    bool wheel(unsigned int button, int x, int y, unsigned long time);
    bool viewKey(KeySym key, unsigned long time);

private:
    static void exposeCallback(Widget, XtPointer, XtPointer);
    static void resizeCallback(Widget, XtPointer, XtPointer);
    static void scrollCallback(Widget, XtPointer, XtPointer);
    static void buttonPressHandler(Widget, XtPointer, XEvent*, Boolean*);
    static void buttonReleaseHandler(Widget, XtPointer, XEvent*, Boolean*);
    static void button1MotionHandler(Widget, XtPointer, XEvent*, Boolean*);
    static void button2MotionHandler(Widget, XtPointer, XEvent*, Boolean*);
    static void wheelAndKeyHandler(Widget, XtPointer, XEvent*, Boolean*);

    void scrolled();
    void setScrollBars();
    // areas: at most four, followed by an empty one.
    void callRepaintCallbacks(std::array<Rect<double>, 5>& areas);
    Window window() const;
    Point<double> worldPoint(int x, int y) const;
    Point<int> clampedToDevice(int x, int y) const;

    // XORID and CLEARID; CLEARID with a configured background turns id into
    // that colour's ID and leaves the rest to the caller.
    enum class Reserved { none, selected, refused };
    Reserved selectReserved(int& id);
    bool selectColor(int id);
    bool selectContext(int id);
    bool loadColor(int id);
    // Puts a colour's or a context's state into _drawGC.
    void loadDrawState(unsigned long pixel, int width, int lineStyle, int capStyle, int joinStyle);
    int currentLineWidth() const;
    bool missesWindow(int x1, int y1, int x2, int y2, int margin) const;

    // Drawing into the window and the pixmap by the buffering flags.
    void lineOut(int x1, int y1, int x2, int y2);
    void arcOut(bool fill, int x, int y, int diameter);
    void rectangleOut(bool fill, int x, int y, int width, int height);
    void polygonOut(XPoint* points, int count);
    // The batch when it collects primitives drawn with the current GC, else null (after sending
    // what it holds).
    PrimitiveBatch* batchFor();
    void circle(bool fill, bool color, int id, double x, double y, double radius);
    void rectangle(bool fill, bool color, int id, const Rect<double>& r);
    void line(bool color, int id, double x1, double y1, double x2, double y2);

    Display* _display = nullptr;
    Widget _drawingArea = nullptr;
    Widget _hScrollBar = nullptr;
    Widget _vScrollBar = nullptr;

    GCOwner _copyGC;
    GCOwner _clearGC;
    GCOwner _drawGC;
    GCOwner _xorGC;
    GC _currentGC = nullptr;
    GC _fillGC = nullptr;

    PixmapOwner _pixmap;
    PixmapOwner _framePixmap;  // the frame being drawn; in _pixmap while a piece is drawn
    bool _framing = false;
    unsigned _viewChanges = 0;  // counts the views the frame was not drawn for
    unsigned _frameView = 0;
    bool _serverGrabbed = false;
    bool _pixmapOnly = false;
    bool _inRepaint = false;

    Rect<double> _world;
    Rect<double> _content;
    Rect<double> _view;
    Rect<double> _visible;
    Rect<double> _fittedWorld;
    Rect<int> _device;
    Rect<int> _canvas;
    bool _yUp;
    bool _haveTransform = false;
    WorldTransform _transform;
    WorldTransform _previousTransform;
    WorldTransform _scrollTransform;

    int _hValue = 0;
    int _vValue = 0;
    int _hSlider = 100;
    int _vSlider = 100;
    int _hMaximum = 100;
    int _vMaximum = 100;
    static constexpr int _incrementBase = 5;
    static constexpr int _processingDirection = 1;

    std::vector<RepaintCallback> _repaintCallbacks{nullptr};
    std::vector<void*> _repaintCallbackClientData{nullptr};

    std::vector<std::unique_ptr<DrawColor>> _colors;
    std::vector<std::unique_ptr<DrawContext>> _contexts;
    int _currentColor = 0;
    int _currentContext = 0;
    std::unique_ptr<DrawContext> _defaultContext;
    std::unique_ptr<ColorTable> _colorTable;
    std::unique_ptr<PrimitiveWriter> _postscript;
    std::unique_ptr<PrimitiveBatch> _batch;
    int _batchDepth = 0;
    int _drawLineWidth = 0;  // as last set on _drawGC

    std::unique_ptr<PrinterCmd> _printCmd;
    std::unique_ptr<DraggingCmd> _draggingCmd;
    std::unique_ptr<ClearScreenCmd> _clearScreenCmd;
    std::unique_ptr<SwitchToZoomingCmd> _areaZoomCmd;
    std::unique_ptr<OpenZoomRectCmd> _openZoomRectCmd;
    std::unique_ptr<ZoomCmd> _zoomCmd;
    std::unique_ptr<FitImageCmd> _fitImageCmd;
    std::unique_ptr<RepaintCmd> _repaintCmd;
    std::unique_ptr<ColorContext> _colorContextPopup;
    std::unique_ptr<ColorContextCmd> _colorContextCmd;
    std::unique_ptr<PrintDialog> _printPopup;
    std::unique_ptr<WheelZoomCmd> _wheelZoomCmd;
};

extern DrawArea* theDrawArea;

// Batches the primitives drawn on theDrawArea during its lifetime (see DrawArea::beginBatch).
class DrawBatch {
public:
    DrawBatch() : _area(theDrawArea)
    {
        if (_area)
            _area->beginBatch();
    }
    ~DrawBatch()
    {
        if (_area)
            _area->endBatch();
    }
    DrawBatch(const DrawBatch&) = delete;
    DrawBatch& operator=(const DrawBatch&) = delete;

private:
    DrawArea* _area;
};

}  // namespace drel

#endif
