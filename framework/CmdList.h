#ifndef DREL_CMDLIST_H
#define DREL_CMDLIST_H

#include <cassert>
#include <vector>

namespace drel {

class Cmd;

// An ordered list of commands; it does not own them.
class CmdList {
public:
    CmdList() = default;
    virtual ~CmdList() = default;

    void add(Cmd* cmd) { _contents.push_back(cmd); }
    int size() const { return static_cast<int>(_contents.size()); }
    Cmd* operator[](int index) const
    {
        assert(index >= 0 && index < size());
        return _contents[static_cast<std::size_t>(index)];
    }

private:
    std::vector<Cmd*> _contents;
};

} // namespace drel

#endif
