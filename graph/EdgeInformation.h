#ifndef DREL_EDGEINFORMATION_H
#define DREL_EDGEINFORMATION_H

#include <cstddef>
#include <memory>
#include <vector>

#include "graph/core/AreaIndex.h"
#include "frontend/core/LargeMemory.h"
#include "NodeEdge.h"
#include "frontend/core/Rect.h"

namespace drel {

class AreaList;
class EdgeCategory;
class NodeInformation;

// Edges kept in one list per start node, in insertion order. An undirected list also finds an
// edge stored as (b, a) when asked for (a, b). Elements live in one pool. While no node is the
// larger end (for a directed list: the target) of two edges, as in a tree whose parents are
// numbered below their children, a pair is found through that end alone; from the first second
// edge to such a node on, through a hash table. Either way a node with a million children costs
// no more per lookup than one with two.
class AdjacencyList {
public:
    AdjacencyList(int count, bool directed);

    // Empties the list and makes it one for `count` nodes, keeping the memory it already has
    // when that fits.
    void reset(int count, bool directed);
    // reset(count, directed) in pieces, for a picture made between other work: each call fills
    // at most `budget` more entries of the lists' arrays (fresh memory costs), and the list
    // stays the empty one it was until the last; true once it is the empty list of `count`
    // nodes. A list that holds edges or is larger is reset at once.
    bool grow(int count, bool directed, std::size_t budget);

    int count() const { return _count; }
    bool directed() const { return _directed; }
    // Room for `edges` edges in all, taken at once rather than by doubling as they come.
    void reserve(std::size_t edges) { _elements.reserve(edges); }
    int size() const { return static_cast<int>(_elements.size()); }

    // The edge of the pair, or null.
    const Edge* find(int from, int to) const;
    Edge* find(int from, int to)
    {
        return const_cast<Edge*>(static_cast<const AdjacencyList*>(this)->find(from, to));
    }
    // Appends the edge (edge.from is `from` and edge.to is `to`) to the list of `from`; 0
    // (nothing stored) when the pair is there already or a node is outside 0..count, else 1.
    int insertContent(int from, const Edge& edge, int to);
    // The edge of the pair, appended as insertContent does when it is new (inserted tells);
    // null when a node is outside 0..count.
    Edge* findOrInsert(int from, const Edge& edge, int to, bool& inserted);

    // Calls f(edge) for every edge, list by list from list 0, each list in insertion order.
    template <class F>
    void forEach(F&& f) const
    {
        forEachElement([&f](int, const Edge& edge) { f(edge); });
    }
    // The same with the place of every edge (for edgeAt), which stays while no edge is added.
    template <class F>
    void forEachElement(F&& f) const
    {
        for (int list = 0; list <= _count; ++list)
            for (int e = _head[static_cast<std::size_t>(list)]; e >= 0;
                 e = _elements[static_cast<std::size_t>(e)].next)
                f(e, _elements[static_cast<std::size_t>(e)].edge);
    }
    const Edge& edgeAt(int element) const { return _elements[static_cast<std::size_t>(element)].edge; }
    // forEach in pieces: where a walk stands, and the walk on from there over at most `budget`
    // edges; false while edges are left.
    struct Cursor {
        int list = 0;
        int element = -2;  // -2: at the head of the list
    };
    template <class F>
    bool forEachFrom(Cursor& at, long budget, F&& f) const
    {
        for (; at.list <= _count; ++at.list, at.element = -2) {
            if (at.element == -2)
                at.element = _head[static_cast<std::size_t>(at.list)];
            for (; at.element >= 0; at.element = _elements[static_cast<std::size_t>(at.element)].next) {
                if (budget-- <= 0)
                    return false;
                f(_elements[static_cast<std::size_t>(at.element)].edge);
            }
        }
        return true;
    }

private:
    struct Element {
        Edge edge;
        int next;
    };

    bool holds(const Element& element, int from, int to) const;
    // The end a pair is found by while every node is that end of one edge at most.
    int key(int from, int to) const { return _directed || from < to ? to : from; }
    // The slot holding the pair, or the empty slot where it belongs.
    std::size_t slot(int from, int to) const;
    void rehash(std::size_t capacity);
    // Leaves finding by end for the hash table.
    void startHashing();

    LargeVector<int> _head;  // count + 1 lists, -1 when empty
    LargeVector<int> _tail;
    int _count = 0;
    bool _directed = false;
    LargeVector<Element> _elements;
    // Until hashing: by node, the element whose key end it is, -1 for none.
    LargeVector<int> _byEnd;
    bool _hashing = false;
    // Open addressing over element indices, -1 for an empty slot; at most half full.
    LargeVector<int> _slots;
};

// The edges of a picture and how they are drawn and repainted.
class EdgeInformation {
public:
    // Takes the edge categories of thePlexor.
    EdgeInformation();
    // Removes the edge repaint.
    ~EdgeInformation();
    EdgeInformation(const EdgeInformation&) = delete;
    EdgeInformation& operator=(const EdgeInformation&) = delete;

    // Stores the node information whose positions the edges use and registers the edge repaint.
    void linkNodes(NodeInformation* nodeInformation);
    // Whether a repaint of a part of the picture has built the index of the edges' places for
    // where the nodes are now.
    bool areaIndexed() const;

    // Room for that many edges in all (a picture whose edges are known before they are stored).
    void reserve(std::size_t edges)
    {
        if (_adjazentList)
            _adjazentList->reserve(edges);
    }
    // The repaint in pieces (see NodeInformation::repaintPiece): about `budget` edges from the
    // cursor on, in the order of the repaint callback; true after the last.
    bool repaintPiece(const Rect<double>* areas, AdjacencyList::Cursor& at, int budget) const;

    // Adds the edge from `from` to `to` in edge category `category`, or recolours the edge that
    // joins the two nodes already, and draws it. Invalid categories, node numbers outside
    // 1..count and equal end points are ignored.
    void draw(int category, int from, int to);
    // The same without drawing, for a picture that is repainted whole next; the stored edge or
    // null.
    Edge* store(int category, int from, int to);

    // Drops every edge and starts an empty undirected list for `count` nodes.
    void reset(int count);
    // reset(count) in pieces (AdjacencyList::grow); true when done.
    bool grow(int count, std::size_t budget);

    NodeInformation* nodeInformation() const { return _nodeInformation; }
    AdjacencyList* adjacencyList() const { return _adjazentList.get(); }
    // Number of stored edges.
    int size() const { return _adjazentList ? _adjazentList->size() : 0; }
    // The edge joining the two nodes, or null.
    const Edge* edge(int from, int to) const;

    // The repaint callback: draws every edge that meets one of the (at most four) areas.
    static void repaint(RectItem<double>* areas, void* clientData);

private:
    void repaintAreas(const Rect<double>* areas) const;
    // The places of the edges whose segments may meet one of the areas, in the order of
    // forEachElement; null when walking over all edges is as cheap.
    const std::vector<int>* edgesNear(const AreaList& list) const;
    // Frees the index; the next repaint of part of the picture builds it again.
    void dropIndex();

    NodeInformation* _nodeInformation = nullptr;
    std::unique_ptr<AdjacencyList> _adjazentList;
    std::vector<const EdgeCategory*> _categories;  // 1-based

    // Built at the first repaint of part of the picture after edges were added or nodes moved.
    mutable AreaIndex _index;  // items are places of edges (forEachElement)
    mutable bool _indexed = false;
    mutable unsigned _indexedPositions = 0;
    mutable std::vector<int> _found;
};

}  // namespace drel

#endif
