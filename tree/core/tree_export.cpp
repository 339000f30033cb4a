/*
 * Turns a tree file into a page file in one pass. export_tree checks and reads the file, folds and
 * lays out the tree, then draws it through a PageCanvas onto a PageExport. A Looks object, built
 * once per export from the resource file, supplies contexts, colours and separations. Its IDs
 * count from 1 and 0 stands for a colour that was not found, which the drawing steps test before
 * they use one. Separations and folds have to be in place before position_tree, since the layout
 * depends on both.
 */
#include "tree_export.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "frontend/core/ColorNames.h"
#include "frontend/core/FontList.h"
#include "frontend/core/LargeMemory.h"
#include "graph/core/NodeDrawing.h"
#include "postscript/core/PageCanvas.h"
#include "postscript/core/PageGeometry.h"
#include "postscript/core/PageWriter.h"
#include "postscript/core/PaperFormats.h"
#include "frontend/core/ResourceFile.h"
#include "file_check.h"
#include "fold_glyph.h"
#include "fold_set.h"
#include "tree_picture.h"
#include "tree_reader.h"

namespace drel {

namespace {

// As many node categories and edge categories as the tree client has.
constexpr int nodeCategories = 20;
constexpr int edgeCategories = 1;

// The looks of the picture as the window registers them: contexts (shape and number of every
// node category, then the edge categories) and colours (the configured background).
class Looks {
public:
    Looks()
    {
        // The colour table comes first because every addContext and addColor below looks its name
        // up there.
        _colors.readResource();
        ResourceFile file("StandardResource.rsc");
        for (int i = 1; i <= nodeCategories; ++i) {
            const std::string key = "Nodes " + std::to_string(i);
            const NodeEntry e = nodeEntry(file.lookup(key.c_str()), key, nullptr, nullptr,
                                          nullptr, nullptr);
            NodeLook look;
            // Each category adds two entries. With all colours known, category 1 gets IDs 1 and 2
            // and category 20 gets 39 and 40; the edge category follows with 41 and the glyphs
            // with 42 and 43. An unknown colour adds no entry and moves the later IDs down.
            look.contextId = addContext(e.color, "Node-Color " + e.name, nullptr);
            look.fontContextId = addContext(e.fontColor, "Font-Color " + e.name, &e.font);
            look.showNumbers = e.showNumbers;
            look.filled = e.filled;
            look.circles = e.circles;
            // Stored even when contextId is 0, so that category i stays at index i - 1.
            nodes.push_back(look);
        }
        for (int j = 1; j <= edgeCategories; ++j) {
            const std::string key = "Edges " + std::to_string(j);
            const EdgeEntry e = edgeEntry(file.lookup(key.c_str()), key, nullptr, nullptr);
            edges.push_back(addContext(e.color, "Edge-Color " + e.name, nullptr));
        }
        // The glyphs' own contexts, as the window adds them.
        glyph.fill = addContext("gray85", "Folded Subtree", nullptr);
        const std::string glyphFont = "TimesMedium";
        glyph.text = addContext("black", "Folded Subtree Count", &glyphFont);
        glyph.outline = edges.empty() ? 0 : edges[0];
        // Unlike nodes, glyph.colours is indexed by the category itself, starting at 1.
        for (int i = 1; i <= nodeCategories; ++i)
            glyph.colours[static_cast<std::size_t>(i)] =
                nodes[static_cast<std::size_t>(i - 1)].contextId;
        openColours = colour_mask(file.lookup("OpenColors"));
        solutionColours = colour_mask(file.lookup("SolutionColors"));
        // Has to be counted after the last addContext and before addColor, which subtracts it:
        // with 43 contexts the background is entry 44 and gets colour ID 44 - 43 = 1.
        contexts = static_cast<int>(entries.size());
        if (const char* background = file.lookup("DrawAreaBackgroundColor")) {
            backgroundName = background;
            backgroundId = addColor(backgroundName, "Background");
        }
        values = read_picture_values(file);
    }

    std::vector<NodeLook> nodes;  // by category 1..nodeCategories at 0..
    std::vector<int> edges;       // context IDs
    glyph_looks glyph;
    std::uint32_t openColours = 0;
    std::uint32_t solutionColours = 0;
    std::vector<ContextEntry> entries;
    int contexts = 0;
    int backgroundId = 0;
    std::string backgroundName;
    picture_values values;

private:
    // False, with a message as the window writes it, for a name that is not in "rgb.txt".
    bool colour(const std::string& name, ContextEntry& e)
    {
        // find counts rows from 1 and gives 0 for no match, while the value getters count from 0,
        // hence row - 1.
        const int row = _colors.find(name.c_str());
        if (row == 0) {
            std::fprintf(stderr, "%s not in your rgb.txt-File\n", name.c_str());
            return false;
        }
        // Widens 8-bit values to the full 16-bit range: 255 becomes 65535 and 128 becomes 32896.
        e.red = _colors.redValue(row - 1) * 257;
        e.green = _colors.greenValue(row - 1) * 257;
        e.blue = _colors.blueValue(row - 1) * 257;
        e.colorName = name;
        return true;
    }
    // The ID (1..) of the context, 0 when its colour is unknown: it then draws nothing.
    int addContext(const std::string& colorName, const std::string& name, const std::string* font)
    {
        ContextEntry e;
        e.kind = ContextEntry::context;
        if (!colour(colorName, e))
            return 0;
        e.name = name;
        // A font that is not found costs only a message; the context is still added, with its font
        // left at the default.
        FontEntry found;
        if (font && findFontEntry(font->c_str(), found))
            e.font = found.postscriptName;
        else if (font)
            std::fprintf(stderr, "Cannot find Font associated with '%s'\n", font->c_str());
        entries.push_back(std::move(e));
        return static_cast<int>(entries.size());
    }
    int addColor(const std::string& colorName, const std::string& idName)
    {
        ContextEntry e;
        e.kind = ContextEntry::color;
        if (!colour(colorName, e))
            return 0;
        e.name = idName;
        entries.push_back(std::move(e));
        return static_cast<int>(entries.size()) - contexts;
    }

