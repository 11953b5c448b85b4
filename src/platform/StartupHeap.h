#pragma once
// The allocator as start-up wants it. Start-up takes a few MiB of fresh heap in small pieces, and
// the first touch of every fresh 4 KiB page is a trap into the kernel; under virtualisation that
// trap is many times dearer than the allocation itself. So the start of the heap is laid out once
// as a stretch the kernel may back with 2 MiB pages (one trap each), and once start-up is over the
// allocator goes back to its usual padding. Where the kernel offers no such pages, nothing changes.

#include <cstddef>

namespace quorvel {

class StartupHeap {
public:
    // First thing in main(), before any thread starts: worker threads share one allocator arena
    // beside the main thread's, and the main heap gets its start-up stretch.
    static void prepare();
    // Once the first window has been painted with its data: the heap is padded as usual again, so
    // what is freed at its top goes back to the system.
    static void finish();

    // How large the stretch prepared for start-up is, and whether the kernel was asked to back it
    // with large pages (0 and false before prepare(), or where the kernel refused).
    static std::size_t preparedBytes();
    static bool largePagesAdvised();
};

} // namespace quorvel
