#include "LargeMemory.h"

#include <malloc.h>
#include <sys/mman.h>

namespace drel {

namespace {

constexpr std::size_t huge_page = std::size_t(2) << 20;

// Blocks from a huge page up are mapped on their own and given back when freed. Left to itself,
// malloc raises that threshold to the size of each mapped block it frees, and a tree read after
// another one would then be made in heap memory that is kept for good. Smaller blocks freed at
// the top of the heap stay there up to a few huge pages, so that a picture made anew at the same
// size takes them again without committing fresh pages one by one.
const bool fixed_threshold = mallopt(M_MMAP_THRESHOLD, static_cast<int>(huge_page)) != 0 &&
                             mallopt(M_TRIM_THRESHOLD, static_cast<int>(4 * huge_page)) != 0;

}  // namespace

void* allocate_large(std::size_t bytes) {
    (void)fixed_threshold;
    if (bytes < huge_page) return std::malloc(bytes == 0 ? 1 : bytes);
    void* memory = std::aligned_alloc(huge_page, (bytes + huge_page - 1) / huge_page * huge_page);
#ifdef MADV_HUGEPAGE
    if (memory) madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    return memory;
}

}  // namespace drel
