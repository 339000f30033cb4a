#ifndef DREL_PAGEWRITER_H
#define DREL_PAGEWRITER_H

#include <cstdio>
#include <memory>
#include <optional>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "CairoPage.h"
#include "PageFonts.h"
#include "PostscriptPage.h"
#include "frontend/core/PrimitiveWriter.h"
#include "frontend/core/Rect.h"

namespace drel {

// The sheet of one print: the sheet as it is drawn on (turned for landscape), the page area on
// it, the frame, and the colour name of the configured background (the paper's own white).
struct PageSetup {
    Rect<int> paper;
    Rect<int> area;
    bool landscape = false;
    bool frame = false;
    std::string backgroundName;
};

// What the PostScript and the cairo page share: while a print runs, every primitive goes to the
// page of that print, with context and colour IDs turned into the indices the page's arrays
// have (contexts 1..numContexts, then colours 1..numColors). `Page` is PostscriptPage or
// CairoPage, which draw the same primitives with the same arguments. Display-free: the looks
// come as the entries of the context arrays, the text sizes from PageFonts.
// Of the primitives of a big tree most are far smaller than a pixel of the finest page (a PNG
// pixel, 72 / pngDpi points), and thousands fall onto one. Dots (discs and rectangles up to a
// point across) wait by the cell (a quarter pixel) of their centre, and of the dots of one cell
// only the last is drawn, as the window keeps the last of its one-pixel dots; they are drawn in
// their order when anything else comes. A line is drawn once as long as only lines of its look have been drawn since the
// same one (keyed by the pixels of its two ends).
class PageThinning {
public:
    void clear();
    // The cell of side `size` points that holds the point.
    static std::uint64_t cell(double x, double y, double size);
    // Lines are told apart by the pixels of the PNG page; dots, which may sit side by side in
    // another look, by a quarter of one, so that a dot left out hides under its successor.
    static constexpr double lineCell = 72 / pngDpi;
    static constexpr double dotCell = lineCell / 4;
    // True when the line is to be drawn; page coordinates.
    bool line(int index, double ax, double ay, double bx, double by);
    // Something else was drawn: it may cover what came before.
    void drawnOther() { ++_dotStamp, ++_lineStamp; }

    static constexpr double largestDot = 1.0;  // points across

private:
    struct LineMark {
        std::uint64_t a, b;  // the ends' cells
        std::uint32_t stamp;
    };
    std::unordered_map<std::uint64_t, LineMark> _lines;
    std::uint32_t _dotStamp = 1, _lineStamp = 1;
    int _lineIndex = -1;
};

template <class Page>
class PageWriter : public PrimitiveWriter {
public:
    PageWriter();
    ~PageWriter() override;
    PageWriter(const PageWriter&) = delete;
    PageWriter& operator=(const PageWriter&) = delete;

    bool isPrinting() const override { return _page != nullptr; }
    void writeLine(int id, double x1, double y1, double x2, double y2) override;
    void writeFillCircle(int id, double x, double y, double r) override;
    void writeCircle(int id, double x, double y, double r) override;
    void writeRectangle(int id, const Rect<double>& r) override;
    void writeFillRectangle(int id, const Rect<double>& r) override;
    void writeFillPolygon(int id, const double* xy, int corners) override;
    void writeString(int id, const char* text, const Rect<double>& box, int alignment, int count,
                     float tolerance) override;
    void writeColorLine(int id, double x1, double y1, double x2, double y2) override;
    void writeColorFillCircle(int id, double x, double y, double r) override;
    void writeColorCircle(int id, double x, double y, double r) override;
    void writeColorFillRectangle(int id, const Rect<double>& r) override;
    void writeBackground(int colorId) override;
    void setBackgroundName(const char* colorName) override;

    // Starts the page on `out` (which stays the caller's): the world rectangle `region` fitted
    // into the page area, yDown when world y grows downwards, and the context arrays.
    void start(std::FILE* out, std::optional<CairoFormat> format, const PageSetup& setup,
               const Rect<double>& region, bool yDown, std::vector<ContextEntry> entries,
               int numContexts, int numColors);
    // The frame round the page area, when the setup asks for one.
    void writeFrame();
    // Ends the page; false when the page could not be written completely.
    bool finish();

protected:
    // Array index of a context or colour ID; -1 when the ID was not registered at the print's
    // start.
    int contextIndex(int id) const { return id >= 1 && id <= _numContexts ? id - 1 : -1; }
    int colorIndex(int id) const
    {
        return id >= 1 && id <= _numColors ? id + _numContexts - 1 : -1;
    }

    std::unique_ptr<Page> _page;  // exists only during a print
    bool _frame = false;
    std::string _backgroundName;
    int _numContexts = 0;  // as the context arrays of the current print have them
    int _numColors = 0;
    std::vector<ContextEntry> _entries;
    PageFonts _fonts;
    PageThinning _thinning;
    Rect<int> _area;  // the page area: what lies wholly off it is the page's to leave out

    struct WaitingDot {
        std::uint64_t order;
        int index;
        bool fill, circle;
        double x, y, r;    // a circle
        Rect<double> box;  // a rectangle
    };
    std::unordered_map<std::uint64_t, WaitingDot> _dots;  // by pixel
    std::uint64_t _dotOrder = 0;
    // Draws the waiting dots in their order.
    void flushDots();

private:
    bool onPage(double x1, double y1, double x2, double y2) const;
    // A line in the look of entry index, in world coordinates; one on the page may be thinned out.
    void drawLine(int index, double x1, double y1, double x2, double y2);
    bool drawCircle(bool fill, int index, double x, double y, double r);
    bool drawRectangle(bool fill, int index, const Rect<double>& r);
};

extern template class PageWriter<PostscriptPage>;
extern template class PageWriter<CairoPage>;

// One page written into a file by its name's extension: ".pdf", ".svg" and ".png" (in any case)
// by cairo, every other name as PostScript. File > Print and the batch export both write
// through it.
class PageExport : public ForwardingWriter {
public:
    enum class Outcome { ok, cannotOpen, writeFailed };

    PageExport();
    ~PageExport() override;

    // Opens the file and starts the page (see PageWriter::start); the file is created only here.
    Outcome begin(const char* path, const PageSetup& setup, const Rect<double>& region, bool yDown,
                 const std::vector<ContextEntry>& entries, int numContexts, int numColors);
    void writeFrame();
    // Ends the page and closes the file.
    Outcome finish();
    bool cairo() const { return _cairoFile; }

    bool isPrinting() const override;
    void setBackgroundName(const char* colorName) override;

private:
    PrimitiveWriter& target() override;

    PageWriter<PostscriptPage> _postscript;
    PageWriter<CairoPage> _cairo;
    std::FILE* _file = nullptr;
    bool _cairoFile = false;
};

}  // namespace drel

#endif
