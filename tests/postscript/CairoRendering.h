#ifndef CORVANE_TESTS_CAIRORENDERING_H
#define CORVANE_TESTS_CAIRORENDERING_H
// Judges of the PDF, SVG and PNG files: each rendered by a program of its own (pdftoppm,
// rsvg-convert) or read as it is (the PNG), into the same Rendering as the PostScript files.

#include <string>

#include "Ghostscript.h"

namespace ps_test {

// The PDF's page rendered by pdftoppm at 72 dpi: one pixel per point.
Rendering renderPdf(const std::string& path);
// The SVG rendered by rsvg-convert at 72 dpi on white.
Rendering renderSvg(const std::string& path);
// The PNG's pixels; dpi: its resolution, so that atPoint finds points of the sheet.
Rendering readPng(const std::string& path, double dpi);

// The SVG read by Python's XML parser. The drawing elements on the page: paths, and groups of
// glyphs (one group a text); the glyph shapes under <defs> are not counted.
struct SvgShapes {
    bool wellFormed = false;
    int paths = 0;
    int texts = 0;
    std::string output;  // the parser's error when not well-formed
};
SvgShapes svgShapes(const std::string& path);

}  // namespace ps_test

#endif
