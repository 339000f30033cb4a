#ifndef DREL_DRAWCONTEXT_H
#define DREL_DRAWCONTEXT_H

// One registered drawing context: line attributes, its own colour and a font fitted to text boxes.

#include <X11/Xlib.h>

#include <memory>
#include <string>

#include "DrawColor.h"

namespace drel {

// Owns one loaded X font.
struct FontDeleter {
    Display* display = nullptr;
    void operator()(XFontStruct* font) const {
        if (font && display) XFreeFont(display, font);
    }
};
using FontPtr = std::unique_ptr<XFontStruct, FontDeleter>;

// Loads the scalable font `scalableName` (an XLFD whose size fields are "0") at `size` tenths of a
// point with the resolution of `screen`; null when the name is malformed or the font does not load.
FontPtr loadScaledFont(Display* display, int screen, const char* scalableName, int size);

class DrawContext {
public:
    // `name` null or empty gives a hidden context (the drawing area's default context). Line
    // attributes are copied from `parent`, or width 0, LineSolid, CapButt, JoinMiter without one.
    // The colour is created by the drawing area (`color`).
    DrawContext(Display* display, const char* name, const DrawContext* parent, double maxLineWidth);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    // Looks the font name up in "Fonts.ft" and asks the server for its scalable form; the loaded
    // font stays until the next fit. Writes "Cannot find Font associated with '%s'\n" to stderr
    // when the name has no entry.
    void setFont(const char* name);

    // Fits the largest font of the family so that the first `count` characters of text fit in the
    // width x height box (width widened by `tolerance` percent). On success y is lifted to the
    // baseline (y -= descent * direction) and textWidth is the whole text's width. direction: 1 for
    // window coordinates, -1 for page coordinates. `printing` is set while the PostScript writer
    // prints; the count is then shrunk to round(count * 0.9).
    bool fitFont(const char* text, int& x, int& y, int width, int height, int alignment,
                 int direction, int count, double tolerance, bool printing = false);
    // fitFont, then sets the font into gc and moves x, y by the alignment code 1..9.
    bool fitAndAlign(GC gc, const char* text, int& x, int& y, int width, int height, int alignment,
                     int direction, int count, double tolerance, bool printing = false);

    bool hasFont() const { return !fontName.empty(); }

    bool hidden;
    bool dirty = true;
    unsigned long savedPixel = 0;
    Display* display;
    std::string name; // empty for the default context
    double lineWidth = 0;
    int lineStyle = LineSolid;
    int capStyle = CapButt;
    int joinStyle = JoinMiter;
    double maxLineWidth;
    std::unique_ptr<DrawColor> color; // owned; its idName is the context name
    const DrawContext* parent;

    // Font data; strings are empty when none.
    FontPtr font;
    std::string fontName;
    std::string fontPattern;
    std::string postscriptFontName;
    std::string scalableFontName;
    int textWidth = 0;
    int fontHeight = 0;
    bool fontFits = false;
    int lastCount = -1;
    int lastWidth = -1;
    int lastHeight = -1;
};

} // namespace drel

#endif
