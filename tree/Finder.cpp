#include "Finder.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "Corvane.h"
#include "FindMarks.h"
#include "framework/Application.h"
#include "framework/Cmd.h"
#include "frontend/DrawArea.h"
#include "frontend/ViewCmds.h"
#include "frontend/core/TextOutput.h"
#include "graph/GraphInformation.h"
#include "graph/NodeEdge.h"
#include "graph/NodeInformation.h"

namespace drel {

// Moves the view to a found node; Undo moves it back.
class FindViewCmd : public Cmd {
public:
    FindViewCmd() : Cmd("Find View", 1) {}
    void setView(const Rect<double>& view) { _newView = view; }
    void doAction() override
    {
        // What is shown, as Fit To Window keeps it.
        _savedView = theDrawArea->visibleRect();
        theDrawArea->setViewRect(_newView);
        theDrawArea->rescale(RESCALE_ZOOM);
    }
    void undoAction() override
    {
        theDrawArea->setViewRect(_savedView);
        theDrawArea->rescale(RESCALE_REPAINT);
    }
    const char* className() const override { return "FindViewCmd"; }

private:
    Rect<double> _newView;
    Rect<double> _savedView;
};

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Nodes between two looks at the clock while searching.
constexpr long nodesPerLook = 512;

// A node's title on one line.
std::string titleOf(const tree& t, int k)
{
    std::string title = node_title(t, k);
    while (!title.empty() && (title.back() == '\n' || title.back() == ' '))
        title.pop_back();
    std::replace(title.begin(), title.end(), '\n', ' ');
    return title.empty() ? "node: " + std::to_string(k) : title;
}

}  // namespace

Finder::Finder(Corvane& client) : _client(client), _viewCmd(std::make_unique<FindViewCmd>())
{
    // A view moved to a node can be fitted again, as after a zoom.
    if (theDrawArea && theDrawArea->fitImageCmd())
        _viewCmd->addToActivationList(theDrawArea->fitImageCmd());
}

Finder::~Finder()
{
    stopWork();
}

const std::vector<int>& Finder::matches() const
{
    return _byNumber ? _single : _search.matches();
}

const std::vector<int>& Finder::path() const
{
    static const std::vector<int> none;
    return _marks ? _marks->path() : none;
}

void Finder::ensureMarks()
{
    if (!_marks && theDrawArea && _client.graphInformation())
        _marks = std::make_unique<FindMarks>(_client.graphInformation()->nodeInformation());
}

void Finder::changed()
{
    if (_listener)
        _listener();
}

void Finder::stopWork()
{
    if (_work)
        XtRemoveWorkProc(_work);
    _work = 0;
    if (_waiting)
        _client.forgetWhenLoadDone(this);
    _waiting = false;
}

bool Finder::findNumber(int number)
{
    stopWork();
    _search.clear();
    _error.clear();
    _byNumber = true;
    _single.clear();
    _current = 0;
    ensureMarks();
    // The picture being made in pieces has no nodes yet to show.
    _client.completeFrame();
    tree& t = _client.getTree();
    const NodeInformation* nodes =
        _client.graphInformation() ? _client.graphInformation()->nodeInformation() : nullptr;
    // A node hidden in a glyph is in the tree, but not in the picture until it is revealed.
    if (t.is_empty() || number < 1 || number > t.get_count() || !nodes
        || (!nodes->node(number) && !_client.NodeHidden(number))) {
        _error = number >= 1 ? "Node " + std::to_string(number) + " is not in the tree."
                             : std::string("Not a node number.");
        if (_marks)
            _marks->setMarks(_single, true);
        changed();
        return false;
    }
    reveal(number);
    _single.push_back(number);
    _current = number;
    // The move repaints the view, marks included: one repaint, not two.
    if (_marks)
        _marks->setMarks(_single, false);
    centreOn(number);
    changed();
    return true;
}

bool Finder::findColour(int colour)
{
    search_query query;
    query.by_colour = true;
    query.colour = colour;
    return findText(query);
}

bool Finder::findText(const search_query& query)
{
    stopWork();
    _byNumber = false;
    _single.clear();
    _current = 0;
    _drawn = 0;
    _error.clear();
    ensureMarks();
    _query = query;
    if (_client.loadInProgress()) {
        // What is read so far is no tree yet: counting its matches would report a part as all.
        // A query that cannot be searched is said at once.
        const bool valid = _search.begin(_client.getTree(), query);
        _error = _search.error();
        _search.clear();
        if (_marks)
            _marks->setMarks({}, true);
        if (!valid) {
            changed();
            return false;
        }
        _waiting = true;
        _client.whenLoadDone(this, [this] {
            _waiting = false;
            startSearch();
            changed();
        });
        changed();
        return true;
    }
    startSearch();
    changed();
    return _error.empty();
}

void Finder::startSearch()
{
    if (!_search.begin(_client.getTree(), _query)) {
        _error = _search.error();
        if (_marks)
            _marks->setMarks({}, true);
        return;
    }
    if (_marks)
        _marks->setMarks(_search.matches(), true);
    _drawn = _search.matches().size();
    if (_search.from_cache())
        return;
    if (!searchSlice() && theApplication && theApplication->appContext())
        _work = XtAppAddWorkProc(theApplication->appContext(), &Finder::searchWork, this);
    else
        finishSearch();
}

