#ifndef DREL_GEOMETRICITEM_H
#define DREL_GEOMETRICITEM_H

namespace drel {

// Base of the point, rectangle and line value types: all of them know whether
// they hold anything at all.
class GeometricItem {
public:
    GeometricItem() = default;
    explicit GeometricItem(bool empty) : _empty(empty) {}
    virtual void print() const = 0;
    virtual ~GeometricItem() = default;

    bool isEmpty() const { return _empty; }
    void setEmpty(bool empty) { _empty = empty; }

protected:
    GeometricItem(const GeometricItem&) = default;
    GeometricItem& operator=(const GeometricItem&) = default;

    bool _empty = true;
};

}  // namespace drel

#endif
