#include "platform/StartupHeap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using quorvel::StartupHeap;

namespace {

// Whether a mapping overlapping [from, to) carries the given flag in /proc/self/smaps.
bool mappingHasFlag(std::uintptr_t from, std::uintptr_t to, const std::string& flag)
{
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool overlapping = false;
    while (std::getline(smaps, line)) {
        unsigned long start = 0, end = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> start >> dash >> end && dash == '-') {
            overlapping = start < to && end > from;
            continue;
        }
        if (overlapping && line.rfind("VmFlags:", 0) == 0 && (line + ' ').find(' ' + flag + ' ') != std::string::npos)
            return true;
    }
    return false;
}

TEST(StartupHeapTest, LaysOutAStretchForStartUpAndHandsItBackAfterwards)
{
    StartupHeap::prepare();
    char* const top = static_cast<char*>(sbrk(0));
    ASSERT_GE(StartupHeap::preparedBytes(), std::size_t(8) << 20);
    const auto stretch = reinterpret_cast<std::uintptr_t>(top) - StartupHeap::preparedBytes();

    // Start-up's small allocations come out of the stretch without the heap growing.
    std::vector<void*> blocks;
    for (int i = 0; i < 1000; ++i)
        blocks.push_back(std::malloc(4000));
    EXPECT_EQ(static_cast<char*>(sbrk(0)), top);
    for (void* block : blocks) {
        const auto at = reinterpret_cast<std::uintptr_t>(block);
        EXPECT_TRUE(at >= stretch && at < reinterpret_cast<std::uintptr_t>(top));
    }
    // The kernel was asked to back it with large pages wherever it has them.
    if (std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled").good()) {
        EXPECT_TRUE(StartupHeap::largePagesAdvised());
        EXPECT_TRUE(mappingHasFlag(stretch, reinterpret_cast<std::uintptr_t>(top), "hg"));
    }

    // A second call changes nothing.
    StartupHeap::prepare();
    EXPECT_EQ(static_cast<char*>(sbrk(0)), top);

    // Once start-up is over, what is freed at the top of the heap goes back to the system.
    StartupHeap::finish();
    for (void* block : blocks)
        std::free(block);
    EXPECT_LT(static_cast<char*>(sbrk(0)), top - (std::size_t(4) << 20));
}

} // namespace
