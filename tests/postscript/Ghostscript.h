#ifndef CORVANE_TESTS_GHOSTSCRIPT_H
#define CORVANE_TESTS_GHOSTSCRIPT_H
// The PostScript interpreter as the judge of the files the writer makes: renders them as a user's
// viewer or printer would and measures what they mark. Free of X.

#include <cstdint>
#include <string>
#include <vector>

namespace ps_test {

struct Rendering {
    bool ok = false;      // rendered with exit status 0 and no error reported
    std::string output;   // everything the interpreter printed
    int width = 0;        // pixels; at 72 dpi one pixel is one point
    int height = 0;
    std::vector<std::uint32_t> rgb;  // row by row from the top, 0xRRGGBB

    // The pixel that covers the point (x, y) of the sheet (y upwards).
    std::uint32_t atPoint(int x, int y) const
    {
        return rgb[static_cast<std::size_t>(height - 1 - y) * width + x];
    }
    bool savePpm(const std::string& path) const;
};

// Renders the file at 72 dpi on an upright sheet of sheetWidth x sheetHeight points, with
// -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m (the error check) and once more into a pixel map.
Rendering render(const std::string& path, int sheetWidth = 592, int sheetHeight = 840);

struct Box {
    bool found = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// What the file marks, from the interpreter's bounding-box device (%%HiResBoundingBox).
Box markedBox(const std::string& path, int sheetWidth = 592, int sheetHeight = 840);

// The "%%BoundingBox:" line after "showpage" in the file, as written.
std::string trailingBoundingBox(const std::string& path);

std::string readFile(const std::string& path);

}  // namespace ps_test

#endif
