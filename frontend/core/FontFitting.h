#ifndef DREL_FONTFITTING_H
#define DREL_FONTFITTING_H

// Font fitting without X: the size estimate, font names, the size search over a FontProbe and the
// alignment of a text inside its box. Sizes are in tenths of a point, boxes in pixels.

#include <string>

namespace drel {

constexpr int smallestFontSize = 60;  // below this no font is tried
constexpr int largestFontSize = 1500; // estimates above this are cut
constexpr int scalableFontSize = 240; // from this size on scalable fonts are used

// width + round(width * tolerance / 100), halves away from zero.
int allowedTextWidth(int width, double tolerance);
// The box counts as changed when either side differs from the last one by more than 1 pixel.
bool fitBoxChanged(int lastWidth, int lastHeight, int width, int height);
// Character count used while the PostScript writer prints: round(count * 0.9).
int printingCount(int count);
// First size to try for `count` characters in a width x height box; 0 when the box is too small
// for any font (width below 4, estimate below 60). Never above 1500.
int estimatedFontSize(int width, int height, int count);

// pattern + "*-" + size + "*": the bitmap font of that size.
std::string bitmapFontName(const std::string& pattern, int size);
// pattern + "*0-0*": the query for the pattern's scalable forms.
std::string scalableFontQuery(const std::string& pattern);
// The scalable XLFD `name` (fields of "0") rewritten for point size `size` at the given
// resolutions; empty unless the name starts with "-" and has exactly 14 dashes.
std::string scaledFontName(const char* name, int size, int xResolution, int yResolution);

// Moves the text origin (x, y: the baseline's left end) inside the box by the alignment code
// 1..9, placed like a numeric keypad; other codes change nothing. direction is 1 when y grows
// downwards, -1 when it grows upwards.
void alignTextOrigin(int alignment, int width, int height, int textWidth, int fontHeight,
                     int direction, int& x, int& y);

// Loads and measures fonts for the size search; the X implementation lives in DrawContext.
class FontProbe {
public:
    virtual ~FontProbe() = default;
    // Replaces the current font by the named bitmap font; false when it does not load.
    virtual bool loadFont(const std::string& name) = 0;
    // Replaces the current font by the scalable font at `size`; false when it does not load.
    virtual bool loadScaled(int size) = 0;
    // Ascent plus descent of the current font.
    virtual int fontHeight() const = 0;
    // Width of the first `count` characters of text (0 <= count <= strlen(text)).
    virtual int textWidth(const char* text, int count) const = 0;
};

enum class FontSearch {
    fits,          // the probe holds a font that fits
    tooSmall,      // no size from the smallest upwards fits, or the box is too small to try
    noScalable,    // a scalable size was wanted but the pattern has no scalable font
    scaledMissing, // the scalable font did not load
};

// Searches the largest fitting size: bitmap sizes below 240 in steps of 10 down to 70, scalable
// sizes from 240 on, 10 % smaller each time, down to the bitmap loop's limit.
FontSearch searchFontSize(FontProbe& probe, const std::string& pattern, bool haveScalable,
                          const char* text, int count, int width, int height, int allowedWidth);

} // namespace drel

#endif
