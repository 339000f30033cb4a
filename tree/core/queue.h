#ifndef DREL_QUEUE_H
#define DREL_QUEUE_H

#include <deque>

#include "frontend/core/TextOutput.h"

namespace drel {

// First in, first out. Taking from an empty queue is reported on the message panel and gives
// a value-initialised T.
template <class T>
class queue {
public:
    void enqueue(const T& value) { items_.push_back(value); }
    T dequeue()
    {
        if (items_.empty()) {
            printf("template queue: queue empty. wrong access\n");
            return T();
        }
        T value = items_.front();
        items_.pop_front();
        return value;
    }
    bool empty() const { return items_.empty(); }
    int length() const { return static_cast<int>(items_.size()); }
    void clear() { items_.clear(); }

private:
    std::deque<T> items_;
};

}  // namespace drel

#endif
