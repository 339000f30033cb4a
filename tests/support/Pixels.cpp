/*
 * Reads windows and pixmaps back from the X server into rows of 0xRRGGBB values and measures them.
 * Both grab functions synchronise with the server, fetch a ZPixmap image and hand it to one shared
 * conversion, which works from the visual's colour masks or, without them, from the colormap. The
 * result is a plain copy, so counting, finding a centre and writing a PPM need no display. A grab
 * that yields nothing returns an empty Pixels.
 */
#include "Pixels.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace drel_test {

long Pixels::count(std::uint32_t colour) const
{
    return static_cast<long>(std::count(rgb.begin(), rgb.end(), colour));
}

bool Pixels::savePpm(const std::string& path) const
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    for (std::uint32_t p : rgb) {
        // The PPM body wants red, green, blue bytes in that order whatever the machine's byte
        // order, so the value is taken apart by shifts instead of being written whole.
        unsigned char c[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                              static_cast<unsigned char>(p)};
        std::fwrite(c, 1, 3, f);
    }
    // Closing flushes what is still buffered, so a write that fails at this point makes the result
    // false.
    return std::fclose(f) == 0;
}

namespace {

int shiftOf(unsigned long mask)
{
    // The zero test in the loop matters: a mask of 0 has no low bit to find and would otherwise
    // shift for ever.
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Scales a channel of any depth to 0..255. With the 5-bit mask 0xF800 the shift is 11 and max is
// 31, so a channel value of 31 gives 255 and 16 gives 16 * 255 / 31 = 131. The mask must be
// non-zero before the division.
std::uint32_t channel(unsigned long pixel, unsigned long mask)
{
    if (!mask)
        return 0;
    unsigned long v = (pixel & mask) >> shiftOf(mask);
    unsigned long max = mask >> shiftOf(mask);
    return static_cast<std::uint32_t>(v * 255 / max);
}

int errorsSeen = 0;
int ignoreErrors(Display*, XErrorEvent*)
{
    ++errorsSeen;
    return 0;
}

// The image's pixels as 0xRRGGBB, by the visual's masks or, without them, the colormap.
Pixels convert(Display* display, XImage* image, Visual* v, Colormap colormap, int width, int height)
{
    Pixels out;
    out.width = width;
    out.height = height;
    out.rgb.resize(static_cast<std::size_t>(width) * height);
    const bool trueColour = v->red_mask && v->green_mask && v->blue_mask;
    // Each XQueryColor is a round trip to the server, so a pixel value is looked up once per image
    // and then served from here.
    std::map<unsigned long, std::uint32_t> cache;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            unsigned long p = XGetPixel(image, i, j);
            std::uint32_t c;
            if (trueColour) {
                c = channel(p, v->red_mask) << 16 | channel(p, v->green_mask) << 8 | channel(p, v->blue_mask);
            } else {
                auto it = cache.find(p);
                if (it == cache.end()) {
                    XColor xc;
                    xc.pixel = p;
                    XQueryColor(display, colormap, &xc);
                    it = cache.emplace(p, static_cast<std::uint32_t>((xc.red >> 8) << 16 | (xc.green >> 8) << 8 |
                                                                     (xc.blue >> 8))).first;
                }
                c = it->second;
            }
            out.rgb[static_cast<std::size_t>(j) * width + i] = c;
        }
    }
    return out;
}

}  // namespace

Pixels grabWindow(Display* display, Window window, int x, int y, int width, int height)
{
    Pixels out;
    XWindowAttributes attr;
    XSync(display, False);
    if (!XGetWindowAttributes(display, window, &attr) || attr.map_state != IsViewable)
        return out;
    // A size of 0 or less runs to the window's far edge: x = 50 in a window 200 wide gives 150.
    if (width <= 0)
        width = attr.width - x;
    if (height <= 0)
        height = attr.height - y;
    if (width <= 0 || height <= 0)
        return out;

    // XGetImage raises an X error when the area is not fully available, and Xlib's default handler
    // would end the test program. The handler is process-wide, so the old one goes back right
    // after the sync.
    auto old = XSetErrorHandler(ignoreErrors);
    errorsSeen = 0;
    XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    XSync(display, False);
    XSetErrorHandler(old);
    if (!image)
        return out;

    out = convert(display, image, attr.visual, attr.colormap, width, height);
    XDestroyImage(image);
    return out;
}

std::uint32_t colourOf(Display* display, const char* name)
{
    XColor exact, screen;
    Colormap cmap = DefaultColormap(display, DefaultScreen(display));
    if (!XAllocNamedColor(display, cmap, name, &screen, &exact))
        return 0xFFFFFFFFu;
    // Reads the cell back, so the answer is what the colormap really holds and can be compared
    // with grabbed pixels. The failure value cannot match one, as their top byte is 0.
    XQueryColor(display, cmap, &screen);
    return static_cast<std::uint32_t>((screen.red >> 8) << 16 | (screen.green >> 8) << 8 | (screen.blue >> 8));
}

Pixels grabPixmap(Display* display, Pixmap pixmap, int width, int height)
{
    if (!pixmap || width <= 0 || height <= 0)
        return {};
    XSync(display, False);
    XImage* image = XGetImage(display, pixmap, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    const int screen = DefaultScreen(display);
    Pixels out = convert(display, image, DefaultVisual(display, screen),
                         DefaultColormap(display, screen), width, height);
    XDestroyImage(image);
    return out;
}

bool centreOf(const Pixels& p, std::uint32_t colour, int& cx, int& cy)
{
    long n = 0, sx = 0, sy = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) == colour) {
                ++n;
                sx += x;
                sy += y;
            }
    if (n == 0)
        return false;
    // The integer mean of the positions: pixels at x = 2 and x = 3 give 2. For a hollow shape the
    // centre need not have the colour itself. With no match cx and cy stay untouched.
    cx = static_cast<int>(sx / n);
    cy = static_cast<int>(sy / n);
    return true;
}

}  // namespace drel_test
