#include "CairoPage.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "PageGeometry.h"

namespace drel {

namespace {

cairo_status_t writeTo(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::FILE*>(closure);
    return std::fwrite(data, 1, length, out) == length ? CAIRO_STATUS_SUCCESS
                                                       : CAIRO_STATUS_WRITE_ERROR;
}

// Ascent plus descent of the screen's fonts per unit of font size, as in the prolog.
constexpr double fontHeight = 1.1;

// What the prolog's "atleast" gives a radius: the screen draws one pixel at least.
constexpr double smallestRadius = 0.5;

bool endsWith(const char* path, const char* suffix)
{
    const std::size_t n = std::strlen(path), k = std::strlen(suffix);
    if (n <= k)
        return false;
    for (std::size_t i = 0; i < k; ++i)
        if (std::tolower(static_cast<unsigned char>(path[n - k + i])) != suffix[i])
            return false;
    return true;
}

}  // namespace

std::optional<CairoFormat> cairoFormat(const char* path)
{
    if (!path)
        return std::nullopt;
    if (endsWith(path, ".pdf"))
        return CairoFormat::pdf;
    if (endsWith(path, ".svg"))
        return CairoFormat::svg;
    if (endsWith(path, ".png"))
        return CairoFormat::png;
    return std::nullopt;
}

FontFace fontFace(const std::string& postscriptName)
{
    // The families of the font table and the other base fonts, by the names fontconfig knows
    // them under; with Debian's fonts-urw-base35 they resolve to the URW clones: Times to Nimbus
    // Roman, Helvetica to Nimbus Sans, Courier to Nimbus Mono PS, New Century Schoolbook to C059,
    // Symbol to Standard Symbols PS, Palatino to P052, ITC Avant Garde Gothic to URW Gothic,
    // ITC Bookman to URW Bookman, ITC Zapf Chancery to Z003, ITC Zapf Dingbats to D050000L.
    static const char* const families[][2] = {
        {"Times", "Times"},
        {"Helvetica", "Helvetica"},
        {"Courier", "Courier"},
        {"NewCenturySchlbk", "New Century Schoolbook"},
        {"Symbol", "Symbol"},
        {"Palatino", "Palatino"},
        {"AvantGarde", "ITC Avant Garde Gothic"},
        {"Bookman", "ITC Bookman"},
        {"ZapfChancery", "ITC Zapf Chancery"},
        {"ZapfDingbats", "ITC Zapf Dingbats"},
    };
    FontFace face;
    const std::string name = postscriptName.empty() ? "Courier" : postscriptName;
    const std::size_t dash = name.find('-');
    const std::string family = name.substr(0, dash);
    const std::string style = dash == std::string::npos ? "" : name.substr(dash + 1);
    face.family = "Courier";  // as the PostScript file falls back for a name it cannot take
    for (const auto& f : families)
        if (family == f[0])
            face.family = f[1];
    face.bold = style.find("Bold") != std::string::npos;
    face.italic = style.find("Italic") != std::string::npos;
    face.oblique = style.find("Oblique") != std::string::npos;
    return face;
}

void CairoPage::Release::operator()(cairo_surface_t* s) const
{
    cairo_surface_destroy(s);
}

void CairoPage::Release::operator()(cairo_t* c) const
{
    cairo_destroy(c);
}

CairoPage::CairoPage(std::FILE* out, CairoFormat format, const Rect<int>& paper,
                     const Rect<int>& area)
    : _out(out), _format(format), _paper(paper), _clip(area), _area(area),
      _region(Rect<double>())
{
    const double w = paper.width(), h = paper.height();
    double scale = 1;
    switch (format) {
    case CairoFormat::pdf:
        _surface.reset(cairo_pdf_surface_create_for_stream(writeTo, out, w, h));
        break;
    case CairoFormat::svg:
        _surface.reset(cairo_svg_surface_create_for_stream(writeTo, out, w, h));
        break;
    case CairoFormat::png:
        scale = pngDpi / 72;
        _surface.reset(cairo_image_surface_create(
            CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(w * scale)),
            static_cast<int>(std::lround(h * scale))));
        break;
    }
    // The thinnest line is one pixel of the PNG in every format: PDF and SVG have no device pixel
    // of their own, and a hairline of the viewer's choice would differ between viewers.
    _pixel = 72 / pngDpi;
    _cr.reset(cairo_create(_surface.get()));
    if (format == CairoFormat::png) {  // the paper's white
        cairo_set_source_rgb(_cr.get(), 1, 1, 1);
        cairo_paint(_cr.get());
    }
    // The sheet's points with y upwards onto the surface's, whose y grows downwards.
    cairo_matrix_t m;
    cairo_matrix_init(&m, scale, 0, 0, -scale, -paper.p1().x() * scale, paper.p2().y() * scale);
    cairo_set_matrix(_cr.get(), &m);
    cairo_rectangle(_cr.get(), area.p1().x(), area.p1().y(), area.width(), area.height());
    cairo_clip(_cr.get());
}

