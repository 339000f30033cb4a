/*
 * Writes one page as PostScript text, turning world coordinates into whole points and a look into
 * an index of the context arrays. The calls must come in order: setRegion, writeHeader,
 * writeContextArrays, writeClipping, then background and frame, the primitives, and finish. Two
 * rectangles guide the drawing: _clip stays the full page area and decides what is left out, while
 * _area shrinks after a background or frame and fixes the transform. What is drawn widens the
 * bounds _minX to _maxY, from which finish writes the bounding box.
 */
#include "PostscriptPage.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstring>
#include <vector>

#include "PageGeometry.h"
#include "frontend/core/ResourceFile.h"

namespace drel {

namespace {

// Comments end at the line's end, and PostScript ends lines at a carriage return too: a name
// from a resource file written with CRLF would otherwise put its tail into the program.
std::string commentText(const std::string& text)
{
    std::string out = text;
    // The cast matters where char is signed: bytes from 128 up would be negative there and be
    // blanked as control characters.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < ' ' || c == 127)
            c = ' ';
    return out;
}

// A font name goes into the file as a literal name: only characters that cannot end it or
// start other syntax. Anything else falls back to Courier, which every interpreter has.
bool plainName(const std::string& name)
{
    // An empty name would leave a bare slash before findfont.
    if (name.empty())
        return false;
    for (unsigned char c : name)
        if (c <= ' ' || c >= 127 || std::strchr("()<>[]{}/%", c))
            return false;
    return true;
}

// In the order of the cases in writeContextArrays, whose loop also counts to eight; the three must
// change together.
const char* const arrayNames[] = {"redarray",      "greenarray",     "bluearray",
                                  "linewidtharray", "linestylearray", "capstylearray",
                                  "joinstylearray", "fontarray"};

}  // namespace

// Puts a backslash before parentheses and backslashes, which would end or alter a PostScript
// string: f(x) becomes f\(x\). Other bytes pass unchanged, and null gives an empty string.
std::string postscriptString(const char* text)
{
    std::string out;
    if (!text)
        return out;
    for (const char* p = text; *p; ++p) {
        if (*p == '(' || *p == ')' || *p == '\\')
            out += '\\';
        out += *p;
    }
    return out;
}

// Clip and drawing area start out equal; only the latter changes later. The stream stays the
// caller's.
PostscriptPage::PostscriptPage(std::FILE* out, const Rect<int>& paper, const Rect<int>& area,
                               bool landscape)
    : _out(out), _paper(paper), _clip(area), _area(area), _landscape(landscape),
      _region(Rect<double>())
{
}

// The region and direction are kept because writeBackground and writeFrame compute the transform
// again from them when the area shrinks.
void PostscriptPage::setRegion(const Rect<double>& region, bool yDown)
{
    _region.emplace(region);
    _yDown = yDown;
    _transform = pageTransform(*_region, *_area, _yDown);
}

void PostscriptPage::writeHeader()
{
    std::fprintf(_out, "%%!PS-Adobe-3.0\n%%%%Creator: %s\n", "set the Creator");
    std::fprintf(_out, "%%%%Title: %s\n", "set the Title");
    std::fprintf(_out, "%%%%CreationDate: %s\n", "set the Date");
    // The box is known only after the last primitive, so the header points to the end, where
    // finish writes it.
    std::fprintf(_out, "%%%%BoundingBox: (atend)\n");
    std::fprintf(_out, "%%%%Orientation: %s\n", _landscape ? "Landscape" : "Portrait");
    std::fprintf(_out, "%%%%DocumentFonts: %s\n", "Fonts");
    std::fprintf(_out, "%%%%Pages: 1\n%%%%EndComments\n\n\n");
    std::fprintf(_out, "%%%%Page: 1\n\n");
    // Together these take a point (x, y) of the turned sheet to (height - y, x) on the upright
    // one. On a sheet of 840 x 592 the origin goes to (592, 0) and the far corner to (0, 840).
    // boundingBox must use the same mapping.
    if (_landscape)
        std::fprintf(_out, "90 rotate\n0 -%d translate\n\n", _paper.height());
    {
        ResourceFile prolog("Header.ps");
        prolog.copyTo(_out);
    }
    // The smallest values start above the largest, which boundingBox reads as nothing drawn.
    _minX = _minY = INT_MAX;
    _maxX = _maxY = 0;
}

// Writes eight parallel arrays with one element per entry, so that a single index picks colour,
// line and font together. Needs the transform from setRegion for the line widths; they are not
// scaled again when the area shrinks later.
void PostscriptPage::writeContextArrays(const std::vector<ContextEntry>& entries)
{
    // One more than the caller's entries: the last is the standard context, black and of width 0,
    // in which writeFrame draws.
    _entries = static_cast<int>(entries.size()) + 1;
    _standardIndex = _entries - 1;
    _lineWidths.clear();
    for (const ContextEntry& e : entries)
        _lineWidths.push_back(e.kind == ContextEntry::context ? _transform.length(e.lineWidth) : 0);
    // The standard context's width; reach looks up every index in this vector, so it needs as many
    // elements as the arrays have.
    _lineWidths.push_back(0);

    std::fprintf(_out, "\n%% create Context Arrays\n\n");
    for (int array = 0; array < 8; ++array) {
        std::fprintf(_out, "/%s[\n", arrayNames[array]);
        for (int i = 0; i < _entries; ++i) {
            const bool standard = i == _standardIndex;
            // Stands in for the standard context, which has no entry in the vector; reading
            // entries[i] there would run past its end.
            const ContextEntry none;
            const ContextEntry& e = standard ? none : entries[i];
            const bool context = e.kind == ContextEntry::context;
            switch (array) {
            case 0:
            case 1:
            case 2: {
                const int component = array == 0 ? e.red : array == 1 ? e.green : e.blue;
                // Colour components run from 0 to 65535 and are written as 0 to 1: 13107 becomes
                // 0.200000.
                std::fprintf(_out, "%9.6f \t", standard ? 0.0 : component / 65535.0);
                break;
            }
            case 3:
                std::fprintf(_out, " %d \t", _lineWidths[i]);
                break;
            case 4:
                std::fprintf(_out, " %d \t", context ? e.lineStyle : 0);
                break;
            case 5:
                std::fprintf(_out, " %d \t", context ? e.capStyle : 1);
                break;
            case 6:
                std::fprintf(_out, " %d \t", context ? e.joinStyle : 0);
                break;
            case 7:
                std::fprintf(_out, " /%s findfont \t",
                             context && plainName(e.font) ? e.font.c_str() : "Courier");
                break;
            }
            if (standard)
                std::fprintf(_out, "%% %d\tStandard Context\n", i);
            else
                std::fprintf(_out, "%% %d\tColor: %s\tName: %s\n", i,
                             commentText(e.colorName).c_str(), commentText(e.name).c_str());
        }
        std::fprintf(_out, "] def\n\n");
    }
}

void PostscriptPage::writeClipping()
{
    std::fprintf(_out, "%% Start Painting\n\n");
    std::fprintf(_out, "\n%% Clipping\n");
    std::fprintf(_out, "%d %d %d %d rectclip\n\n", _clip.p1().x(), _clip.p1().y(), _clip.width(),
                 _clip.height());
}

// Fills the area before shrinking it, so the colour also lies behind the band round the picture.
// An unknown index changes nothing, not even the area.
void PostscriptPage::writeBackground(int index, bool frame)
{
    if (!knownIndex(index))
        return;
    _minX = _area->p1().x();
    _minY = _area->p1().y();
    std::fprintf(_out, "%d %d %d %d %d fillrectangle\t%% set the Background-Color\n\n",
                 _area->p1().x() - 1, _area->p1().y() - 1, _area->width() + 1, _area->height() + 1,
                 index);
    _maxX = _area->p2().x();
    _maxY = _area->p2().y();
    // With a frame the shrinking is left to writeFrame, which needs the full area for its
    // rectangle; doing it here too would shrink the picture twice.
    if (!frame) {
        _area.emplace(shrinkPageArea(*_area));
        _transform = pageTransform(*_region, *_area, _yDown);
    }
}

// Draws round the current area and only then shrinks it, so that what follows keeps clear of the
// frame. Each call shrinks the area once more.
void PostscriptPage::writeFrame()
{
    std::fprintf(_out, "\n%% Frame\n");
    std::fprintf(_out, "%d %d %d %d %d rectangle\n\n", _area->p1().x(), _area->p1().y(),
                 _area->width(), _area->height(), _standardIndex);
    _minX = _area->p1().x();
    _minY = _area->p1().y();
    _maxX = _area->p2().x();
    _maxY = _area->p2().y();
    _area.emplace(shrinkPageArea(*_area));
    _transform = pageTransform(*_region, *_area, _yDown);
}

// How far a stroke extends from its middle line, rounded up and at least 1: width 5 gives 3, width
// 0 gives 1. The index must be a known one.
int PostscriptPage::reach(int index) const
{
    return std::max(1, (_lineWidths[index] + 1) / 2);
}

// Widens the bounds by a box whose corners may come in any order. Values beyond the int range are
// held at its ends; boundingBox cuts the result to the page later.
void PostscriptPage::cover(long x1, long y1, long x2, long y2)
{
    const long limit = INT_MAX;
    auto clamp = [limit](long v) { return static_cast<int>(std::min(std::max(v, -limit), limit)); };
    _minX = std::min(_minX, clamp(std::min(x1, x2)));
    _minY = std::min(_minY, clamp(std::min(y1, y2)));
    _maxX = std::max(_maxX, clamp(std::max(x1, x2)));
    _maxY = std::max(_maxY, clamp(std::max(y1, y2)));
}

// Tests against the clipping, not the shrunken area: what reaches into the band beside the picture
// is still visible.
bool PostscriptPage::meetsPage(double x1, double y1, double x2, double y2, double margin) const
{
    return meetsBox(_clip, x1, y1, x2, y2, margin);
}

void PostscriptPage::line(int index, double x1, double y1, double x2, double y2)
{
    if (!knownIndex(index))
        return;
    // In page points, cut to the page area widened by the stroke's reach, so that caps and joins
    // at the area's edge look as they would uncut.
    const WorldTransform& t = _transform;
    double ax = t.sx * x1 + t.ox, ay = t.sy * y1 + t.oy;
    double bx = t.sx * x2 + t.ox, by = t.sy * y2 + t.oy;
    // The cut is made on doubles, before rounding, because the ends of a line far outside a zoomed
    // view may not fit an int.
    if (!cutSegment(ax, ay, bx, by, _clip, reach(index) + 2.0))
        return;
    const int X1 = roundAway(ax, t.rounding), Y1 = roundAway(ay, t.rounding);
    const int X2 = roundAway(bx, t.rounding), Y2 = roundAway(by, t.rounding);
    std::fprintf(_out, "%d %d %d %d %d line\n", X1, Y1, X2, Y2, index);
    const long d = reach(index);
    cover(std::min(X1, X2) - d, std::min(Y1, Y2) - d, std::max(X1, X2) + d,
          std::max(Y1, Y2) + d);
}

void PostscriptPage::circle(bool fill, int index, double x, double y, double r)
{
    if (!knownIndex(index))
        return;
    const int X = _transform.x(x), Y = _transform.y(y), R = _transform.length(r);
    // The half side of the square round the circle: the radius plus the stroke's reach, or plus
    // one point for a disc.
    const long d = static_cast<long>(R < 0 ? -R : R) + (fill ? 1 : reach(index));
    if (!meetsPage(static_cast<double>(X) - d, static_cast<double>(Y) - d,
                   static_cast<double>(X) + d, static_cast<double>(Y) + d, 0))
        return;
    // A disc that covers the clipping fills it; an outline round it misses it.
    if (insideCircle(_clip, X, Y, R - 2.0 - reach(index))) {
        if (fill) {
            // One point beyond the clipping on every side: for x from 43 to 549 it starts at 42
            // and is 508 wide. Only the visible part is counted into the bounds.
            std::fprintf(_out, "%d %d %d %d %d fillrectangle\n", _clip.p1().x() - 1,
                         _clip.p1().y() - 1, _clip.width() + 2, _clip.height() + 2, index);
            cover(_clip.p1().x(), _clip.p1().y(), _clip.p2().x(), _clip.p2().y());
        }
        return;
    }
    std::fprintf(_out, "%d %d %d %d %s", X, Y, R, index, fill ? "fillcircle\n" : "circle\n");
    cover(X - d, Y - d, X + d, Y + d);
}

void PostscriptPage::rectangle(bool fill, int index, const Rect<double>& r)
{
    if (!knownIndex(index))
        return;
    const int X = _transform.x(r.p1().x()), Y = _transform.y(r.p1().y());
    // Width and height come from the world lengths, not from the rounded corners, so equal
    // rectangles stay equal wherever they lie.
    const int W = _transform.length(r.p2().x() - r.p1().x());
    int H = _transform.length(r.p2().y() - r.p1().y());
    // The first corner is then the upper one on the page and the height counts down from it: Y =
    // 700 and a height of 50 give H = -50 and y2 = 650. The bounds below therefore sort the
    // corners.
    if (_yDown)
        H = -H;
    const long d = fill ? 0 : reach(index);
    const long x2 = static_cast<long>(X) + W, y2 = static_cast<long>(Y) + H;
    if (!meetsPage(X, Y, x2, y2, d))
        return;
    std::fprintf(_out, "%d %d %d %d %d %s", X, Y, W, H, index,
                 fill ? "fillrectangle\n" : "rectangle\n");
    cover(std::min<long>(X, x2) - d, std::min<long>(Y, y2) - d, std::max<long>(X, x2) + d,
          std::max<long>(Y, y2) + d);
}

void PostscriptPage::polygon(int index, const double* xy, int corners)
{
    if (!knownIndex(index) || corners < 3)
        return;
    std::vector<long> points(static_cast<std::size_t>(2 * corners));
    // Inverted extremes, so that the first corner sets all four.
    long x1 = LONG_MAX, y1 = LONG_MAX, x2 = LONG_MIN, y2 = LONG_MIN;
    // Corners far off the page are pulled in, as lines are cut: interpreters take no
    // coordinates of any size.
    const double band = 16384;
    for (int i = 0; i < corners; ++i) {
        // With a clipping from 43 to 549, x is held between -16341 and 16933, which also keeps the
        // rounding within range.
        const double x = std::clamp(_transform.sx * xy[2 * i] + _transform.ox,
                                    _clip.p1().x() - band, _clip.p2().x() + band);
        const double y = std::clamp(_transform.sy * xy[2 * i + 1] + _transform.oy,
                                    _clip.p1().y() - band, _clip.p2().y() + band);
        const long X = roundAway(x, _transform.rounding), Y = roundAway(y, _transform.rounding);
        points[static_cast<std::size_t>(2 * i)] = X;
        points[static_cast<std::size_t>(2 * i + 1)] = Y;
        x1 = std::min(x1, X), x2 = std::max(x2, X);
        y1 = std::min(y1, Y), y2 = std::max(y2, Y);
    }
    if (!meetsPage(x1, y1, x2, y2, 1))
        return;
    // Written as a plain path. The dictionary opened here is closed by the end after fill, so the
    // two must stay paired.
    std::fprintf(_out, "GRAPHdict begin %d setcontext newpath", index);
    for (int i = 0; i < corners; ++i)
        std::fprintf(_out, " %ld %ld %s", points[static_cast<std::size_t>(2 * i)],
                     points[static_cast<std::size_t>(2 * i + 1)], i == 0 ? "moveto" : "lineto");
    std::fprintf(_out, " closepath fill end\n");
    cover(x1, y1, x2, y2);
}

// Returns the box with y at its lower edge on the page. When world y grows downwards, the second
// corner is the lower one: y1 = 700 and y2 = 650 give y = 650 and height 50. Width and height are
// differences of the rounded corners, so boxes that share an edge in the world also share it on
// the page.
PostscriptPage::TextBox PostscriptPage::textBox(const WorldTransform& t, bool yDown,
                                                const Rect<double>& box, const Rect<int>& clip)
{
    TextBox b{};
    b.x = t.x(box.p1().x());
    const int y1 = t.y(box.p1().y());
    b.width = t.x(box.p2().x()) - b.x;
    const int y2 = t.y(box.p2().y());
    if (yDown) {
        b.y = y2;
        b.height = y1 - y2;
    } else {
        b.y = y1;
        b.height = y2 - y1;
    }
    b.shown = meetsBox(clip, b.x, b.y, static_cast<double>(b.x) + b.width,
                       static_cast<double>(b.y) + b.height, 0);
    return b;
}

PostscriptPage::TextBox PostscriptPage::textBox(const Rect<double>& box)
{
    const TextBox b = textBox(_transform, _yDown, box, _clip);
    // Counted here, before it is known whether text or a filled box will be drawn; string adds
    // nothing to the bounds itself.
    if (b.shown)
        cover(b.x, b.y, static_cast<long>(b.x) + b.width, static_cast<long>(b.y) + b.height);
    return b;
}

// Expects a box from textBox and, in y, the baseline rather than the box's edge. The text is
// escaped here, so callers pass it as it is.
void PostscriptPage::string(int index, const char* text, const TextBox& box, int y,
                            int alignment, int size)
{
    if (!knownIndex(index) || !box.shown)
        return;
    std::fprintf(_out, "(%s) %d %d %d %d %d %d %d drawstring\n", postscriptString(text).c_str(),
                 box.x, y, box.width, box.height, alignment, size, index);
}

Rect<int> PostscriptPage::boundingBox() const
{
    if (_minX > _maxX || _minY > _maxY)
        return Rect<int>();
    // Everything is clipped to the page area, so nothing reaches past it.
    const Rect<int> b = Rect<int>(_minX, _minY, _maxX, _maxY).intersect(_clip);
    if (b.isEmpty() || !_landscape)
        return b;
    // The turned sheet lies on an upright one: (x, y) there is (height - y, x) here.
    const int h = _paper.height();
    // Lower and upper y change places because x here falls as y there grows: with h = 592, (43,
    // 43)-(797, 549) becomes (43, 43)-(549, 797).
    return Rect<int>(h - b.p2().y(), b.p1().x(), h - b.p1().y(), b.p2().x());
}

// Supplies the bounding box that the header put off to the end; a page with nothing on it gets
// four zeros. The stream is neither checked nor closed here.
void PostscriptPage::finish()
{
    const Rect<int> b = boundingBox();
    std::fprintf(_out, "\nshowpage\n");
    if (b.isEmpty())
        std::fprintf(_out, "%%%%BoundingBox: 0 0 0 0\n\n");
    else
        std::fprintf(_out, "%%%%BoundingBox: %d %d %d %d\n\n", b.p1().x(), b.p1().y(),
                     b.p2().x(), b.p2().y());
}

}  // namespace drel
