/*
 * Stores the edges of a picture and redraws those that meet given areas. Edges sit in one pool in
 * order of arrival, and indices linked through the pool form the list of each start node. store
 * and draw add or recolour edges; the repaint callback walks either all lists or the places a
 * spatial index returns. That index depends on edges and node positions alike, so a new edge drops
 * it and moved nodes outdate it. linkNodes must run before an edge is drawn.
 */
#include "EdgeInformation.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <utility>

#include "AreaTests.h"
#include "frontend/DrawArea.h"
#include "NodeInformation.h"
#include "Plexor.h"

namespace drel {

namespace {

// Packs the pair into 64 bits, `from` in the high half, and stirs them. slot keeps just the low
// bits, which without the stirring would come from `to` alone, so edges sharing that end would all
// start probing at the same slot.
std::size_t mix(int from, int to)
{
    std::uint64_t k = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32)
                      | static_cast<std::uint32_t>(to);
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    k ^= k >> 33;
    return static_cast<std::size_t>(k);
}

// Keeps a buffer when it is at most twice as large as needed, so that pictures drawn again and
// again at about the same size reuse their memory, and a small picture after a large one does
// not hold on to it.
template <class T>
void refill(LargeVector<T>& v, std::size_t size, const T& value)
{
    // With room for 1000 entries, sizes from 500 to 1000 reuse the memory; 499 or 1001 takes a
    // fresh buffer.
    if (v.capacity() >= size && v.capacity() / 2 <= size) {
        v.assign(size, value);
    } else {
        LargeVector<T> fresh(size, value);
        v.swap(fresh);
    }
}

}  // namespace

// ---------------------------------------------------------------- AdjacencyList

AdjacencyList::AdjacencyList(int count, bool directed)
{
    reset(count, directed);
}

void AdjacencyList::reset(int count, bool directed)
{
    _count = count < 0 ? 0 : count;
    _directed = directed;
    // One entry more than there are nodes, since numbers run from 0 to count inclusive.
    refill(_head, static_cast<std::size_t>(_count) + 1, -1);
    refill(_tail, static_cast<std::size_t>(_count) + 1, -1);
    if (_elements.capacity() / 2 > static_cast<std::size_t>(_count))
        LargeVector<Element>().swap(_elements);
    _elements.clear();
    refill(_byEnd, static_cast<std::size_t>(_count) + 1, -1);
    _hashing = false;
    LargeVector<int>().swap(_slots);
}

// Extends one array per call and returns false even when that call completes it, so the final true
// needs a call of its own. From a list of 0 nodes, with count 9 and budget 5, each array goes from
// 1 to 6 to 10 entries: six calls return false, the seventh true. _count changes only then, so
// lookups meanwhile stay within the old range.
bool AdjacencyList::grow(int count, bool directed, std::size_t budget)
{
    const std::size_t slots = static_cast<std::size_t>(count < 0 ? 0 : count) + 1;
    LargeVector<int>* arrays[] = {&_head, &_tail, &_byEnd};
    bool inPlace = _elements.empty() && !_hashing;
    for (LargeVector<int>* a : arrays)
        inPlace = inPlace && !a->empty() && a->size() <= slots;
    if (!inPlace) {
        reset(count, directed);
        return true;
    }
    // Without edges every entry is -1, and so are the ones appended.
    for (LargeVector<int>* a : arrays) {
        if (a->size() == slots)
            continue;
        if (a->capacity() < slots)
            a->reserve(slots);
        a->resize(std::min(slots, a->size() + std::max<std::size_t>(budget, 1)), -1);
        return false;
    }
    _count = static_cast<int>(slots - 1);
    _directed = directed;
    if (_elements.capacity() / 2 > static_cast<std::size_t>(_count))
        LargeVector<Element>().swap(_elements);
    LargeVector<int>().swap(_slots);
    return true;
}

bool AdjacencyList::holds(const Element& element, int from, int to) const
{
    return (element.edge.from == from && element.edge.to == to)
           || (!_directed && element.edge.from == to && element.edge.to == from);
}

// Probes linearly from the hashed place. The table size must be a power of two for the mask to
// work, and one slot at least must be empty, or the search for an absent pair would not end. An
// undirected pair is put in ascending order first, so (5, 2) and (2, 5) start at the same slot.
std::size_t AdjacencyList::slot(int from, int to) const
{
    if (!_directed && to < from)
        std::swap(from, to);
    const std::size_t mask = _slots.size() - 1;
    std::size_t i = mix(from, to) & mask;
    while (_slots[i] >= 0 && !holds(_elements[static_cast<std::size_t>(_slots[i])], from, to))
        i = (i + 1) & mask;
    return i;
}

void AdjacencyList::startHashing()
{
    _hashing = true;
    LargeVector<int>().swap(_byEnd);
    // Doubles up to a power of two that stays at most half full with the edge about to be added:
    // 20 nodes and few edges need 42 slots and get 64.
    std::size_t capacity = 16;
    while (capacity < 2 * (static_cast<std::size_t>(_count) + 1)
           || capacity < 2 * (_elements.size() + 1))
        capacity *= 2;
    rehash(capacity);
}

