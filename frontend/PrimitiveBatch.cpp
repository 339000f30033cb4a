/*
 * Collects X drawing requests, drops exact repeats and sends the rest in bulk, sorted into groups
 * of equal GC state, to a window and a pixmap. Between begin and end a shape takes the group of
 * the current state, is checked against pending work of other groups, and joins its group's list.
 * Where reordering could change the picture, the pending work is flushed first. Pixel marks and
 * the table of known requests carry an epoch number, so raising the epoch empties them without
 * clearing memory.
 */
#include "PrimitiveBatch.h"

#include <algorithm>

namespace drel {

namespace {

// The fields that make up a group. sameState and setState must cover the same ones, or shapes
// would be sent with the wrong state.
constexpr unsigned long stateMask = GCForeground | GCLineWidth | GCLineStyle | GCCapStyle | GCJoinStyle;
// Shapes with larger pixel boxes are not claimed pixel by pixel.
constexpr long largestClaim = 4096;
// A group index has to fit the low 8 bits of a pixel mark.
constexpr int maxGroups = 255;

bool sameState(const XGCValues& a, const XGCValues& b)
{
    return a.foreground == b.foreground && a.line_width == b.line_width
           && a.line_style == b.line_style && a.cap_style == b.cap_style
           && a.join_style == b.join_style;
}

// The protocol carries 16 bits per coordinate; equal packed values are equal requests.
std::uint64_t pack(int a, int b, int c, int d)
{
    // The step through 16 unsigned bits keeps a negative value in its own field: -1 becomes 0xFFFF
    // instead of setting the bits above it too.
    return static_cast<std::uint64_t>(static_cast<std::uint16_t>(a))
           | static_cast<std::uint64_t>(static_cast<std::uint16_t>(b)) << 16
           | static_cast<std::uint64_t>(static_cast<std::uint16_t>(c)) << 32
           | static_cast<std::uint64_t>(static_cast<std::uint16_t>(d)) << 48;
}

// Sums up which groups are pending: -1 is none, -2 is several. Group 3 turns -1 into 3, another 3
// changes nothing, and group 5 then gives -2, which matches no index.
void merge(int& groups, int g)
{
    if (groups == -1)
        groups = g;
    else if (groups != g)
        groups = -2;
}

}  // namespace

// Does not set _display, which must be valid already. Work still pending from an earlier begin is
// dropped, so end comes first.
void PrimitiveBatch::begin(GC gc, Drawable window, Drawable pixmap, int width, int height)
{
    _gc = gc;
    _drawables[0] = window;
    _drawables[1] = pixmap;
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    const std::size_t pixels = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
    // Only the pixel count matters: going from 200x100 to 100x200 keeps the arrays, because
    // newEpoch makes their old marks stale.
    if (_claims.size() != pixels) {
        _claims.assign(pixels, 0);
        _dots.assign(pixels, 0);
    }
    _groups.clear();
    _usedGroups.clear();
    _lastGroup = -1;
    _gcBehind = false;
    _requests = 0;
    _active = true;
    newEpoch();
}

void PrimitiveBatch::end()
{
    flush();
    _active = false;
}

void PrimitiveBatch::newEpoch()
{
    _untrackedGroup = _shapeGroups = _dotGroups = -1;
    _pending = 0;
    _dotPixels.clear();
    // Epoch numbers are reused after a wrap, so old marks must be wiped or they would look
    // current. Counting restarts at 1 because 0 stands for a blank entry.
    if (++_epoch == epochs) {
        std::fill(_claims.begin(), _claims.end(), 0);
        std::fill(_dots.begin(), _dots.end(), 0);
        for (Slot& slot : _slots)
            slot.stamp = 0;
        _epoch = 1;
    }
}

// The GC is read only while _lastGroup is unset. After that the cached group counts as the current
// state, and a direct change to the GC goes unnoticed here.
int PrimitiveBatch::group()
{
    if (_lastGroup >= 0)
        return _lastGroup;
    XGCValues values;
    XGetGCValues(_display, _gc, stateMask, &values);
    return _lastGroup = findGroup(values);
}

int PrimitiveBatch::findGroup(const XGCValues& values)
{
    for (std::size_t g = 0; g < _groups.size(); ++g)
        if (sameState(_groups[g].values, values))
            return static_cast<int>(g);
    // The pending lists live inside the groups, so they are sent before the groups go. This makes
    // earlier indices invalid; both callers store the returned one in _lastGroup.
    if (static_cast<int>(_groups.size()) == maxGroups) {
        flush();
        _groups.clear();
        _usedGroups.clear();
    }
    _groups.emplace_back();
    _groups.back().values = values;
    return static_cast<int>(_groups.size()) - 1;
}

void PrimitiveBatch::setState(unsigned long pixel, int lineWidth, int lineStyle, int capStyle,
                              int joinStyle)
{
    XGCValues values;
    values.foreground = pixel;
    values.line_width = lineWidth;
    values.line_style = lineStyle;
    values.cap_style = capStyle;
    values.join_style = joinStyle;
    if (_lastGroup >= 0 && sameState(_groups[static_cast<std::size_t>(_lastGroup)].values, values))
        return;
    _lastGroup = findGroup(values);
    // The GC itself is not changed until flush, so drawing with it directly needs a flush first.
    _gcBehind = true;
}

// Records a request and returns false if the same one is already pending in this epoch. It must
// run after claim or untracked, since their flush would start a new epoch, and on true the caller
// must add the shape to group g.
bool PrimitiveBatch::fresh(Kind kind, int g, std::uint64_t geometry)
{
    // Keeps the table at most half full, so probing always meets a free slot. At 4096 slots, 2048
    // requests fit and the next one doubles the size. The size stays a power of two, as the mask
    // requires.
    if ((_pending + 1) * 2 > _slots.size()) {
        std::vector<Slot> old(std::max<std::size_t>(_slots.size() * 2, 4096), Slot{0, 0, 0});
        old.swap(_slots);
        const std::size_t mask = _slots.size() - 1;
        for (const Slot& slot : old) {
            if (slot.stamp != _epoch)
                continue;
            // Must match the hash used for the lookup below, or moved entries would not be found
            // again.
            std::size_t i = (slot.geometry * 0x9E3779B97F4A7C15ULL ^ slot.meta) >> 7 & mask;
            while (_slots[i].stamp == _epoch)
                i = (i + 1) & mask;
            _slots[i] = slot;
        }
    }
    const std::uint32_t meta = static_cast<std::uint32_t>(kind) << 8 | static_cast<std::uint32_t>(g);
    const std::size_t mask = _slots.size() - 1;
    std::size_t i = (geometry * 0x9E3779B97F4A7C15ULL ^ meta) >> 7 & mask;
    for (; _slots[i].stamp == _epoch; i = (i + 1) & mask)
        if (_slots[i].geometry == geometry && _slots[i].meta == meta)
            return false;
    _slots[i] = Slot{geometry, meta, _epoch};
    ++_pending;
    Group& group = _groups[static_cast<std::size_t>(g)];
    // Lists the group once, when its first item arrives; dot does the same for dots.
    if (group.segments.empty() && group.fillArcs.empty() && group.drawArcs.empty()
        && group.fillRects.empty() && group.drawRects.empty() && !group.hasDots)
        _usedGroups.push_back(g);
    return true;
}

// Lines and large shapes leave no pixel marks, so they may only be pending together with work of
// their own group. Anything else pending, including the mixed value -2, is flushed first.
void PrimitiveBatch::untracked(int g)
{
    if ((_untrackedGroup != -1 && _untrackedGroup != g) || (_shapeGroups != -1 && _shapeGroups != g)
        || (_dotGroups != -1 && _dotGroups != g))
        flush();
    _untrackedGroup = g;
}

void PrimitiveBatch::claim(int g, int x1, int y1, int x2, int y2)
{
    if (_untrackedGroup != -1 && _untrackedGroup != g)
        flush();
    // A 64x64 box has 4096 pixels and is still claimed; 65x64 has 4160 and is handled as
    // untracked.
    if (static_cast<long>(x2 - x1 + 1) * (y2 - y1 + 1) > largestClaim) {
        untracked(g);
        return;
    }
    const auto group = static_cast<std::uint8_t>(g);
    bool conflict = false;
    for (int y = y1; y <= y2 && !conflict; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(_width);
        for (std::size_t p = row + static_cast<std::size_t>(x1); p <= row + static_cast<std::size_t>(x2); ++p)
            if (((_claims[p] >> 8) == _epoch && _claims[p] != mark(_epoch, group))
                || ((_dots[p] >> 8) == _epoch && _dots[p] != mark(_epoch, group))) {
                conflict = true;
                break;
            }
    }
    if (conflict)
        flush();
    // Marking comes after the flush so that the marks carry the new epoch. The index g survives a
    // flush, which leaves _groups in place.
    for (int y = y1; y <= y2; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(_width);
        for (std::size_t p = row + static_cast<std::size_t>(x1); p <= row + static_cast<std::size_t>(x2); ++p) {
            _claims[p] = mark(_epoch, group);
        }
    }
    merge(_shapeGroups, g);
}

bool PrimitiveBatch::place(int g, bool fill, int x, int y, int width, int height)
{
    // Outlines reach half the line width beyond their box; a pixel more on every side covers
    // the rounding of the rasteriser.
    const int reach =
        fill ? 1 : static_cast<int>(_groups[static_cast<std::size_t>(g)].values.line_width) + 2;
    // An outline of width 3 has reach 5, so x = 10 and width = 20 claim columns 5 to 35, cut to
    // the drawing area.
    const int x1 = std::max(x - reach, 0), y1 = std::max(y - reach, 0);
    const int x2 = std::min(x + width + reach, _width - 1);
    const int y2 = std::min(y + height + reach, _height - 1);
    if (x1 > x2 || y1 > y2)
        return false;  // nothing of it reaches the window
    claim(g, x1, y1, x2, y2);
    return true;
}

void PrimitiveBatch::line(int x1, int y1, int x2, int y2)
{
    const int g = group();
    untracked(g);
    if (fresh(segmentKind, g, pack(x1, y1, x2, y2)))
        _groups[static_cast<std::size_t>(g)].segments.push_back(
            XSegment{static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2),
                     static_cast<short>(y2)});
}

