/*
 * Shrinks the picture of a tree into a small image whose pixels stand for node counts. A
 * density_grid is reset with an overview_map, which holds the scaling between world and pixels,
 * then filled through add() and read by render(). For each occupied cell render() takes the colour
 * from shown() and the brightness from density_shade(), measured against the densest cell. The pan
 * functions at the end work on rectangles alone and share no state with the grid.
 */
#include "overview.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace drel {

overview_map overview_map::make(const Rect<double>& world, int width, int height) {
    overview_map m;
    // Written as !(x > 0) so that a NaN extent is refused along with zero and negative ones; the
    // map returned is then invalid.
    if (width < 1 || height < 1 || !(world.width() > 0) || !(world.height() > 0)) return m;
    m.width = width;
    m.height = height;
    m.sx = width / world.width();
    m.sy = height / world.height();
    // The offsets put the world's p1 corner on pixel 0. For x from 100 to 300 and a width of 50,
    // sx is 0.25 and ox is -25, so 300 lands on 50, just past the last pixel.
    m.ox = -world.p1().x() * m.sx;
    m.oy = -world.p1().y() * m.sy;
    return m;
}

overview_map overview_map::shrunk(int k) const {
    if (k <= 1 || !valid()) return *this;
    overview_map m;
    // Rounded up so that a partial last block keeps its pixel: a width of 1000 with k = 3 gives
    // 334. The scales are divided by k itself and not refitted to 334, which keeps p / k exact.
    m.width = (width + k - 1) / k;
    m.height = (height + k - 1) / k;
    m.sx = sx / k;
    m.sy = sy / k;
    m.ox = ox / k;
    m.oy = oy / k;
    return m;
}

overview_map::box overview_map::pixels_of(const Rect<double>& r) const {
    box b;
    if (!valid()) return b;
    // The far edge is exclusive: a span from 2.0 to 5.0 covers pixels 2 to 4, and one from 2.3 to
    // 2.6 just pixel 2.
    const double x0 = std::floor(px(r.p1().x())), y0 = std::floor(py(r.p1().y()));
    // A part narrower than a pixel still gets one.
    const double x1 = std::max(x0, std::ceil(px(r.p2().x())) - 1);
    const double y1 = std::max(y0, std::ceil(py(r.p2().y())) - 1);
    // Decided while the values are still doubles, since a far-away place may not fit an int; the
    // clipping below brings the rest into the image before the conversion.
    if (x1 < 0 || y1 < 0 || x0 > width - 1 || y0 > height - 1) return b;
    b.x0 = static_cast<int>(std::max(0.0, x0));
    b.y0 = static_cast<int>(std::max(0.0, y0));
    b.x1 = static_cast<int>(std::min<double>(width - 1, x1));
    b.y1 = static_cast<int>(std::min<double>(height - 1, y1));
    return b;
}

bool density_grid::reset(const overview_map& map) {
    // Emptied before the check, so a refused map leaves a grid that add() ignores. The priority
    // colours survive a reset.
    cells_.clear();
    map_ = overview_map();
    if (!map.valid() || map.width > max_side || map.height > max_side) return false;
    map_ = map;
    cells_.assign(static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height),
                  std::array<std::uint32_t, 21>{});
    return true;
}

int density_grid::count(int px, int py) const {
    if (cells_.empty() || px < 0 || py < 0 || px >= map_.width || py >= map_.height) return 0;
    std::uint32_t sum = 0;
    for (std::uint32_t c : cells_[static_cast<std::size_t>(py) * map_.width + px]) sum += c;
    return static_cast<int>(sum);
}

void density_grid::set_priority(const std::vector<int>& colours) {
    priority_.clear();
    // The first place of a repeated colour counts: 3, 25, 7, 3 becomes 3, 7.
    for (int c : colours)
        if (c >= 1 && c <= 20 && std::find(priority_.begin(), priority_.end(), c) == priority_.end())
            priority_.push_back(c);
}

int density_grid::shown(const cell& c) const {
    for (int p : priority_)
        if (c[static_cast<std::size_t>(p)] > 0) return p;
    int best = -1;
    std::uint32_t most = 0;
    // Only a strictly greater count replaces the best, so the lower colour keeps a tie and an
    // empty cell leaves -1. Entry 0 takes part here, though it can never be a priority colour.
    for (int k = 0; k <= 20; ++k)
        if (c[static_cast<std::size_t>(k)] > most) {
            most = c[static_cast<std::size_t>(k)];
            best = k;
        }
    return best;
}

