/*
 * Finds an X font in which a text fits a given box and places the text there. setFont turns a font
 * name into a pattern and, if the server has one, a scalable font; fitFont then searches for a
 * size through ContextProbe, which leaves the font it tried last in the context. fitAndAlign
 * builds on fitFont and also sets the graphics context's font. The font and the outcome are kept
 * between calls, so a repeated box and count needs no new search.
 */
#include "DrawContext.h"

#include <cstdio>
#include <cstring>

#include "frontend/core/FontFitting.h"
#include "frontend/core/FontList.h"

namespace drel {

namespace {

// Dots per inch of one screen direction, rounded; 75 when the server reports no physical size.
int resolution(int pixels, int millimetres) {
    if (millimetres <= 0) return 75;
    // For example, 1920 pixels across 508 mm are 20 inches and give 96.
    return static_cast<int>(pixels / (millimetres / 25.4) + 0.5);
}

// Loads and measures the fonts a context tries, keeping the last one in the context.
class ContextProbe : public FontProbe {
public:
    explicit ContextProbe(DrawContext& context) : _context(context) {}

    bool loadFont(const std::string& name) override {
        // The previous font is let go before the next is requested, and a failed load leaves the
        // context with no font at all.
        _context.font.reset();
        _context.font =
            FontPtr(XLoadQueryFont(_context.display, name.c_str()), FontDeleter{_context.display});
        return _context.font != nullptr;
    }
    bool loadScaled(int size) override {
        _context.font.reset();
        _context.font =
            loadScaledFont(_context.display, 0, _context.scalableFontName.c_str(), size);
        return _context.font != nullptr;
    }
    // Needs a successful load first, as the font is dereferenced unchecked; the same holds for
    // textWidth.
    int fontHeight() const override { return _context.font->ascent + _context.font->descent; }
    int textWidth(const char* text, int count) const override {
        return XTextWidth(_context.font.get(), text, count);
    }

private:
    DrawContext& _context;
};

} // namespace

// The resolutions of the given screen go into the font name, so the same size can name different
// fonts on different screens. The result is null for a bad display or screen, an empty name or a
// font the server cannot load.
FontPtr loadScaledFont(Display* display, int screen, const char* scalableName, int size) {
    if (!display || screen < 0 || screen >= ScreenCount(display))
        return FontPtr(nullptr, {display});
    const int xResolution =
        resolution(DisplayWidth(display, screen), DisplayWidthMM(display, screen));
    const int yResolution =
        resolution(DisplayHeight(display, screen), DisplayHeightMM(display, screen));
    const std::string name = scaledFontName(scalableName, size, xResolution, yResolution);
    if (name.empty()) return FontPtr(nullptr, {display});
    return FontPtr(XLoadQueryFont(display, name.c_str()), FontDeleter{display});
}

// The parent's line attributes are copied once, so later changes to the parent do not reach this
// context. The font is not inherited, and a context without a name starts hidden.
DrawContext::DrawContext(Display* display, const char* name, const DrawContext* parent,
                         double maxLineWidth)
    : hidden(!name || !*name), display(display), name(name ? name : ""), maxLineWidth(maxLineWidth),
      parent(parent), font(nullptr, FontDeleter{display}) {
    if (parent) {
        lineWidth = parent->lineWidth;
        lineStyle = parent->lineStyle;
        capStyle = parent->capStyle;
        joinStyle = parent->joinStyle;
    }
}

DrawContext::~DrawContext() = default;

void DrawContext::setFont(const char* newName) {
    fontName = newName ? newName : "";
    fontPattern.clear();
    postscriptFontName.clear();
    scalableFontName.clear();
    // Forgetting the last count makes the next fitFont search again even for an unchanged box,
    // since the loaded font belongs to the old name.
    lastCount = -1;

    FontEntry entry;
    if (!newName || !findFontEntry(newName, entry)) {
        std::fprintf(stderr, "Cannot find Font associated with '%s'\n", fontName.c_str());
        return;
    }
    fontPattern = entry.pattern;
    postscriptFontName = entry.postscriptName;
    int found = 0;
    char** names = XListFonts(display, scalableFontQuery(fontPattern).c_str(), 1, &found);
    if (names) {
        // The name must be copied before the list that holds it is freed.
        if (found > 0) scalableFontName = names[0];
        XFreeFontNames(names);
    }
}

// On success y is moved and textWidth set on every call, including those that reuse the font, so
// the caller must pass a fresh y each time. On failure y is untouched. x and the alignment are not
// used here.
bool DrawContext::fitFont(const char* text, int& /*x*/, int& y, int width, int height,
                          int /*alignment*/, int direction, int count, double tolerance,
                          bool printing) {
    if (!text) text = "";
    const int allowedWidth = allowedTextWidth(width, tolerance);
    const bool boxChanged = fitBoxChanged(lastWidth, lastHeight, width, height);
    if (fontPattern.empty()) {
        fontFits = false;
        return false;
    }
    // The same count in the same box keeps the font; the text itself is not compared.
    if (count != lastCount || boxChanged) {
        fontFits = false;
        lastWidth = width;
        lastHeight = height;
        // The caller's count is remembered before printingCount changes it, because the next call
        // compares against the caller's count again. Recording all three values before the early
        // returns also means that a failed fit is not searched again for the same box and count.
        lastCount = count;
        if (printing) count = printingCount(count);
        if (width < 4) return false;
        ContextProbe probe(*this);
        switch (searchFontSize(probe, fontPattern, !scalableFontName.empty(), text, count, width,
                               height, allowedWidth)) {
        case FontSearch::fits:
            fontHeight = font->ascent + font->descent;
            fontFits = true;
            break;
        case FontSearch::scaledMissing:
            std::fprintf(stderr, "ERROR: font %s not found!\n", fontPattern.c_str());
            return false;
        case FontSearch::tooSmall:
        case FontSearch::noScalable:
            return false;
        }
    }
    // Guards the dereference below in case the font was dropped after the fit was recorded.
    if (fontFits && !font) fontFits = false;
    if (fontFits) {
        // Shifts the baseline by the descent: with a descent of 3, a y of 100 becomes 97 for
        // direction 1 and 103 for direction -1.
        y -= font->descent * direction;
        textWidth = XTextWidth(font.get(), text, static_cast<int>(std::strlen(text)));
    }
    return fontFits;
}

// The fit must come first, as it provides the font, textWidth and fontHeight used below; when it
// fails, gc, x and y stay as they were.
bool DrawContext::fitAndAlign(GC gc, const char* text, int& x, int& y, int width, int height,
                              int alignment, int direction, int count, double tolerance,
                              bool printing) {
    if (!fitFont(text, x, y, width, height, alignment, direction, count, tolerance, printing))
        return false;
    XSetFont(display, gc, font->fid);
    alignTextOrigin(alignment, width, height, textWidth, fontHeight, direction, x, y);
    return true;
}

} // namespace drel