void AdjacencyList::rehash(std::size_t capacity)
{
    LargeVector<int>(capacity, -1).swap(_slots);
    for (std::size_t e = 0; e < _elements.size(); ++e)
        _slots[slot(_elements[e].edge.from, _elements[e].edge.to)] = static_cast<int>(e);
}

const Edge* AdjacencyList::find(int from, int to) const
{
    if (!_hashing) {
        if (from < 0 || from > _count || to < 0 || to > _count)
            return nullptr;
        // The end may belong to another pair, so both ends are compared: with (1, 3) stored,
        // asking for (2, 3) reaches that element and must give null.
        const int e = _byEnd[static_cast<std::size_t>(key(from, to))];
        return e >= 0 && holds(_elements[static_cast<std::size_t>(e)], from, to)
                   ? &_elements[static_cast<std::size_t>(e)].edge
                   : nullptr;
    }
    const int e = _slots[slot(from, to)];
    return e < 0 ? nullptr : &_elements[static_cast<std::size_t>(e)].edge;
}

int AdjacencyList::insertContent(int from, const Edge& edge, int to)
{
    bool inserted = false;
    findOrInsert(from, edge, to, inserted);
    return inserted ? 1 : 0;
}

// Looks the pair up and, if it is new, appends it to the pool and links it behind the tail of the
// list of `from`. For undirected edges (1, 2), (1, 3), (2, 3) the key ends are 2, 3 and 3, so the
// third one switches to hashing. The returned pointer holds until the next insertion, which may
// move the pool.
Edge* AdjacencyList::findOrInsert(int from, const Edge& edge, int to, bool& inserted)
{
    inserted = false;
    if (from < 0 || from > _count || to < 0 || to > _count)
        return nullptr;
    std::size_t i = 0;
    if (!_hashing) {
        const int k = key(from, to);
        const int found = _byEnd[static_cast<std::size_t>(k)];
        if (found >= 0 && holds(_elements[static_cast<std::size_t>(found)], from, to))
            return &_elements[static_cast<std::size_t>(found)].edge;
        if (found >= 0)
            startHashing();
    } else if ((_elements.size() + 1) * 2 > _slots.size()) {
        // Growing comes before the slot is looked up, because rehash can move a pair to another
        // slot.
        rehash(_slots.size() * 2);
    }
    if (_hashing) {
        i = slot(from, to);
        if (_slots[i] >= 0)
            return &_elements[static_cast<std::size_t>(_slots[i])].edge;
    }
    if (_elements.capacity() == 0)
        _elements.reserve(static_cast<std::size_t>(_count));
    const int e = static_cast<int>(_elements.size());
    assert(edge.from == from && edge.to == to);
    _elements.push_back(Element{edge, -1});
    if (_hashing)
        _slots[i] = e;
    else
        _byEnd[static_cast<std::size_t>(key(from, to))] = e;
    if (_tail[static_cast<std::size_t>(from)] < 0)
        _head[static_cast<std::size_t>(from)] = e;
    else
        _elements[static_cast<std::size_t>(_tail[static_cast<std::size_t>(from)])].next = e;
    _tail[static_cast<std::size_t>(from)] = e;
    inserted = true;
    return &_elements.back().edge;
}

// ---------------------------------------------------------------- EdgeInformation

EdgeInformation::EdgeInformation()
{
    _categories.push_back(nullptr);
    if (thePlexor)
        for (int j = 1; j <= thePlexor->maxEdgeCategories(); ++j)
            _categories.push_back(thePlexor->edgeCategory(j));
}

EdgeInformation::~EdgeInformation()
{
    // GraphInformation destroys the nodes before the edges, so the pointer may be stale here; it
    // is tested, not followed.
    if (_nodeInformation && theDrawArea)
        theDrawArea->removeRepaintCallback(&EdgeInformation::repaint, this);
}

void EdgeInformation::linkNodes(NodeInformation* nodeInformation)
{
    _nodeInformation = nodeInformation;
    if (theDrawArea)
        theDrawArea->addRepaintCallback(&EdgeInformation::repaint, this);
}

void EdgeInformation::dropIndex()
{
    if (!_indexed)
        return;
    _index.clear();
    _indexed = false;
}

void EdgeInformation::reset(int count)
{
    dropIndex();
    if (_adjazentList)
        _adjazentList->reset(count, false);
    else
        _adjazentList = std::make_unique<AdjacencyList>(count, false);
}

bool EdgeInformation::grow(int count, std::size_t budget)
{
    dropIndex();
    // Starting from a list of 0 nodes leaves the filling to the pieces; one made for `count` would
    // fill its arrays at once.
    if (!_adjazentList)
        _adjazentList = std::make_unique<AdjacencyList>(0, false);
    return _adjazentList->grow(count, false, budget);
}

const Edge* EdgeInformation::edge(int from, int to) const
{
    return _adjazentList ? _adjazentList->find(from, to) : nullptr;
}

