#include "FontFitting.h"

#include <cstdlib>
#include <cstring>

namespace drel {

namespace {

// Halves away from zero.
int roundHalfAway(double v) { return static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5); }

} // namespace

int allowedTextWidth(int width, double tolerance) {
    return width + roundHalfAway(width * tolerance / 100.0);
}

bool fitBoxChanged(int lastWidth, int lastHeight, int width, int height) {
    return std::abs(lastHeight - height) > 1 || std::abs(lastWidth - width) > 1;
}

int printingCount(int count) { return roundHalfAway(count * 0.9); }

int estimatedFontSize(int width, int height, int count) {
    if (width < 4) return 0;
    long long size;
    // count cannot be 0 here: width is positive, so the product must exceed it.
    if (width < static_cast<double>(count) * height * 0.5)
        size = static_cast<long long>(width / count) * 14;
    else
        size = static_cast<long long>(height) * 7;
    if (size < smallestFontSize) return 0;
    return size > largestFontSize ? largestFontSize : static_cast<int>(size);
}

std::string bitmapFontName(const std::string& pattern, int size) {
    return pattern + "*-" + std::to_string(size) + "*";
}

std::string scalableFontQuery(const std::string& pattern) { return pattern + "*0-0*"; }

std::string scaledFontName(const char* name, int size, int xResolution, int yResolution) {
    if (!name || name[0] != '-') return std::string();
    std::string scaled;
    int dashes = 0;
    const char* p = name;
    // The one-character fields are expected to be "0"; an empty field is left as it is.
    auto skipOne = [&p] {
        if (*p && *p != '-') ++p;
    };
    auto skipField = [&p] {
        while (*p && *p != '-')
            ++p;
    };
    while (*p && dashes < 15) {
        char c = *p++;
        scaled += c;
        if (c != '-') continue;
        switch (++dashes) {
        case 7:  // pixel size
        case 12: // average width
            scaled += '*';
            skipOne();
            break;
        case 8: // point size
            scaled += std::to_string(size);
            skipOne();
            break;
        case 9:
            scaled += std::to_string(xResolution);
            skipField();
            break;
        case 10:
            scaled += std::to_string(yResolution);
            skipField();
            break;
        default:
            break;
        }
    }
    return dashes == 14 ? scaled : std::string();
}

void alignTextOrigin(int alignment, int width, int height, int textWidth, int fontHeight,
                     int direction, int& x, int& y) {
    if (alignment < 1 || alignment > 9) return;
    const int row = (alignment - 1) / 3;    // 0 bottom, 1 middle, 2 top
    const int column = (alignment - 1) % 3; // 0 left, 1 centre, 2 right
    if (row == 1) y -= (height - fontHeight) * direction / 2;
    if (row == 2) y -= (height - fontHeight) * direction;
    if (column == 1) x += (width - textWidth) / 2;
    if (column == 2) x += width - textWidth;
}

FontSearch searchFontSize(FontProbe& probe, const std::string& pattern, bool haveScalable,
                          const char* text, int count, int width, int height, int allowedWidth) {
    int size = estimatedFontSize(width, height, count);
    if (size == 0) return FontSearch::tooSmall;
    if (!text) text = "";
    // Never measure past the end of the text, whatever count the caller gives.
    const int length = static_cast<int>(std::strlen(text));
    const int measured = count < 0 ? 0 : count > length ? length : count;
    auto fits = [&] {
        return probe.fontHeight() <= height && probe.textWidth(text, measured) <= allowedWidth;
    };

    if (size < scalableFontSize) {
        for (int n = size / 10 * 10;;) {
            const bool loaded = probe.loadFont(bitmapFontName(pattern, n));
            n -= 10;
            // The size just loaded is not tested: 70 is the smallest that can succeed.
            if (n < smallestFontSize) return FontSearch::tooSmall;
            if (loaded && fits()) return FontSearch::fits;
        }
    }
    if (!haveScalable) return FontSearch::noScalable;
    for (;;) {
        if (!probe.loadScaled(size)) return FontSearch::scaledMissing;
        if (fits()) return FontSearch::fits;
        size = static_cast<int>(size * 0.9);
        // The same limit as the bitmap loop, so that a box no font fits ends the search.
        if (size < smallestFontSize) return FontSearch::tooSmall;
    }
}

} // namespace drel