int density_grid::dominant(int px, int py) const {
    if (cells_.empty() || px < 0 || py < 0 || px >= map_.width || py >= map_.height) return -1;
    return shown(cells_[static_cast<std::size_t>(py) * map_.width + px]);
}

int density_grid::densest() const {
    std::uint32_t most = 0;
    for (const auto& cell : cells_) {
        std::uint32_t sum = 0;
        for (std::uint32_t c : cell) sum += c;
        most = std::max(most, sum);
    }
    return static_cast<int>(most);
}

namespace {

// t runs from 0 (a) to 1 (b); beyond that range a channel could spill into its neighbour. From
// 0xff to 0x00 at 0.6 a channel becomes 102.
rgb mix(rgb a, rgb b, double t) {
    auto channel = [&](int shift) {
        const double ca = (a >> shift) & 0xff, cb = (b >> shift) & 0xff;
        return static_cast<rgb>(std::lround(ca + (cb - ca) * t)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

}  // namespace

std::vector<int> overview_priority(const char* value, std::uint32_t open, std::uint32_t solutions) {
    std::vector<int> colours;
    if (!value) {
        // Bit c stands for colour c, and bit 0 is passed over. A colour in both masks is listed
        // twice; set_priority() drops the repeat.
        for (std::uint32_t mask : {open, solutions})
            for (int c = 1; c <= 20; ++c)
                if (mask >> c & 1u) colours.push_back(c);
        return colours;
    }
    // Whatever strtol cannot start a number with is skipped one character at a time, so "3, x7"
    // gives 3 and 7. A value without usable numbers gives an empty list, not the defaults for
    // null.
    for (const char* p = value; *p;) {
        char* end = nullptr;
        const long c = std::strtol(p, &end, 10);
        if (end == p) {
            ++p;
            continue;
        }
        if (c >= 1 && c <= 20) colours.push_back(static_cast<int>(c));
        p = end;
    }
    return colours;
}

rgb density_shade(rgb colour, rgb background, int count, int densest) {
    if (count <= 0) return background;
    // On a logarithmic scale, as node counts under a pixel range over orders of magnitude. A
    // picture of single nodes shows them in their full colour.
    if (densest <= 1) return colour;
    // With a densest pixel of 10000, one node gives t = 0, 100 nodes give 0.5 and 10000 give 1.
    const double t = std::log(static_cast<double>(count)) / std::log(static_cast<double>(densest));
    // One node: a tint 60 % of the way to the colour; half the scale: the colour itself; the
    // densest pixel: the colour at 40 % brightness.
    if (t <= 0.5) return mix(background, colour, 0.6 + 0.4 * (t / 0.5));
    return mix(colour, 0x000000, 0.6 * (t - 0.5) / 0.5);
}

void density_grid::render(const std::array<rgb, 21>& palette, rgb background,
                          std::vector<rgb>& out) const {
    out.assign(cells_.size(), background);
    // Found once before the loop, since densest() walks the whole grid.
    const int most = densest();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const int best = shown(cells_[i]);
        if (best < 0) continue;
        std::uint32_t sum = 0;
        for (std::uint32_t v : cells_[i]) sum += v;
        out[i] = density_shade(palette[static_cast<std::size_t>(best)], background,
                               static_cast<int>(sum), most);
    }
}

// With a fitted world from 0 to 100 and a visible part from 20 to 40, a dx of 70 would end at 110
// and is cut to 60.
pan clamped_pan(const Rect<double>& v, const Rect<double>& f, double dx, double dy) {
    // Never past the fitted world's edges; a visible part wider than the world stays put.
    if (v.p1().x() + dx < f.p1().x()) dx = f.p1().x() - v.p1().x();
    if (v.p2().x() + dx > f.p2().x()) dx = f.p2().x() - v.p2().x();
    if (v.p1().y() + dy < f.p1().y()) dy = f.p1().y() - v.p1().y();
    if (v.p2().y() + dy > f.p2().y()) dy = f.p2().y() - v.p2().y();
    // These come last because for a part wider than the world the two edge corrections pull
    // against each other, and their result has to be overruled.
    if (v.width() >= f.width()) dx = 0;
    if (v.height() >= f.height()) dy = 0;
    return {dx, dy};
}

pan pan_to_centre(const Rect<double>& v, const Rect<double>& f, double cx, double cy) {
    return clamped_pan(v, f, cx - (v.p1().x() + v.p2().x()) / 2, cy - (v.p1().y() + v.p2().y()) / 2);
}

}  // namespace drel
