#ifndef DREL_LARGEMEMORY_H
#define DREL_LARGEMEMORY_H

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace drel {

// Memory for the big arrays of a big tree and its picture. Blocks of a huge page or more are
// asked to be backed by huge pages: committing fresh memory page by page costs more than reading,
// laying out or drawing a tree of a million nodes. Freed with std::free; null when the memory
// cannot be had.
void* allocate_large(std::size_t bytes);

struct free_deleter {
    void operator()(void* p) const { std::free(p); }
};

// An array of n trivially constructible T, left unset.
template <class T>
std::unique_ptr<T[], free_deleter> allocate_array(std::size_t n) {
    return std::unique_ptr<T[], free_deleter>(static_cast<T*>(allocate_large(n * sizeof(T))));
}

// allocate_large for standard containers.
template <class T>
struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <class U>
    LargeAllocator(const LargeAllocator<U>&) {}
    T* allocate(std::size_t n) {
        void* p = allocate_large(n * sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) { std::free(p); }
    friend bool operator==(const LargeAllocator&, const LargeAllocator&) { return true; }
    friend bool operator!=(const LargeAllocator&, const LargeAllocator&) { return false; }
};

template <class T>
using LargeVector = std::vector<T, LargeAllocator<T>>;

}  // namespace drel

#endif
