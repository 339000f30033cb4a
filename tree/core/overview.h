#ifndef DREL_OVERVIEW_H
#define DREL_OVERVIEW_H

// The "Overview" window without a display: the whole picture shrunk into a small image whose
// pixels get darker with the number of nodes under them, in the colour most of those nodes
// have; the rectangle of the visible part; and the pans that the window asks of the main view.

#include <array>
#include <cstdint>
#include <vector>

#include "frontend/core/Rect.h"

namespace drel {

// The world stretched over a width x height image, y downward as in the main picture. Trees
// are often hundreds of times wider than deep: kept in its aspect, such a tree would be a line
// of the image, so each axis is scaled on its own.
struct overview_map {
    int width = 0;
    int height = 0;
    double sx = 0, sy = 0;  // pixels per world unit; 0 for an empty world or image
    double ox = 0, oy = 0;

    static overview_map make(const Rect<double>& world, int width, int height);
    // The same world at one pixel for every k x k block of this map's pixels (the last row and
    // column of blocks may be cut off): pixel p here lies in pixel p / k there.
    overview_map shrunk(int k) const;
    bool valid() const { return sx > 0 && sy > 0; }
    double px(double x) const { return x * sx + ox; }
    double py(double y) const { return y * sy + oy; }
    double world_x(double px) const { return (px - ox) / sx; }
    double world_y(double py) const { return (py - oy) / sy; }

    // The pixels a world rectangle covers, clipped to the image; x1 < x0 when none.
    struct box {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool empty() const { return x1 < x0 || y1 < y0; }
    };
    box pixels_of(const Rect<double>& r) const;
};

// 0xRRGGBB.
using rgb = std::uint32_t;

// Counts the nodes per pixel and per colour. Sized by the image, not by the tree: a million
// nodes cost one pass and no memory.
class density_grid {
public:
    // The grid is at most max_side pixels each way (a bigger window gets a shrunk map); a
    // bigger map is not accepted.
    static constexpr int max_side = 512;

    // Empties the grid for a new image; false (and an empty grid) for an invalid or oversized map.
    bool reset(const overview_map& map);
    // Colours 1..20 that a pixel shows whenever it holds one of their nodes, the first listed
    // first, however many nodes of other colours it holds (others are ignored): a few open
    // nodes among a million closed ones are what a look at the whole tree looks for.
    void set_priority(const std::vector<int>& colours);
    // A node at world (x, y) in colour 1..20 (any other: entry 0). A node outside the world
    // counts at the nearest edge pixel.
    void add(double x, double y, int colour) {
        if (cells_.empty()) return;
        // Clamped before the conversion: far-away or broken places stay defined.
        double fx = x * map_.sx + map_.ox, fy = y * map_.sy + map_.oy;
        fx = fx >= 0 ? fx : 0;  // NaN too
        fy = fy >= 0 ? fy : 0;
        const int px = fx < map_.width ? static_cast<int>(fx) : map_.width - 1;
        const int py = fy < map_.height ? static_cast<int>(fy) : map_.height - 1;
        const std::size_t cell = static_cast<std::size_t>(py) * static_cast<std::size_t>(map_.width) +
                                 static_cast<std::size_t>(px);
        ++cells_[cell][colour >= 1 && colour <= 20 ? colour : 0];
    }

    const overview_map& map() const { return map_; }
    int count(int px, int py) const;
    // The first priority colour the pixel holds, else the colour most of its nodes have (the
    // lowest on a tie); -1 for an empty pixel.
    int dominant(int px, int py) const;
    int densest() const;  // the largest count of a pixel

    // The image, row by row: the background where no node is, else dominant()'s colour, from
    // a light tint for one node to the full colour and then darker up to the densest pixel.
    // palette: the colours 0..20.
    void render(const std::array<rgb, 21>& palette, rgb background, std::vector<rgb>& out) const;

private:
    using cell = std::array<std::uint32_t, 21>;
    // What dominant() tells of a cell; -1 when it is empty.
    int shown(const cell& c) const;

    overview_map map_;
    std::vector<cell> cells_;
    std::vector<int> priority_;
};

// The priority colours of the resource value "OverviewColors" (colour numbers, first first); without
// the key (null) the open colours and then the solution colours (masks of 1..20).
std::vector<int> overview_priority(const char* value, std::uint32_t open, std::uint32_t solutions);

// The colour of a pixel of `count` nodes when the densest pixel has `densest`.
rgb density_shade(rgb colour, rgb background, int count, int densest);

// How far to move the visible part so that its centre lands on (cx, cy), kept inside the fitted
// world as a drag with the middle button keeps it.
struct pan {
    double dx = 0, dy = 0;
};
pan pan_to_centre(const Rect<double>& visible, const Rect<double>& fitted, double cx, double cy);
pan clamped_pan(const Rect<double>& visible, const Rect<double>& fitted, double dx, double dy);

}  // namespace drel

#endif
