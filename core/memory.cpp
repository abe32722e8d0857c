#include "core/memory.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace core {

void use_huge_pages_for_tables() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t huge_page = std::uintptr_t{1} << 21;
    // Room for the largest run's tables (about 11 MiB for ketrane at L = 512, 6 MiB for dovalin).
    constexpr std::size_t room = std::size_t{16} << 20;
    // Every block from the heap (none mapped on its own and given back on free), and the heap
    // never shrunk, so that the room made here serves the tables of the run.
    (void)mallopt(M_MMAP_THRESHOLD, 256 << 20);
    (void)mallopt(M_TRIM_THRESHOLD, 256 << 20);
    void* const block = std::malloc(room);  // grows the heap by at least `room`
    if (block == nullptr) return;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t aligned = (start + huge_page - 1) & ~(huge_page - 1);
    // Advice only: where the kernel grants it, the heap from `aligned` to its end is served in
    // 2 MiB pages. A block that is not part of the heap (another allocator) gets no advice.
    if (start < end && aligned < end) (void)madvise(reinterpret_cast<void*>(aligned), end - aligned, MADV_HUGEPAGE);
    std::free(block);
#endif
}

}  // namespace core