void PrimitiveBatch::arc(bool fill, int x, int y, int diameter)
{
    const int g = group();
    if (!place(g, fill, x, y, diameter, diameter))
        return;
    if (!fresh(fill ? fillArcKind : drawArcKind, g, pack(x, y, diameter, 0)))
        return;
    // X measures arc angles in 1/64 degree, so this is a full circle.
    const XArc a{static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(diameter),
                 static_cast<unsigned short>(diameter), 0, 360 * 64};
    (fill ? _groups[static_cast<std::size_t>(g)].fillArcs : _groups[static_cast<std::size_t>(g)].drawArcs)
        .push_back(a);
}

void PrimitiveBatch::rectangle(bool fill, int x, int y, int width, int height)
{
    // Single pixels go to the dot map, where a later dot replaces an earlier one without a flush.
    if (fill && width == 1 && height == 1) {
        dot(x, y);
        return;
    }
    const int g = group();
    if (!place(g, fill, x, y, width, height))
        return;
    if (!fresh(fill ? fillRectKind : drawRectKind, g, pack(x, y, width, height)))
        return;
    const XRectangle r{static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(width),
                       static_cast<unsigned short>(height)};
    (fill ? _groups[static_cast<std::size_t>(g)].fillRects : _groups[static_cast<std::size_t>(g)].drawRects)
        .push_back(r);
}

