#ifndef DREL_KEYEDCALLBACKS_H
#define DREL_KEYEDCALLBACKS_H

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace drel {

// Callbacks under the keys of those who wait: a later set with the same key replaces the
// earlier callback, so nobody is called twice for one occasion.
class KeyedCallbacks {
public:
    void set(const void* key, std::function<void()> fn)
    {
        for (auto& entry : _entries)
            if (entry.first == key) {
                entry.second = std::move(fn);
                return;
            }
        _entries.emplace_back(key, std::move(fn));
    }
    void remove(const void* key)
    {
        _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                      [key](const Entry& e) { return e.first == key; }),
                       _entries.end());
    }
    bool empty() const { return _entries.empty(); }
    void clear() { _entries.clear(); }
    // Calls every callback and keeps them; one may set or remove callbacks while it is called.
    void callEach() const
    {
        const auto entries = _entries;
        for (const auto& entry : entries)
            entry.second();
    }
    // Calls every callback once and forgets them; one may set a callback for the next time.
    void callOnce()
    {
        auto entries = std::move(_entries);
        _entries.clear();
        for (auto& entry : entries)
            entry.second();
    }

private:
    using Entry = std::pair<const void*, std::function<void()>>;
    std::vector<Entry> _entries;
};

}  // namespace drel

#endif
