#include "ColorTable.h"

#include <cstdio>

namespace drel {

namespace {

// File values are not checked; keep them inside the 16-bit range X expects.
unsigned short scaleTo16(int value) {
    const int scaled = value * 257;
    return static_cast<unsigned short>(scaled < 0 ? 0 : scaled > 65535 ? 65535 : scaled);
}

} // namespace

ColorTable::ColorTable(Display* display, Window window)
    : _display(display), _window(window), _screen(DefaultScreen(display)),
      _depth(DefaultDepth(display, _screen)), _visual(DefaultVisual(display, _screen)),
      _colormap(DefaultColormap(display, _screen)) {
    // Only colormaps of changeable visuals have read/write cells; elsewhere this fails quietly.
    if (XAllocColorCells(_display, _colormap, False, nullptr, 0, _cells, numPreviewCells))
        _numCells = numPreviewCells;
    _rows.readResource();
}

ColorTable::~ColorTable() {
    for (int cell = 0; cell < numPreviewCells; ++cell)
        if (_previewAllocated[cell]) XFreeColors(_display, _colormap, &_previewPixels[cell], 1, 0);
    if (_numCells > 0) XFreeColors(_display, _colormap, _cells, _numCells, 0);
}

bool ColorTable::checkColorName(const char* name) const {
    if (findColorName(name) > 0) return true;
    std::fprintf(stderr, "%s not in your rgb.txt-File\n", name ? name : "(null)");
    return false;
}

bool ColorTable::lookupColor(const char* name, XColor& color) const {
    if (!name) return false;
    XColor screenColor;
    if (XLookupColor(_display, _colormap, name, &color, &screenColor)) return true;
    const int row = findColorName(name) - 1;
    if (row < 0) return false;
    color.red = scaleTo16(redValue(row));
    color.green = scaleTo16(greenValue(row));
    color.blue = scaleTo16(blueValue(row));
    color.flags = DoRed | DoGreen | DoBlue;
    return true;
}

unsigned long ColorTable::allocColor(const char* name, int cell) {
    XColor color = XColor();
    if (!lookupColor(name, color)) return BlackPixel(_display, _screen);
    color.flags = DoRed | DoGreen | DoBlue;
    const bool validCell = cell >= 0 && cell < numPreviewCells;
    if (_depth == 8 && _numCells == numPreviewCells && validCell) {
        color.pixel = _cells[cell];
        XStoreColor(_display, _colormap, &color);
        return color.pixel;
    }
    if (validCell && _previewAllocated[cell]) {
        XFreeColors(_display, _colormap, &_previewPixels[cell], 1, 0);
        _previewAllocated[cell] = false;
    }
    if (!XAllocColor(_display, _colormap, &color)) return BlackPixel(_display, _screen);
    if (validCell) {
        _previewPixels[cell] = color.pixel;
        _previewAllocated[cell] = true;
    } else {
        // A preview outside the six cells is released at once; on read-only visuals the pixel
        // stays valid, which is where such previews can be shown at all.
        XFreeColors(_display, _colormap, &color.pixel, 1, 0);
    }
    return color.pixel;
}

} // namespace drel