void PrimitiveBatch::dot(int x, int y)
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return;
    const int g = group();
    Group& group = _groups[static_cast<std::size_t>(g)];
    if (!group.hasDots) {
        if (group.segments.empty() && group.fillArcs.empty() && group.drawArcs.empty()
            && group.fillRects.empty() && group.drawRects.empty())
            _usedGroups.push_back(g);
        group.hasDots = true;
    }
    merge(_dotGroups, g);
    const std::size_t p = static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
    // Each pixel is listed once per epoch, even if dotted again; the run building in flush relies
    // on that.
    if ((_dots[p] >> 8) != _epoch)
        _dotPixels.push_back(static_cast<std::uint32_t>(p));
    _dots[p] = mark(_epoch, g);
}

void PrimitiveBatch::flush()
{
    if (!_active)
        return;
    // Copied before the GC is changed below: this is the state the caller last asked for, and the
    // GC must end up in it.
    XGCValues next;
    if (_lastGroup >= 0)
        next = _groups[static_cast<std::size_t>(_lastGroup)].values;
    else
        XGetGCValues(_display, _gc, stateMask, &next);
    // With nothing to draw, only a state held back by setState has to reach the GC.
    if (_usedGroups.empty()) {
        if (_gcBehind)
            XChangeGC(_display, _gc, stateMask, &next);
        _gcBehind = false;
        return;
    }

    // Dots in runs along the rows, each run in the colour of the last dot on its pixels.
    std::sort(_dotPixels.begin(), _dotPixels.end());
    const auto width = static_cast<std::uint32_t>(_width);
    for (std::size_t i = 0; i < _dotPixels.size();) {
        const std::uint32_t p = _dotPixels[i];
        const std::uint8_t g = static_cast<std::uint8_t>(_dots[p]);
        std::size_t j = i + 1;
        // A run needs neighbouring pixels, one group and one row. At width 100, pixels 205 to 207
        // give x = 5, y = 2, width 3, while 299 and 300 are split because they lie in rows 2 and
        // 3.
        while (j < _dotPixels.size() && _dotPixels[j] == p + (j - i)
               && static_cast<std::uint8_t>(_dots[_dotPixels[j]]) == g
               && _dotPixels[j] / width == p / width)
            ++j;
        _groups[g].dots.push_back(XRectangle{static_cast<short>(p % width), static_cast<short>(p / width),
                                             static_cast<unsigned short>(j - i), 1});
        i = j;
    }

    // Sends one list to both drawables, leaving out None, and then empties it for the next epoch.
    auto send = [this](auto call, auto& items) {
        if (items.empty())
            return;
        for (Drawable d : _drawables)
            if (d != None) {
                call(_display, d, _gc, items.data(), static_cast<int>(items.size()));
                ++_requests;
            }
        items.clear();
    };
    // Shapes of different groups do not overlap, so their order does not matter; dots go last.
    for (int pass = 0; pass < 2; ++pass)
        for (int g : _usedGroups) {
            Group& group = _groups[static_cast<std::size_t>(g)];
            const bool any = pass == 0 ? !group.segments.empty() || !group.fillArcs.empty()
                                             || !group.drawArcs.empty() || !group.fillRects.empty()
                                             || !group.drawRects.empty()
                                       : !group.dots.empty();
            // A group can be listed with nothing to send in a pass, for instance when later dots
            // of other groups replaced all of its own.
            if (!any)
                continue;
            XChangeGC(_display, _gc, stateMask, &group.values);
            if (pass == 0) {
                send(XDrawSegments, group.segments);
                send(XFillArcs, group.fillArcs);
                send(XDrawArcs, group.drawArcs);
                send(XFillRectangles, group.fillRects);
                send(XDrawRectangles, group.drawRects);
            } else {
                send(XFillRectangles, group.dots);
            }
        }
    for (int g : _usedGroups)
        _groups[static_cast<std::size_t>(g)].hasDots = false;
    _usedGroups.clear();
    XChangeGC(_display, _gc, stateMask, &next);
    _gcBehind = false;
    // Must come last: the dot runs above still read the marks of the old epoch.
    newEpoch();
}

}  // namespace drel
