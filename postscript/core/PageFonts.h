#ifndef DREL_PAGEFONTS_H
#define DREL_PAGEFONTS_H

// Text sizes on a page, measured with the fonts fontconfig gives cairo for the page's PostScript
// font names (see fontFace): the same fonts the PDF, SVG and PNG pages draw with, and metric
// twins of the printer's own. No display is needed, so a print and a batch export size every
// number alike.

#include <map>
#include <memory>
#include <string>
#include <tuple>

typedef struct _cairo cairo_t;

namespace drel {

struct PageText {
    bool fits = false;
    int height = 0;   // ascent + descent, points
    int descent = 0;  // points
};

class PageFonts {
public:
    PageFonts();
    ~PageFonts();
    PageFonts(const PageFonts&) = delete;
    PageFonts& operator=(const PageFonts&) = delete;

    // The largest font of the family `postscriptFont` in which the first `count` characters of
    // text fit a width x height box of points (width widened by `tolerance` percent), searched as
    // the window searches its fonts. As there, the same count in the same box keeps the font
    // found first: the text itself is not compared.
    PageText fit(const std::string& postscriptFont, const char* text, int count, int width,
                 int height, double tolerance);

private:
    struct Release {
        void operator()(cairo_t* c) const;
    };
    std::unique_ptr<cairo_t, Release> _cr;  // measures only
    std::map<std::tuple<std::string, int, int, int, double>, PageText> _fits;
};

}  // namespace drel

#endif
