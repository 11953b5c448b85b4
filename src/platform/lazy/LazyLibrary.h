#pragma once
// Libraries that only some features need (the wallet's cryptography, archives, QR codes, the
// terminal, markdown) are not loaded with the executable but on the first call into them: the
// build links each against generated stubs (cmake/LazyLibrary.cmake), and the first call of a
// stub loads its library and binds the stub to the function. Nothing here uses Qt.

#include <cstddef>
#include <cstdint>

namespace quorvel::lazy {

// One library as the generated stubs describe it. Plain data, laid out by the generator.
struct Library {
    const char* soname;
    const char* names; // the functions' names, each ending in a NUL
    const std::uint32_t* offsets; // where each name starts in names
    void** slots; // the bound functions, null until first called
    void* handle; // the loaded library, null until first needed
};

// Whether the library is loaded yet (for tests and diagnostics).
bool isLoaded(const Library& library);

} // namespace quorvel::lazy

// Called by a stub whose function is not bound yet: loads the library if need be, binds the
// function and returns it. A library or function that cannot be found ends the process with a
// message, as the dynamic loader does for a missing library at start.
extern "C" void* quorvel_lazy_resolve(quorvel::lazy::Library* library, std::size_t index)
    __attribute__((visibility("hidden")));
