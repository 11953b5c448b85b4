#include "platform/StartupHeap.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>

#ifdef __GLIBC__
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace quorvel {

namespace {

// The start-up window with a hundred agents leaves about 5 MiB of heap in use when first painted.
constexpr std::size_t kStretch = 8u << 20;
constexpr std::uintptr_t kLargePage = 2u << 20;
// The allocator's documented default padding of its heap.
constexpr int kUsualPad = 128 * 1024;
// Below the allocator's mmap threshold, so each piece comes from the heap itself.
constexpr std::size_t kPiece = 64 * 1024;

std::size_t g_prepared = 0;
bool g_advised = false;

} // namespace

void StartupHeap::prepare()
{
#ifdef __GLIBC__
    if (g_prepared)
        return;
    // Worker threads (readers, the network's, unpacking, key derivation) share one arena instead
    // of one each: about half a MiB less stays resident, and the main thread never waits on them.
    mallopt(M_ARENA_MAX, 2);
    // Each growth of the heap from here on is padded by the stretch; the first is made now, with
    // pieces taken and handed back at once (the padding keeps the heap from shrinking again).
    mallopt(M_TOP_PAD, int(kStretch));
    char* const start = static_cast<char*>(sbrk(0));
    if (start == reinterpret_cast<char*>(-1))
        return;
    void* pieces[256];
    std::size_t taken = 0;
    while (taken < std::size(pieces) && static_cast<char*>(sbrk(0)) == start) {
        pieces[taken] = std::malloc(kPiece);
        if (!pieces[taken])
            break;
        ++taken;
    }
    char* const end = static_cast<char*>(sbrk(0));
    for (std::size_t i = 0; i < taken; ++i)
        std::free(pieces[i]);
    if (end <= start)
        return;
    g_prepared = std::size_t(end - start);
    // Only whole, aligned 2 MiB blocks can be backed by large pages; nothing has touched them yet.
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(start) + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(end) & ~(kLargePage - 1);
    if (to > from)
        g_advised = madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) == 0;
#endif
}

void StartupHeap::finish()
{
#ifdef __GLIBC__
    if (g_prepared)
        mallopt(M_TOP_PAD, kUsualPad);
#endif
}

std::size_t StartupHeap::preparedBytes()
{
    return g_prepared;
}

bool StartupHeap::largePagesAdvised()
{
    return g_advised;
}

} // namespace quorvel
