#ifndef CORVANE_TESTS_PIXELS_H
#define CORVANE_TESTS_PIXELS_H
// Pixels read back from an X window, as 0xRRGGBB values.

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace drel_test {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;  // row by row, 0xRRGGBB

    bool empty() const { return rgb.empty(); }
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
    // How many pixels have exactly this colour.
    long count(std::uint32_t colour) const;
    // Writes a binary PPM (for looking at a failure).
    bool savePpm(const std::string& path) const;
};

// The area (x, y, width, height) of a window, converted with the window's visual; an empty
// result when the window is not viewable. width/height 0 mean the whole window.
Pixels grabWindow(Display* display, Window window, int x = 0, int y = 0, int width = 0, int height = 0);

// The same for a pixmap of the default visual: what a window shows even while other windows
// cover it.
Pixels grabPixmap(Display* display, Pixmap pixmap, int width, int height);

// 0xRRGGBB of a colour name such as "red" or "#00ff00" on the default colormap, or 0xFFFFFFFF.
std::uint32_t colourOf(Display* display, const char* name);

// The centre of the pixels of one colour; false when there is none.
bool centreOf(const Pixels& p, std::uint32_t colour, int& cx, int& cy);

}  // namespace drel_test

#endif
