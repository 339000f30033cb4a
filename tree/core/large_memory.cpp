/*
 * Serves requests below 8 MiB with malloc and larger ones with blocks aligned to huge pages.
 */
#include "large_memory.h"

#include <sys/mman.h>

namespace drel {

void* allocate_large(std::size_t bytes) {
    constexpr std::size_t huge_page = std::size_t(2) << 20;
    if (bytes < 4 * huge_page) return std::malloc(bytes == 0 ? 1 : bytes);
    // The size is rounded up to a multiple of the alignment: 9 MiB becomes 10.
    void* memory = std::aligned_alloc(huge_page, (bytes + huge_page - 1) / huge_page * huge_page);
#ifdef MADV_HUGEPAGE
    if (memory) madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    return memory;
}

}  // namespace drel
