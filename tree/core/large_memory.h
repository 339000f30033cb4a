#ifndef DREL_LARGE_MEMORY_H
#define DREL_LARGE_MEMORY_H

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace drel {

// Memory for the big arrays of a big tree. Blocks of several megabytes are asked to be backed by
// huge pages: committing fresh memory page by page is a large part of reading and laying out a
// tree of a million nodes. Freed with std::free; null when the memory cannot be had.
void* allocate_large(std::size_t bytes);

struct free_deleter {
    void operator()(void* p) const { std::free(p); }
};

// An array of n trivially constructible T, left unset.
template <class T>
std::unique_ptr<T[], free_deleter> allocate_array(std::size_t n) {
    return std::unique_ptr<T[], free_deleter>(static_cast<T*>(allocate_large(n * sizeof(T))));
}

}  // namespace drel

#endif
