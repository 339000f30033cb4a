#ifndef DREL_CAIROPAGE_H
#define DREL_CAIROPAGE_H

// One page drawn with cairo into a PDF, SVG or PNG file: the same sheet, page area, frame,
// background and primitives as a PostscriptPage, and the same look as its prolog (line widths
// and styles, circles at least one pixel wide, text placed by the numeric-keypad alignment).
// Coordinates come in world units and go through the same page transform; the sheet's y grows
// upwards, as in the PostScript file.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PostscriptPage.h"
#include "frontend/core/Rect.h"
#include "frontend/core/WorldTransform.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace drel {

enum class CairoFormat { pdf, svg, png };

// The format a file name asks for by its extension (".pdf", ".svg", ".png", in any case);
// nothing for every other name.
std::optional<CairoFormat> cairoFormat(const char* path);

// PNG pages are rendered at this resolution.
constexpr double pngDpi = 150;

// The fontconfig family, slant and weight that stand for a PostScript font name.
struct FontFace {
    std::string family;
    bool italic = false;
    bool oblique = false;
    bool bold = false;
};
FontFace fontFace(const std::string& postscriptName);

class CairoPage {
public:
    // Writes to `out`, which stays the caller's. paper: the sheet as it is drawn on (turned for
    // landscape); area: the page area on it.
    CairoPage(std::FILE* out, CairoFormat format, const Rect<int>& paper, const Rect<int>& area);
    ~CairoPage();  // a page not finished leaves its file incomplete
    CairoPage(const CairoPage&) = delete;
    CairoPage& operator=(const CairoPage&) = delete;

    void setRegion(const Rect<double>& region, bool yDown);
    // Colours and line attributes; the standard context (black, thinnest line) is appended.
    void setContexts(const std::vector<ContextEntry>& entries);
    void writeBackground(int index, bool frame);
    void writeFrame();

    // As PostscriptPage's: an index outside the entries draws nothing, what lies wholly off the
    // page area is left out, and what reaches far past it is cut.
    void line(int index, double x1, double y1, double x2, double y2);
    void circle(bool fill, int index, double x, double y, double r);
    void rectangle(bool fill, int index, const Rect<double>& r);
    // A filled polygon; xy: x and y of each corner in turn.
    void polygon(int index, const double* xy, int corners);
    PostscriptPage::TextBox textBox(const Rect<double>& box) const;
    // The text at baseline y of its box, in a font whose height (ascent + descent) is size.
    void string(int index, const char* text, const PostscriptPage::TextBox& box, int y,
                int alignment, int size);

    // Ends the page and writes the file; false when cairo or the stream failed.
    bool finish();

    int standardIndex() const { return static_cast<int>(_entries.size()) - 1; }
    const WorldTransform& transform() const { return _transform; }
    // Points of the thinnest line: one pixel at pngDpi.
    double pixel() const { return _pixel; }

private:
    bool knownIndex(int index) const
    {
        return _cr && index >= 0 && index < static_cast<int>(_entries.size());
    }
    void use(int index);
    // Primitives of one entry and kind go into one path, filled or stroked once when another
    // kind, entry or text comes, or the page ends: a PDF or SVG of a big tree then holds a few
    // long paths instead of a path and a paint per node. Kinds of one path keep one winding, so
    // that overlapping shapes add up and never cancel.
    // Discs no larger than the smallest go as dots: zero-length strokes with round caps as wide
    // as the disc, four numbers in the file instead of the arcs' twenty-six.
    enum PathKind {
        noPath, linePath, fillCirclePath, strokeCirclePath, fillRectPath, strokeRectPath, dotPath,
        fillPolygonPath
    };
    void shape(int index, PathKind kind);
    void flushPath();
    // Dots wait, one list per entry, as long as no dot of another entry lies near enough to
    // touch them: their order cannot change what the page shows, and each entry's dots then go
    // into one path, however the entries alternate from node to node. Anything else drawn sends
    // them first.
    void dot(int index, double x, double y);
    void flushDots();
    void startPath(int index, PathKind kind);
    double lineWidth(int index) const;
    double reach(int index) const;
    void strokeRectangle(double x, double y, double w, double h);

    std::FILE* _out;
    CairoFormat _format;
    Rect<int> _paper;
    Rect<int> _clip;
    std::optional<Rect<int>> _area;  // replaced whole, as in PostscriptPage
    std::optional<Rect<double>> _region;
    bool _yDown = false;
    WorldTransform _transform;
    double _pixel = 1;
    std::vector<ContextEntry> _entries;
    std::vector<int> _lineWidths;  // points, as PostscriptPage writes them
    int _current = -1;             // the entry the cairo state holds
    PathKind _pathKind = noPath;   // what the pending path holds
    std::vector<std::vector<double>> _dots;  // per entry: x, y of waiting dots
    std::vector<int> _dotEntries;            // entries with waiting dots, first come first
    struct DotCell {
        std::uint32_t stamp;
        int index;  // -1: dots of several entries
    };
    std::vector<DotCell> _dotGrid;  // cells of dotCell points over the sheet
    int _gridWidth = 0, _gridHeight = 0;
    std::uint32_t _dotStamp = 1;
    struct Release {
        void operator()(cairo_surface_t* s) const;
        void operator()(cairo_t* c) const;
    };
    std::unique_ptr<cairo_surface_t, Release> _surface;
    std::unique_ptr<cairo_t, Release> _cr;
};

}  // namespace drel

#endif