CairoPage::~CairoPage() = default;

void CairoPage::setRegion(const Rect<double>& region, bool yDown)
{
    _region.emplace(region);
    _yDown = yDown;
    _transform = pageTransform(*_region, *_area, _yDown);
}

void CairoPage::setContexts(const std::vector<ContextEntry>& entries)
{
    _entries = entries;
    _entries.push_back(ContextEntry());
    _lineWidths.clear();
    for (const ContextEntry& e : _entries)
        _lineWidths.push_back(e.kind == ContextEntry::context ? _transform.length(e.lineWidth) : 0);
    _current = -1;
}

double CairoPage::lineWidth(int index) const
{
    // Width 0 is the thinnest line the device draws: one pixel.
    return _lineWidths[index] > 0 ? _lineWidths[index] : _pixel;
}

double CairoPage::reach(int index) const
{
    return std::max(1, (_lineWidths[index] + 1) / 2);
}

void CairoPage::use(int index)
{
    if (index == _current)
        return;
    _current = index;
    const ContextEntry& e = _entries[index];
    cairo_t* cr = _cr.get();
    const bool standard = index == standardIndex();
    cairo_set_source_rgb(cr, standard ? 0 : e.red / 65535.0, standard ? 0 : e.green / 65535.0,
                         standard ? 0 : e.blue / 65535.0);
    cairo_set_line_width(cr, lineWidth(index));
    const bool context = e.kind == ContextEntry::context;
    // The screen's styles: caps 0 and 1 butt, 2 round, 3 projecting; joins 0 miter, 1 round,
    // 2 bevel; lines 0 solid, others dashed.
    const int cap = context ? e.capStyle : 1;
    cairo_set_line_cap(cr, cap == 2 ? CAIRO_LINE_CAP_ROUND
                           : cap == 3 ? CAIRO_LINE_CAP_SQUARE
                                      : CAIRO_LINE_CAP_BUTT);
    const int join = context ? e.joinStyle : 0;
    cairo_set_line_join(cr, join == 1 ? CAIRO_LINE_JOIN_ROUND
                            : join == 2 ? CAIRO_LINE_JOIN_BEVEL
                                        : CAIRO_LINE_JOIN_MITER);
    const double dash[] = {4, 4};
    cairo_set_dash(cr, dash, context && e.lineStyle != 0 ? 2 : 0, 0);
}

// Side of the cells that find dots near a new one, in points: two dots at most a point across
// touch only when their cells are neighbours.
constexpr double dotCell = 2;

void CairoPage::shape(int index, PathKind kind)
{
    if (!_dotEntries.empty())
        flushDots();
    startPath(index, kind);
}

void CairoPage::dot(int index, double x, double y)
{
    if (_gridWidth == 0) {
        _gridWidth = static_cast<int>(_paper.width() / dotCell) + 3;
        _gridHeight = static_cast<int>(_paper.height() / dotCell) + 3;
        _dotGrid.assign(static_cast<std::size_t>(_gridWidth) * _gridHeight, DotCell{0, 0});
        _dots.resize(_entries.size());
    }
    const int cx = std::clamp(static_cast<int>((x - _paper.p1().x()) / dotCell) + 1, 1, _gridWidth - 2);
    const int cy = std::clamp(static_cast<int>((y - _paper.p1().y()) / dotCell) + 1, 1, _gridHeight - 2);
    bool clash = false;
    for (int dy = -1; dy <= 1 && !clash; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const DotCell& c = _dotGrid[static_cast<std::size_t>(cy + dy) * _gridWidth + cx + dx];
            if (c.stamp == _dotStamp && c.index != index) {
                clash = true;
                break;
            }
        }
    if (clash)
        flushDots();
    DotCell& cell = _dotGrid[static_cast<std::size_t>(cy) * _gridWidth + cx];
    cell.index = cell.stamp == _dotStamp && cell.index != index ? -1 : index;
    cell.stamp = _dotStamp;
    if (static_cast<std::size_t>(index) >= _dots.size())
        _dots.resize(static_cast<std::size_t>(index) + 1);
    std::vector<double>& list = _dots[static_cast<std::size_t>(index)];
    if (list.empty())
        _dotEntries.push_back(index);
    list.push_back(x);
    list.push_back(y);
}