bool Finder::searchSlice()
{
    const double deadline = nowMs() + _sliceMs;
    bool done = false;
    do
        done = _search.step(nodesPerLook);
    while (!done && nowMs() < deadline);
    if (_marks && _search.matches().size() != _drawn)
        _marks->addMarks(_search.matches(), _drawn);
    _drawn = _search.matches().size();
    if (theApplication && theApplication->display())
        XFlush(theApplication->display());
    return done;
}

Boolean Finder::searchWork(XtPointer clientData)
{
    auto* self = static_cast<Finder*>(clientData);
    const bool done = self->searchSlice();
    if (done)
        self->_work = 0;
    self->changed();
    return done ? True : False;
}

void Finder::stopSearch()
{
    if (!searching())
        return;
    clearMarks();
}

void Finder::finishSearch()
{
    const bool wasSearching = _work != 0 || _search.running();
    stopWork();
    if (!wasSearching)
        return;
    _search.finish();
    if (_marks && _search.matches().size() != _drawn)
        _marks->addMarks(_search.matches(), _drawn);
    _drawn = _search.matches().size();
    changed();
}

int Finder::step(bool forward)
{
    const int next = next_match(matches(), _current, forward);
    if (next == 0)
        return 0;
    _client.completeFrame();
    reveal(next);
    _current = next;
    centreOn(next);
    changed();
    return next;
}

void Finder::forgetResult()
{
    stopWork();
    _search.clear();
    _single.clear();
    _byNumber = false;
    _current = 0;
    _drawn = 0;
    _error.clear();
}

void Finder::clearMarks()
{
    forgetResult();
    if (_marks)
        _marks->setMarks({}, true);
    changed();
}

void Finder::treeReplaced()
{
    forgetResult();
    if (_marks)
        _marks->forget();
    changed();
}

void Finder::reveal(int number)
{
    if (!_client.NodeHidden(number))
        return;
    _client.RevealNode(number);
    // A big tree's new picture is made in pieces: the node has its place once it is whole.
    _client.completeFrame();
}

void Finder::centreOn(int number)
{
    const NodeInformation* nodes =
        _client.graphInformation() ? _client.graphInformation()->nodeInformation() : nullptr;
    const Node* node = nodes ? nodes->node(number) : nullptr;
    DrawArea* area = theDrawArea;
    if (!node || !area || area->transform().invalid)
        return;
    const Rect<double> v = area->visibleRect();
    const double radius = node->category ? node->category->radius() : 0.0;
    const double across = 2 * radius * std::abs(area->transform().sx);
    // Only zoomed in when too small; a little over the least, against rounding of the fit.
    const double k = radius > 0 && across < MinPixels ? across / (MinPixels + 0.5) : 1.0;
    const double w = v.width() * k, h = v.height() * k;
    // The canvas shows nothing beyond the world: a node near its edge is shown as near the
    // centre as the edge allows, at the same size. Across a world narrower than the view, the
    // world stays centred as Fit To Window shows it.
    const Rect<double> world = area->worldRect();
    auto start = [](double centre, double size, double low, double high) {
        if (size >= high - low)
            return (low + high - size) / 2;
        return std::min(std::max(centre - size / 2, low), high - size);
    };
    const double x1 = start(node->x, w, world.p1().x(), world.p2().x());
    const double y1 = start(node->y, h, world.p1().y(), world.p2().y());
    _viewCmd->setView(Rect<double>(x1, y1, x1 + w, y1 + h));
    _viewCmd->execute();
}

void Finder::showPath(int number)
{
    ensureMarks();
    _client.completeFrame();
    tree& t = _client.getTree();
    std::vector<int> p = path_to_root(t, number);
    if (p.empty()) {
        printf("Node %d has no path to the root.\n", number);
        return;
    }
    const std::size_t n = p.size();
    printf("Path to the root of node %d, root first (%zu nodes):\n", number, n);
    const std::size_t ends = static_cast<std::size_t>(PathListEnds);
    for (std::size_t i = 0; i < n; ++i) {
        if (n > 2 * ends && i == ends) {
            printf("  ... %zu more ...\n", n - 2 * ends);
            i = n - ends - 1;
            continue;
        }
        printf("  %s\n", titleOf(t, p[i]).c_str());
    }
    if (_marks)
        _marks->setPath(std::move(p));
}

void Finder::pathKey(Point<double> world)
{
    _client.completeFrame();
    const NodeInformation* nodes =
        _client.graphInformation() ? _client.graphInformation()->nodeInformation() : nullptr;
    const int k = nodes && !_client.getTree().is_empty() ? nodes->nodeNearest(world) : -1;
    const Node* node = k >= 1 ? nodes->node(k) : nullptr;
    if (!node || !theDrawArea) {
        clearPath();
        return;
    }
    // Near a node is within a few of its radii or a few pixels, whichever is more.
    const double sx = std::abs(theDrawArea->transform().sx);
    const double radius = node->category ? node->category->radius() : 0.0;
    const double reach = std::max(3 * radius, sx > 0 ? 10 / sx : 0.0);
    if (std::hypot(node->x - world.x(), node->y - world.y()) > reach)
        clearPath();
    else
        showPath(k);
}

void Finder::clearPath()
{
    if (_marks && !_marks->path().empty())
        _marks->setPath({});
}

}  // namespace drel
