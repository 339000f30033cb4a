#ifndef DREL_PRIMITIVEBATCH_H
#define DREL_PRIMITIVEBATCH_H

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

namespace drel {

// Collects the pixel primitives of a repaint and sends them as few requests: one poly request
// per GC state and kind, the same primitive once, and of all one-pixel dots that fall on a pixel
// only the last. The pixels come out as drawing the primitives one by one in their order would
// leave them: every GC state draws with GXcopy, so the order only matters where primitives of
// different states overlap, and a primitive is held back only as long as nothing of another state
// pending may overlap it (filled and outlined shapes claim their pixel boxes, lines and large
// shapes are not tracked and hold back everything else); whatever may overlap first sends what
// is pending. Dots are sent after the shapes of the same flush, which is right because a shape
// that may cover a pending dot of another state sends it first.
class PrimitiveBatch {
public:
    explicit PrimitiveBatch(Display* display) : _display(display) {}
    PrimitiveBatch(const PrimitiveBatch&) = delete;
    PrimitiveBatch& operator=(const PrimitiveBatch&) = delete;

    // Starts collecting for the drawables (None: not drawn into) of width x height pixels, whose
    // primitives are drawn with gc.
    void begin(GC gc, Drawable window, Drawable pixmap, int width, int height);
    // Sends what is pending and stops collecting.
    void end();
    bool active() const { return _active; }
    // Sends what is pending and leaves the GC in the state of the next primitive.
    void flush();

    // Primitives in window pixels, drawn with the GC's current state.
    void line(int x1, int y1, int x2, int y2);
    void arc(bool fill, int x, int y, int diameter);
    void rectangle(bool fill, int x, int y, int width, int height);

    // The state the next primitives are drawn with, instead of loading it into the GC: the GC
    // gets it at the next flush.
    void setState(unsigned long pixel, int lineWidth, int lineStyle, int capStyle, int joinStyle);

    // Requests sent by flushes since begin (for the benchmarks).
    long requests() const { return _requests; }

private:
    struct Group {
        XGCValues values;
        std::vector<XSegment> segments;
        std::vector<XArc> fillArcs, drawArcs;
        std::vector<XRectangle> fillRects, drawRects;
        std::vector<XRectangle> dots;  // runs of dots, built at the flush
        bool shapes = false;           // claimed shapes pending
        bool hasDots = false;
    };
    enum Kind : std::uint8_t { segmentKind, fillArcKind, drawArcKind, fillRectKind, drawRectKind };

    int group();
    int findGroup(const XGCValues& values);
    // False when the same primitive is pending already.
    bool fresh(Kind kind, int g, std::uint64_t geometry);
    // Makes way for a primitive of group g that is not tracked pixel by pixel.
    void untracked(int g);
    // Makes way for a shape of group g on the pixel box, and claims it.
    void claim(int g, int x1, int y1, int x2, int y2);
    // Claims the pixels a shape of group g with this box may draw; false when it draws nothing
    // in the window.
    bool place(int g, bool fill, int x, int y, int width, int height);
    void dot(int x, int y);
    void newEpoch();

    Display* _display;
    GC _gc = nullptr;
    Drawable _drawables[2] = {None, None};
    int _width = 0, _height = 0;
    bool _active = false;
    long _requests = 0;

    std::vector<Group> _groups;
    std::vector<int> _usedGroups;  // groups with something pending
    // The one group with pending lines and large shapes, with claimed shapes and with dots: -1
    // for none, -2 for more than one.
    int _untrackedGroup = -1;
    int _shapeGroups = -1;
    int _dotGroups = -1;
    int _lastGroup = -1;     // the state of the next primitive, -1: read it from the GC
    bool _gcBehind = false;  // the GC does not hold that state yet

    // Per window pixel, the epoch that claimed it or put a dot on it (above) and that
    // primitive's group (the low 8 bits); valid where the epoch is the current one.
    static constexpr std::uint32_t epochs = 1u << 24;
    std::uint32_t _epoch = 1;
    std::vector<std::uint32_t> _claims, _dots;
    static std::uint32_t mark(std::uint32_t epoch, int group)
    {
        return epoch << 8 | static_cast<std::uint8_t>(group);
    }
    std::vector<std::uint32_t> _dotPixels;

    // Pending primitives for the duplicate check: open addressing, stamped with the epoch.
    struct Slot {
        std::uint64_t geometry;
        std::uint32_t meta;  // kind and group
        std::uint32_t stamp;
    };
    std::vector<Slot> _slots;
    std::size_t _pending = 0;
};

}  // namespace drel

#endif
