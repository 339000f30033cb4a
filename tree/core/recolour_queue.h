#ifndef DREL_RECOLOUR_QUEUE_H
#define DREL_RECOLOUR_QUEUE_H

#include <cstddef>
#include <vector>

namespace drel {

// The nodes recoloured while a frame is made, to be drawn again before it is shown. Solvers
// recolour whole chains of ancestors and the same node again and again, so a node waits here
// once until it is drawn; the frame draws them in pieces like the rest of its work.
class recolour_queue {
public:
    // A new frame of nodes 1..count; nodes added after it are not in its picture.
    void reset(int count)
    {
        _waiting.assign(static_cast<std::size_t>(count > 0 ? count : 0) + 1, false);
        _order.clear();
        _at = 0;
    }
    // Gives the memory back between frames.
    void release()
    {
        std::vector<bool>().swap(_waiting);
        std::vector<int>().swap(_order);
        _at = 0;
    }
    void note(int number)
    {
        if (number < 1 || static_cast<std::size_t>(number) >= _waiting.size() || _waiting[number])
            return;
        _waiting[number] = true;
        _order.push_back(number);
    }
    bool empty() const { return _at == _order.size(); }
    // Hands at most `most` waiting nodes to draw, in the order they were first noted; a node
    // recoloured after it was handed out waits again. True when none is left.
    template <class Draw>
    bool drain(std::size_t most, Draw draw)
    {
        for (std::size_t i = 0; i < most && _at < _order.size(); ++i) {
            const int number = _order[_at++];
            _waiting[static_cast<std::size_t>(number)] = false;
            draw(number);
        }
        if (!empty())
            return false;
        _order.clear();
        _at = 0;
        return true;
    }

private:
    std::vector<bool> _waiting;  // by node number
    std::vector<int> _order;
    std::size_t _at = 0;
};

}  // namespace drel

#endif
