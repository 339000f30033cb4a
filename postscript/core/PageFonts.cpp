#include "PageFonts.h"

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "CairoPage.h"
#include "frontend/core/FontFitting.h"

namespace drel {

namespace {

// Ascent plus descent per unit of font size, as the prolog and CairoPage take it.
constexpr double fontHeightFactor = 1.1;

// Sizes in tenths of a point, the units of the window's size search; a font of s tenths is
// (s / 10) points high on the page, as a screen font of s tenths is about as many pixels high.
class CairoProbe : public FontProbe {
public:
    explicit CairoProbe(cairo_t* cr) : _cr(cr) {}

    // "<pattern>*-<size>*": the size the window's search asks for.
    bool loadFont(const std::string& name) override
    {
        const std::size_t dash = name.rfind("*-");
        if (dash == std::string::npos)
            return false;
        return use(std::atoi(name.c_str() + dash + 2));
    }
    bool loadScaled(int size) override { return use(size); }
    int fontHeight() const override { return _height; }
    int textWidth(const char* text, int count) const override
    {
        const std::string head(text, static_cast<std::size_t>(count));
        cairo_text_extents_t extents;
        cairo_text_extents(_cr, head.c_str(), &extents);
        return static_cast<int>(std::ceil(extents.x_advance));
    }
    int descent() const
    {
        cairo_font_extents_t extents;
        cairo_font_extents(_cr, &extents);
        return static_cast<int>(std::lround(extents.descent));
    }

private:
    bool use(int tenths)
    {
        if (tenths <= 0)
            return false;
        _height = static_cast<int>(std::lround(tenths / 10.0 * fontHeightFactor));
        if (_height <= 0)
            return false;
        // Measured at the size the page draws the text in.
        cairo_set_font_size(_cr, _height / fontHeightFactor);
        return true;
    }

    cairo_t* _cr;
    int _height = 0;
};

}  // namespace

void PageFonts::Release::operator()(cairo_t* c) const
{
    cairo_surface_t* surface = cairo_get_target(c);
    cairo_surface_reference(surface);
    cairo_destroy(c);
    cairo_surface_destroy(surface);
}

PageFonts::PageFonts()
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    _cr.reset(cairo_create(surface));
    cairo_surface_destroy(surface);  // the context holds it
}

PageFonts::~PageFonts() = default;

PageText PageFonts::fit(const std::string& postscriptFont, const char* text, int count, int width,
                        int height, double tolerance)
{
    const auto key = std::make_tuple(postscriptFont, count, width, height, tolerance);
    const auto known = _fits.find(key);
    if (known != _fits.end())
        return known->second;
    PageText result;
    if (text && width >= 4) {
        cairo_t* cr = _cr.get();
        const FontFace face = fontFace(postscriptFont);
        cairo_select_font_face(cr, face.family.c_str(),
                               face.italic    ? CAIRO_FONT_SLANT_ITALIC
                               : face.oblique ? CAIRO_FONT_SLANT_OBLIQUE
                                              : CAIRO_FONT_SLANT_NORMAL,
                               face.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        CairoProbe probe(cr);
        if (searchFontSize(probe, postscriptFont, true, text, count, width, height,
                           allowedTextWidth(width, tolerance)) == FontSearch::fits) {
            result.fits = true;
            result.height = probe.fontHeight();
            result.descent = probe.descent();
        }
    }
    // Bounded: a page has few box sizes, but a hostile picture could have many.
    if (_fits.size() > 4096)
        _fits.clear();
    _fits.emplace(key, result);
    return result;
}

}  // namespace drel
