#ifndef DREL_POSTSCRIPTPAGE_H
#define DREL_POSTSCRIPTPAGE_H

// The text of a one-page PostScript file: header, prolog, context arrays, clipping, background,
// frame, one procedure call per primitive and the bounding box at the end. Primitives come in
// world coordinates and are written as integer points through the page transform; what they
// cover is gathered for the bounding box.

#include <climits>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "frontend/core/Rect.h"
#include "frontend/core/WorldTransform.h"

namespace drel {

// One entry of the context arrays: a drawing context, a registered colour, or the standard
// context (black, thinnest line) that draws the frame.
struct ContextEntry {
    enum Kind { context, color, standard };
    Kind kind = standard;
    // Colour components, 16 bits each.
    int red = 0;
    int green = 0;
    int blue = 0;
    // Contexts only: line width in world units, X line, cap and join styles.
    double lineWidth = 0;
    int lineStyle = 0;
    int capStyle = 1;
    int joinStyle = 0;
    std::string font;  // PostScript font name; empty: Courier
    std::string colorName;
    std::string name;
};

// The text of a string literal for `text`: a backslash before every "(", ")" and backslash.
std::string postscriptString(const char* text);

class PostscriptPage {
public:
    // Writes to `out`, which stays the caller's. paper: the sheet as it is drawn on (turned for
    // landscape); area: the page area on it.
    PostscriptPage(std::FILE* out, const Rect<int>& paper, const Rect<int>& area, bool landscape);
    PostscriptPage(const PostscriptPage&) = delete;
    PostscriptPage& operator=(const PostscriptPage&) = delete;

    // The part of the world to print; yDown: world y grows downwards. Builds the page transform.
    void setRegion(const Rect<double>& region, bool yDown);

    // Document header, the rotation of a landscape sheet and the prolog "Header.ps".
    void writeHeader();
    // The eight arrays, in their order; the standard context is appended.
    void writeContextArrays(const std::vector<ContextEntry>& entries);
    void writeClipping();
    // The background in the colour of the entry at `index`; then the picture keeps clear of the
    // sheet's edge unless a frame does that.
    void writeBackground(int index, bool frame);
    // The frame around the page area; the picture is fitted into the area inside it.
    void writeFrame();

    // Primitives; index: the array entry with the colour and line attributes. An index outside
    // the arrays writes nothing. What lies wholly outside the page area is left out, and lines
    // are cut a little beyond it: far outside a zoomed view, coordinates grow past what
    // interpreters accept. A disc that covers the whole page area is written as the area filled.
    void line(int index, double x1, double y1, double x2, double y2);
    void circle(bool fill, int index, double x, double y, double r);
    void rectangle(bool fill, int index, const Rect<double>& r);
    // A filled polygon; xy: x and y of each corner in turn. Written with the prolog's
    // setcontext, so that the prologs of older resource directories print it as well.
    void polygon(int index, const double* xy, int corners);

    // A text box in points: x, y its bottom-left corner, width and height positive; shown is
    // false when it lies wholly outside the page area (nothing of it is then written).
    struct TextBox {
        int x, y, width, height;
        bool shown;
    };
    TextBox textBox(const Rect<double>& box);
    // The same for any page: world box through `t`, judged against `clip`.
    static TextBox textBox(const WorldTransform& t, bool yDown, const Rect<double>& box,
                           const Rect<int>& clip);
    // The text at baseline (x, y) of its box; size: the font's height (ascent + descent) in
    // points.
    void string(int index, const char* text, const TextBox& box, int y, int alignment, int size);

    // "showpage" and the bounding box of what was drawn.
    void finish();

    const WorldTransform& transform() const { return _transform; }
    bool yDown() const { return _yDown; }
    const Rect<int>& pageArea() const { return *_area; }
    int standardIndex() const { return _standardIndex; }
    // In the sheet's own coordinates (before turning); empty when nothing was drawn.
    Rect<int> boundingBox() const;

private:
    bool knownIndex(int index) const { return index >= 0 && index < _entries; }
    void cover(long x1, long y1, long x2, long y2);
    // The box meets the page area widened by margin on every side.
    bool meetsPage(double x1, double y1, double x2, double y2, double margin) const;
    // Half the line width of an entry, rounded up: how far a stroke reaches past its path.
    int reach(int index) const;

    std::FILE* _out;
    Rect<int> _paper;
    Rect<int> _clip;  // the page area as written in the clipping
    // Where the picture goes; shrinks for a background or a frame. Replaced whole, as assigning
    // an empty Rect would keep the old corners.
    std::optional<Rect<int>> _area;
    bool _landscape;
    std::optional<Rect<double>> _region;
    bool _yDown = false;
    WorldTransform _transform;
    int _entries = 0;
    int _standardIndex = 0;
    std::vector<int> _lineWidths;
    int _minX = INT_MAX;
    int _minY = INT_MAX;
    int _maxX = 0;
    int _maxY = 0;
};

}  // namespace drel

#endif
