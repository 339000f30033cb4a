/*
 * Draws a glyph for each visible folded subtree and tells which one lies under a point. The
 * constructor registers repaint with the drawing area, which hands this object back as client
 * data. repaint and glyphAt both take their shapes from glyph_geometry with the client's current
 * node radius and skip nodes not yet painted, so the pointer finds a glyph where it is drawn. The
 * folds are not stored here but read from the tree on each call. showSummary fills one window,
 * made on first use and then reused.
 */
#include "FoldGlyphs.h"

#include <string>
#include <vector>

#include "Corvane.h"
#include "FoldSummaryDiag.h"
#include "frontend/DrawArea.h"
#include "frontend/DrelWindow.h"
#include "graph/AreaTests.h"
#include "graph/NodeEdge.h"

namespace drel {

FoldGlyphs::FoldGlyphs(Corvane& client) : _client(client)
{
    if (!theDrawArea)
        return;
    // Contexts of their own, which the Color/Context-Chooser can change: the numbers of node
    // colour 1 may be white, and the count must show on the triangle.
    _fillContext = theDrawArea->addContext("gray85", "Folded Subtree");
    _textContext = theDrawArea->addContext("black", "Folded Subtree Count", "TimesMedium");
    theDrawArea->addRepaintCallback(&FoldGlyphs::repaint, this);
}

// The registration holds a bare pointer to this object, so it has to go first, named by the same
// function and pointer as in the constructor.
FoldGlyphs::~FoldGlyphs()
{
    if (theDrawArea)
        theDrawArea->removeRepaintCallback(&FoldGlyphs::repaint, this);
}

glyph_looks FoldGlyphs::looks() const
{
    glyph_looks l;
    l.fill = _fillContext;
    if (EdgeCategory* edges = _client.edgeCategory(1))
        l.outline = edges->contextId();
    l.text = _textContext;
    // Colour numbers index the array directly; one without a category keeps the default that
    // glyph_looks gives it.
    for (int c = 1; c <= 20; ++c)
        if (NodeCategory* category = _client.nodeCategory(c))
            l.colours[static_cast<std::size_t>(c)] = category->contextId();
    return l;
}

void FoldGlyphs::repaint(RectItem<double>* areas, void* clientData)
{
    auto* self = static_cast<FoldGlyphs*>(clientData);
    const tree& t = self->_client.getTree();
    // Only a tree in the picture has glyphs to show; its layout is then complete.
    if (t.folds.empty() || t.is_empty() || self->_client.paintedNodes() == 0 || !theDrawArea)
        return;
    AreaList list(reinterpret_cast<const Rect<double>*>(areas));
    if (list.empty())
        return;
    const glyph_looks looks = self->looks();
    const double radius = self->_client.nodeRadius();
    for (int v : t.folds.visible_folds()) {
        if (v > self->_client.paintedNodes())
            continue;
        const glyph_shape g = glyph_geometry(t, v, radius);
        const Rect<double> b = g.bounds();
        const double cx = (b.p1().x() + b.p2().x()) / 2, cy = (b.p1().y() + b.p2().y()) / 2;
        // Half the longer side: a glyph 20 wide and 60 high is tested as a square with half size
        // 30, so it may be drawn without need but is not missed.
        const double half = std::max(b.p2().x() - b.p1().x(), b.p2().y() - b.p1().y()) / 2;
        if (list.overlapsBox(cx, cy, half))
            draw_glyph(*theDrawArea, looks, g);
    }
}

int FoldGlyphs::glyphAt(Point<double> point) const
{
    const tree& t = _client.getTree();
    if (t.folds.empty() || _client.paintedNodes() == 0)
        return 0;
    for (int v : t.folds.visible_folds())
        if (v <= _client.paintedNodes()
            && glyph_contains(glyph_geometry(t, v, _client.nodeRadius()), point.x(), point.y()))
            return v;
    return 0;
}

void FoldGlyphs::showSummary(int v)
{
    const tree& t = _client.getTree();
    if (!t.folds.is_folded(v))
        return;
    // Slot 0 stays empty so that a colour number is its own index.
    std::vector<std::string> names(21);
    for (int c = 1; c <= 20; ++c)
        if (NodeCategory* category = _client.nodeCategory(c))
            names[static_cast<std::size_t>(c)] = category->name();
    if (!_summary)
        _summary = std::make_unique<FoldSummaryDiag>("Folded Subtree",
                                                     theWindow ? theWindow->widget() : nullptr);
    _summary->showText(fold_summary_text(t, v, names));
}

}  // namespace drel
