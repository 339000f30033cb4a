#ifndef DREL_NODEEDGE_H
#define DREL_NODEEDGE_H

// The looks of node and edge categories and the records of placed nodes and edges. Categories
// draw through registered drawing contexts of theDrawArea; the context IDs are what the chooser
// and the category popups edit.

#include <cstdint>
#include <string>

#include "graph/core/NodeDrawing.h"

namespace drel {

class NodeInformation;

class EdgeCategory {
public:
    // Registers the context (colour name, context name) and hides it from the colour/context
    // chooser, because category looks are edited in the category popups instead.
    EdgeCategory(const char* name, const char* colorName, const char* contextName,
                 double lineWidth, bool dashed, bool hidden);
    ~EdgeCategory();
    EdgeCategory(const EdgeCategory&) = delete;
    EdgeCategory& operator=(const EdgeCategory&) = delete;

    bool hidden() const { return _hidden; }
    int contextId() const { return _contextId; }
    const char* name() const { return _name.c_str(); }

    // Every category living in the process has a number of its own, 1..65535, so that the
    // records of millions of placed nodes and edges name theirs in two bytes.
    std::uint16_t id() const { return _id; }
    // The living category of that number; null for 0.
    static const EdgeCategory* byId(std::uint16_t id);

protected:
    bool _hidden;
    int _contextId = 0;
    std::string _name;

private:
    std::uint16_t _id;
};

// A category as a placed node or edge holds it: by number, used like a pointer to it.
template <class Category>
class CategoryRef {
public:
    CategoryRef() = default;
    CategoryRef(const Category* category) : _id(category ? category->id() : 0) {}

    const Category* get() const { return static_cast<const Category*>(EdgeCategory::byId(_id)); }
    operator const Category*() const { return get(); }
    const Category* operator->() const { return get(); }
    bool empty() const { return _id == 0; }

private:
    std::uint16_t _id = 0;
};

class NodeCategory : public EdgeCategory {
public:
    // fontName may be null: the font context then has no font and numbers are never drawn.
    NodeCategory(const char* name, const char* colorName, const char* colorContextName,
                 const char* fontColorName, const char* fontContextName, const char* fontName,
                 float innerFactor, bool showNumbers, bool filled, bool circles, bool hidden);

    // Draws node `number` centred at (x, y); `second`, when given, as a smaller mark inside.
    void draw(int number, double x, double y, const NodeCategory* second = nullptr) const;
    // Paints the node over in the background colour. A second category's mark is not erased
    // separately: it lies inside the shape.
    void erase(int number, double x, double y) const;

    int fontContextId() const { return _fontContextId; }
    float innerFactor() const { return _innerFactor; }
    double radius() const { return _radius; }
    void setRadius(double radius) { _radius = radius; }
    bool showNumbers() const { return _showNumbers; }
    void setShowNumbers(bool on) { _showNumbers = on; }
    bool filled() const { return _filled; }
    void setFilled(bool on) { _filled = on; }
    bool circles() const { return _circles; }
    void setCircles(bool on) { _circles = on; }

    // The looks drawNode draws with.
    NodeLook look() const;

private:
    int _fontContextId = 0;
    float _innerFactor;
    double _radius = 0;
    bool _showNumbers;
    bool _filled;
    bool _circles;
};

// A placed node. `category` is null while the slot holds no node, so a node array needs no
// separate allocation per node.
struct Node {
    double x = 0;
    double y = 0;
    CategoryRef<NodeCategory> category;
    CategoryRef<NodeCategory> secondCategory;
    bool visible = false;

    bool stored() const { return !category.empty(); }
};

static_assert(sizeof(Node) == 24, "placed nodes are kept by the million");

struct Edge {
    Edge(int from, int to, const EdgeCategory* category) : from(from), to(to), category(category) {}

    // A line between the centres of the two end nodes in the category's context. An end node
    // that is not stored leaves nothing to connect, and nothing is drawn.
    void draw(const NodeInformation* nodes) const;
    // The same line in the background colour.
    void erase(const NodeInformation* nodes) const;

    int from;
    int to;
    CategoryRef<EdgeCategory> category;
};

static_assert(sizeof(Edge) == 12, "placed edges are kept by the million");

// The background pixel erasing paints with: the colour registered as "Background", else the
// drawing widget's own background.
unsigned long erasePixel();

}  // namespace drel

#endif
