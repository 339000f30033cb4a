#ifndef DREL_NODESELECTION_H
#define DREL_NODESELECTION_H

#include <string>

namespace drel {

// Holds the starting node chosen with pointer button 1. Only the number is kept so far; the
// "Node Selection" dialog that shows it is not built yet.
class NodeSelection {
public:
    explicit NodeSelection(const char* name) : _name(name ? name : "") {}

    // A negative number means none.
    void setStartingNode(int number) { _startingNode = number < 0 ? -1 : number; }
    int startingNode() const { return _startingNode; }
    const char* name() const { return _name.c_str(); }

private:
    std::string _name;
    int _startingNode = -1;
};

}  // namespace drel

#endif
