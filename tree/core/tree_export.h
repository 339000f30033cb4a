#ifndef DREL_TREE_EXPORT_H
#define DREL_TREE_EXPORT_H

// The batch export: the picture of a whole tree file written into a page file without any
// display, as File > Print writes the window's picture after Fit To Window. The looks come from
// the resource directory ("StandardResource.rsc", "rgb.txt", "Fonts.ft"), the layout from the
// same code and values as the window's, and the page from PageExport, the writer File > Print
// uses; the nodes and edges are drawn by the same drawing functions as on the screen.

#include <string>

namespace drel {

struct export_request {
    std::string file;    // a complete tree file, or a time-stamped one (its final tree)
    std::string output;  // ".ps" (or any other name), ".pdf", ".svg", ".png"
    int paper = 2;       // 0..4: A2..A6
    bool landscape = false;
    bool frame = false;
    // Folds made before the layout, as the Tree menu makes them: the finished subtrees (by the
    // resources' "OpenColors") and every node at collapse_depth (none when negative).
    bool collapse_finished = false;
    int collapse_depth = -1;
};

// Writes the picture; returns the empty string on success, else a one-line message (without a
// line feed) that says what went wrong. Needs `paperFormats`. Folded subtrees are drawn as
// glyphs, their nodes and the edges into them left out.
std::string export_tree(const export_request& request);

}  // namespace drel

#endif