void CairoPage::flushDots()
{
    for (int index : _dotEntries) {
        std::vector<double>& list = _dots[static_cast<std::size_t>(index)];
        startPath(index, dotPath);
        for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
            cairo_move_to(_cr.get(), list[i], list[i + 1]);
            cairo_line_to(_cr.get(), list[i], list[i + 1]);
        }
        list.clear();
    }
    _dotEntries.clear();
    flushPath();
    ++_dotStamp;
}

void CairoPage::startPath(int index, PathKind kind)
{
    if (_pathKind != kind || _current != index) {
        const bool dots = _pathKind == dotPath;
        flushPath();
        if (dots || kind == dotPath)
            _current = -1;  // the line attributes are the dots' own
        use(index);
        if (kind == dotPath) {
            cairo_set_line_width(_cr.get(), 2 * smallestRadius);
            cairo_set_line_cap(_cr.get(), CAIRO_LINE_CAP_ROUND);
            cairo_set_dash(_cr.get(), nullptr, 0, 0);
        }
        _pathKind = kind;
    }
}

void CairoPage::flushPath()
{
    switch (_pathKind) {
    case noPath:
        return;
    case fillCirclePath:
    case fillRectPath:
    case fillPolygonPath:
        cairo_fill(_cr.get());
        break;
    case linePath:
    case strokeCirclePath:
    case strokeRectPath:
    case dotPath:
        cairo_stroke(_cr.get());
        break;
    }
    _pathKind = noPath;
}

void CairoPage::writeBackground(int index, bool frame)
{
    if (!knownIndex(index))
        return;
    flushDots();
    use(index);
    cairo_rectangle(_cr.get(), _area->p1().x() - 1, _area->p1().y() - 1, _area->width() + 1,
                    _area->height() + 1);
    cairo_fill(_cr.get());
    if (!frame) {
        _area.emplace(shrinkPageArea(*_area));
        _transform = pageTransform(*_region, *_area, _yDown);
    }
}

void CairoPage::writeFrame()
{
    if (!_cr)
        return;
    shape(standardIndex(), strokeRectPath);
    strokeRectangle(_area->p1().x(), _area->p1().y(), _area->width(), _area->height());
    _area.emplace(shrinkPageArea(*_area));
    _transform = pageTransform(*_region, *_area, _yDown);
}

void CairoPage::strokeRectangle(double x, double y, double w, double h)
{
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    // A hairline on the edge of the clipping (the frame) would lose half its width there.
    const double inset = _lineWidths[_current] == 0 && w > _pixel && h > _pixel ? _pixel / 2 : 0;
    cairo_rectangle(_cr.get(), x + inset, y + inset, w - 2 * inset, h - 2 * inset);
}

void CairoPage::line(int index, double x1, double y1, double x2, double y2)
{
    if (!knownIndex(index))
        return;
    const WorldTransform& t = _transform;
    double ax = t.sx * x1 + t.ox, ay = t.sy * y1 + t.oy;
    double bx = t.sx * x2 + t.ox, by = t.sy * y2 + t.oy;
    if (!cutSegment(ax, ay, bx, by, _clip, reach(index) + 2.0))
        return;
    shape(index, linePath);
    cairo_move_to(_cr.get(), ax, ay);
    cairo_line_to(_cr.get(), bx, by);
}

void CairoPage::circle(bool fill, int index, double x, double y, double r)
{
    if (!knownIndex(index))
        return;
    const WorldTransform& t = _transform;
    const double X = t.sx * x + t.ox, Y = t.sy * y + t.oy;
    const double R = std::max(std::abs(t.sx * r), smallestRadius);
    const double d = R + (fill ? 1 : reach(index));
    if (!meetsBox(_clip, X - d, Y - d, X + d, Y + d, 0))
        return;
    // A disc that covers the clipping fills it; an outline round it misses it.
    if (insideCircle(_clip, X, Y, R - 2.0 - reach(index))) {
        if (fill) {
            shape(index, fillRectPath);
            cairo_rectangle(_cr.get(), _clip.p1().x() - 1, _clip.p1().y() - 1, _clip.width() + 2,
                            _clip.height() + 2);
        }
        return;
    }
    if (fill && R <= smallestRadius) {
        dot(index, X, Y);
        return;
    }
    shape(index, fill ? fillCirclePath : strokeCirclePath);
    cairo_new_sub_path(_cr.get());
    cairo_arc(_cr.get(), X, Y, R, 0, 2 * M_PI);
    cairo_close_path(_cr.get());
}