void EdgeInformation::draw(int category, int from, int to)
{
    if (Edge* edge = store(category, from, to))
        edge->draw(_nodeInformation);
}

Edge* EdgeInformation::store(int category, int from, int to)
{
    const int n = _adjazentList ? _adjazentList->count() : -1;
    if (category < 1 || category >= static_cast<int>(_categories.size()) || from == to
        || from < 1 || from > n || to < 1 || to > n)
        return nullptr;
    const EdgeCategory* look = _categories[static_cast<std::size_t>(category)];
    bool inserted = false;
    Edge* edge = _adjazentList->findOrInsert(from, Edge(from, to, look), to, inserted);
    assert(edge);
    // A recoloured edge keeps its ends and its place, so the index stays good; a new edge is
    // missing from it.
    if (inserted)
        dropIndex();
    else
        edge->category = look;
    return edge;
}

void EdgeInformation::repaint(RectItem<double>* areas, void* clientData)
{
    static_cast<const EdgeInformation*>(clientData)
        ->repaintAreas(static_cast<const Rect<double>*>(areas));
}

bool EdgeInformation::areaIndexed() const
{
    return _indexed && _nodeInformation && _indexedPositions == _nodeInformation->positions();
}

// Expects the list and the node information to be present. The result is the member _found,
// overwritten by the next call. The index holds boxes around the segments, a coarse filter, so the
// caller still tests the segment itself.
const std::vector<int>* EdgeInformation::edgesNear(const AreaList& list) const
{
    const NodeInformation& nodes = *_nodeInformation;
    // As for the nodes: a wide view looks at every edge, without building the index for it.
    if (_adjazentList->size() < 2048 || list.covers(nodes.bounds(), 0)
        || list.share(nodes.bounds(), 0) > NodeInformation::wideView)
        return nullptr;
    if (!_indexed || _indexedPositions != nodes.positions()) {
        _index.start(static_cast<std::size_t>(_adjazentList->size()));
        _adjazentList->forEachElement([&](int element, const Edge& edge) {
            const Node* a = nodes.node(edge.from);
            const Node* b = nodes.node(edge.to);
            if (!a || !b)
                return;  // drawn only once both ends exist, and that moves a node
            _index.add(AreaIndex::Box{std::min(a->x, b->x), std::min(a->y, b->y),
                                      std::max(a->x, b->x), std::max(a->y, b->y)},
                       element);
        });
        _index.finish();
        _indexed = true;
        _indexedPositions = nodes.positions();
    }
    AreaIndex::Box boxes[4];
    const int n = list.boxes(boxes);
    // The limit passed is an eighth of the edges, 1000 of 8000; when query returns false, the
    // caller walks them all.
    if (!_index.query(boxes, n, 0, static_cast<std::size_t>(_adjazentList->size()) / 8, _found))
        return nullptr;
    // Places ascend in the order of insertion; forEachElement goes list by list, and within a
    // list in the order of insertion.
    const AdjacencyList& edges = *_adjazentList;
    // Keeps crossing lines painted in the same order as a full walk. With places 0: (3, 4), 1: (1,
    // 2) and 2: (3, 5) the order becomes 1, 0, 2; the stable sort holds 0 before 2.
    std::stable_sort(_found.begin(), _found.end(), [&edges](int a, int b) {
        return edges.edgeAt(a).from < edges.edgeAt(b).from;
    });
    return &_found;
}

void EdgeInformation::repaintAreas(const Rect<double>* areas) const
{
    AreaList list(areas);
    if (list.empty() || !_adjazentList || !_nodeInformation)
        return;
    const NodeInformation& nodes = *_nodeInformation;
    const DrawBatch batch;
    auto repaintEdge = [&](const Edge& edge) {
        const Node* a = nodes.node(edge.from);
        const Node* b = nodes.node(edge.to);
        if (a && b && list.meetsSegment(a->x, a->y, b->x, b->y))
            theDrawArea->drawLine(edge.category->contextId(), a->x, a->y, b->x, b->y);
    };
    if (const std::vector<int>* near = edgesNear(list)) {
        for (int element : *near)
            repaintEdge(_adjazentList->edgeAt(element));
    } else {
        _adjazentList->forEach(repaintEdge);
    }
}

// Walks the lists without the index, since the cursor marks a place in them. The budget counts
// edges visited, drawn or not. A reset of the list makes an old cursor useless, and having nothing
// to paint counts as done.
bool EdgeInformation::repaintPiece(const Rect<double>* areas, AdjacencyList::Cursor& at,
                                   int budget) const
{
    AreaList list(areas);
    if (list.empty() || !_adjazentList || !_nodeInformation)
        return true;
    const NodeInformation& nodes = *_nodeInformation;
    const DrawBatch batch;
    return _adjazentList->forEachFrom(at, budget, [&](const Edge& edge) {
        const Node* a = nodes.node(edge.from);
        const Node* b = nodes.node(edge.to);
        if (a && b && list.meetsSegment(a->x, a->y, b->x, b->y))
            theDrawArea->drawLine(edge.category->contextId(), a->x, a->y, b->x, b->y);
    });
}

}  // namespace drel
