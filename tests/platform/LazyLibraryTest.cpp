#include "platform/lazy/LazyLibrary.h"

#include <gtest/gtest.h>

#include <qrencode.h>

#include <fstream>
#include <string>

extern "C" quorvel::lazy::Library quorvel_lazy_qrencode_library;

namespace {

bool mapped(const std::string& soname)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(soname) != std::string::npos)
            return true;
    }
    return false;
}

TEST(LazyLibraryTest, LoadsTheLibraryOnTheFirstCallAndPassesEveryArgumentThrough)
{
    const quorvel::lazy::Library& library = quorvel_lazy_qrencode_library;
    ASSERT_FALSE(quorvel::lazy::isLoaded(library));
    EXPECT_FALSE(mapped(library.soname)) << "loaded with the program";

    // Five arguments of three kinds, and a structure back: the same code as a direct call.
    QRcode* code = QRcode_encodeString("quorvel://callback?code=1", 0, QR_ECLEVEL_Q, QR_MODE_8, 1);
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(quorvel::lazy::isLoaded(library));
    EXPECT_TRUE(mapped(library.soname));
    EXPECT_EQ(code->version, 3); // 25 bytes at level Q need version 3
    EXPECT_EQ(code->width, 29);
    QRcode_free(code);

    // Bound now: later calls go straight to the library, and it is loaded only once.
    const void* handle = library.handle;
    QRcode* again = QRcode_encodeString("x", 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->version, 1);
    QRcode_free(again);
    EXPECT_EQ(library.handle, handle);
}

} // namespace