void CairoPage::rectangle(bool fill, int index, const Rect<double>& r)
{
    if (!knownIndex(index))
        return;
    const WorldTransform& t = _transform;
    double x1 = t.sx * r.p1().x() + t.ox, y1 = t.sy * r.p1().y() + t.oy;
    double x2 = t.sx * r.p2().x() + t.ox, y2 = t.sy * r.p2().y() + t.oy;
    const double d = fill ? 0 : reach(index);
    if (!meetsBox(_clip, x1, y1, x2, y2, d))
        return;
    // Sides far off the page come no nearer than the stroke's reach, so nothing visible moves.
    const double m = reach(index) + 2.0;
    auto clampX = [&](double v) { return std::clamp(v, _clip.p1().x() - m, _clip.p2().x() + m); };
    auto clampY = [&](double v) { return std::clamp(v, _clip.p1().y() - m, _clip.p2().y() + m); };
    x1 = clampX(x1);
    x2 = clampX(x2);
    y1 = clampY(y1);
    y2 = clampY(y2);
    if (fill) {
        shape(index, fillRectPath);
        // One winding for every rectangle of the path.
        cairo_rectangle(_cr.get(), std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1),
                        std::abs(y2 - y1));
    } else {
        shape(index, strokeRectPath);
        strokeRectangle(x1, y1, x2 - x1, y2 - y1);
    }
}

void CairoPage::polygon(int index, const double* xy, int corners)
{
    if (!knownIndex(index) || corners < 3)
        return;
    const WorldTransform& t = _transform;
    double x1 = HUGE_VAL, y1 = HUGE_VAL, x2 = -HUGE_VAL, y2 = -HUGE_VAL;
    for (int i = 0; i < corners; ++i) {
        const double x = t.sx * xy[2 * i] + t.ox, y = t.sy * xy[2 * i + 1] + t.oy;
        x1 = std::min(x1, x), x2 = std::max(x2, x);
        y1 = std::min(y1, y), y2 = std::max(y2, y);
    }
    if (!meetsBox(_clip, x1, y1, x2, y2, 0))
        return;
    // A path of its own: polygons of either winding must not cancel each other out.
    shape(index, fillPolygonPath);
    for (int i = 0; i < corners; ++i) {
        const double x = t.sx * xy[2 * i] + t.ox, y = t.sy * xy[2 * i + 1] + t.oy;
        if (i == 0)
            cairo_move_to(_cr.get(), x, y);
        else
            cairo_line_to(_cr.get(), x, y);
    }
    cairo_close_path(_cr.get());
    flushPath();
}

PostscriptPage::TextBox CairoPage::textBox(const Rect<double>& box) const
{
    return PostscriptPage::textBox(_transform, _yDown, box, _clip);
}

void CairoPage::string(int index, const char* text, const PostscriptPage::TextBox& box, int y,
                       int alignment, int size)
{
    if (!knownIndex(index) || !box.shown || !text || size <= 0)
        return;
    flushDots();
    use(index);
    cairo_t* cr = _cr.get();
    const FontFace face = fontFace(_entries[index].kind == ContextEntry::context
                                       ? _entries[index].font
                                       : std::string());
    cairo_select_font_face(cr, face.family.c_str(),
                           face.italic    ? CAIRO_FONT_SLANT_ITALIC
                           : face.oblique ? CAIRO_FONT_SLANT_OBLIQUE
                                          : CAIRO_FONT_SLANT_NORMAL,
                           face.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size / fontHeight);
    // Placed as the prolog's drawstring places it: alignment 1..9 like a numeric keypad.
    double bx = box.x, by = y;
    if (alignment >= 1 && alignment <= 9) {
        const int row = (alignment - 1) / 3, col = (alignment - 1) % 3;
        if (row == 1)
            by += (box.height - size) / 2.0;
        else if (row == 2)
            by += box.height - size;
        if (col != 0) {
            cairo_text_extents_t extents;
            cairo_text_extents(cr, text, &extents);
            const double room = box.width - extents.x_advance;
            bx += col == 1 ? room / 2 : room;
        }
    }
    cairo_save(cr);
    cairo_translate(cr, bx, by);
    cairo_scale(cr, 1, -1);  // glyphs stand upright on a sheet whose y grows upwards
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, text);
    cairo_restore(cr);
}

bool CairoPage::finish()
{
    if (_cr)
        flushDots();
    bool ok = cairo_status(_cr.get()) == CAIRO_STATUS_SUCCESS;
    _cr.reset();
    if (_format == CairoFormat::png) {
        cairo_surface_flush(_surface.get());
        ok = cairo_surface_write_to_png_stream(_surface.get(), writeTo, _out) ==
                 CAIRO_STATUS_SUCCESS &&
             ok;
    } else {
        cairo_surface_finish(_surface.get());
        ok = cairo_surface_status(_surface.get()) == CAIRO_STATUS_SUCCESS && ok;
    }
    _surface.reset();
    return ok;
}

}  // namespace drel