    ColorNames _colors;
};

}  // namespace

std::string export_tree(const export_request& request)
{
    const char* path = request.file.c_str();
    file_kind kind = file_kind::other;
    std::string why;
    // The reason is appended to the file name as it is, so it has to bring its own separator.
    if (!checked_file_kind(path, kind, why))
        return request.file + why;
    if (kind == file_kind::other)
        return request.file + ": not a tree file";
    tree t;
    if (kind == file_kind::time_stamped)
        read_final_timed_tree(path, t);
    else
        read_complete_tree(path, t);
    // Reading is judged by its result: a tree without nodes is reported as corrupt.
    if (t.is_empty())
        return request.file + ": corrupt tree file";

    Looks looks;
    const picture_values& v = looks.values;
    t.set_separations(v.sibling, v.level, v.subtree);
    if (request.collapse_finished || request.collapse_depth >= 0) {
        // Without open colours there is nothing to tell a finished subtree by, so the export stops
        // before the output file is begun.
        if (request.collapse_finished && looks.openColours == 0)
            return "-collapse finished: the resources name no open colours (OpenColors)";
        t.folds.set_solution_colours(mask_colours(looks.solutionColours), t);
        if (request.collapse_finished)
            t.folds.collapse_finished(t, looks.openColours);
        if (request.collapse_depth >= 0)
            t.folds.collapse_below_depth(t, request.collapse_depth);
    }
    double maxX = 0, maxY = 0;
    t.position_tree(maxX, maxY);
    const int n = t.get_count();
    // One radius, derived from the separations, serves all categories. It also enters the world
    // rectangle and the fold glyphs, so it has to be known before either.
    const double radius = node_radius_for(v.radius_value, v.sibling, v.level, v.subtree);
    for (NodeLook& look : looks.nodes)
        look.radius = radius;
    const Rect<double> world = picture_world(n, maxX, maxY, radius);

    // A paper number out of range falls back to 2 (A4) instead of failing. Landscape formats stand
    // `turned` places further on in the table, so A4 landscape is at 2 + turned.
    const int paper = request.paper >= 0 && request.paper < PaperFormats::turned ? request.paper : 2;
    PageSetup setup;
    setup.paper = (*paperFormats)[request.landscape ? paper + PaperFormats::turned : paper];
    setup.area = pageArea(setup.paper, leftMargin, rightMargin, topMargin, bottomMargin);
    setup.landscape = request.landscape;
    setup.frame = request.frame;
    setup.backgroundName = looks.backgroundName;

    // The entries go over as one list, contexts first and colours behind them, with the length of
    // each part: 44 entries with 43 contexts leave 1 colour.
    PageExport page;
    // The fitted view shows the whole world; the window's y grows downwards.
    if (page.begin(request.output.c_str(), setup, world, true, looks.entries, looks.contexts,
                   static_cast<int>(looks.entries.size()) - looks.contexts)
        != PageExport::Outcome::ok)
        return request.output + ": cannot write";
    // The background ID is 0 when the resources name no background or its colour is unknown. It is
    // written before the frame and the picture, which would otherwise be covered.
    page.writeBackground(looks.backgroundId);
    page.writeFrame();

    // Nodes whose colour is no category are not in the picture, nor edges that end at them.
    auto look = [&](int k) -> const NodeLook* {
        // Gives nullptr also for a valid category whose colour name was not found. The range test
        // comes first because it guards the index c - 1.
        const int c = t.get_node_colour(k);
        return c >= 1 && c <= nodeCategories && looks.nodes[static_cast<std::size_t>(c - 1)].contextId
                   ? &looks.nodes[static_cast<std::size_t>(c - 1)]
                   : nullptr;
    };
    PageCanvas canvas(page);
    // Glyphs under the edges and the nodes, as the window's repaints lay them.
    for (int f : t.folds.visible_folds())
        draw_glyph(canvas, looks.glyph, glyph_geometry(t, f, radius));
    // Then edges, by parent and in the file's order for each parent, as the window keeps them.
    const LargeVector<int> order = edges_by_parent(t, n);
    for (int i : order) {
        const int a = t.edges[i].first, b = t.edges[i].second;
        // Edges from a node to itself are skipped, and so is every edge when the edge colour is
        // unknown. Asking hidden for the child end drops the edges into a fold.
        if (a != b && look(a) && look(b) && looks.edges[0] && !t.folds.hidden(b))
            canvas.drawLine(looks.edges[0], t.get_Xcoord(a), t.get_Ycoord(a), t.get_Xcoord(b),
                            t.get_Ycoord(b));
    }
    // Digits of the highest node number, 3 for 250 nodes, passed alike to every drawNode call.
    const int digits = decimalDigits(n);
    // Nodes are drawn last so that they lie over the ends of their edges.
    for (int k = 1; k <= n; ++k)
        if (const NodeLook* l = look(k); l && !t.folds.hidden(k))
            drawNode(canvas, *l, nullptr, k, t.get_Xcoord(k), t.get_Ycoord(k), digits);

    // Success is reported only once finish has gone through; a failure here gives the same message
    // as one in begin.
    if (page.finish() != PageExport::Outcome::ok)
        return request.output + ": cannot write";
    return std::string();
}

}  // namespace drel
