#ifndef DREL_RUN_EVENTS_H
#define DREL_RUN_EVENTS_H

#include <algorithm>
#include <vector>

#include "tree_format.h"

namespace drel {

// Who grows the tree in a run.
enum class run_kind { replay, online, walk, user_algorithm };

// What a run did to the tree, as the run applied it. time_ms is the run's own clock: the event's
// time stamp in a replay, the time since the start in the other runs.
struct run_event {
    enum kind_t { add_node, recolour, set_text, add_text, upper_bound, lower_bound };
    kind_t kind = add_node;
    int parent = 0;
    int node = 0;  // 0 for the bounds
    int colour = 0;
    double value = 0.0;
    const char* text = nullptr;  // valid during the call only
    double time_ms = 0.0;
};

// Watches runs without reading their inputs a second time (a progress chart, a log).
class run_observer {
public:
    virtual ~run_observer() = default;
    virtual void run_started(run_kind) {}
    virtual void applied(const run_event& e) = 0;
    virtual void run_ended(run_kind) {}
};

// The observers of one engine; removing one while it is being told is allowed.
class run_observers {
public:
    void add(run_observer* o)
    {
        if (o && std::find(list_.begin(), list_.end(), o) == list_.end())
            list_.push_back(o);
    }
    void remove(run_observer* o)
    {
        std::replace(list_.begin(), list_.end(), o, static_cast<run_observer*>(nullptr));
    }
    template <class F>
    void each(F f)
    {
        for (std::size_t i = 0; i < list_.size(); ++i)
            if (list_[i])
                f(*list_[i]);
        list_.erase(std::remove(list_.begin(), list_.end(), nullptr), list_.end());
    }
    bool empty() const { return list_.empty(); }

private:
    std::vector<run_observer*> list_;
};

// The run_event that an event line of a replay or a stream stands for; false for letters that
// change nothing an observer sees.
bool to_run_event(const tree_event& e, double time_ms, run_event& out);

}  // namespace drel

#endif
