#include "platform/lazy/LazyLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace quorvel::lazy {

namespace {

std::mutex& loading()
{
    static std::mutex mutex;
    return mutex;
}

[[noreturn]] void fail(const char* what, const char* name)
{
    const char* reason = dlerror();
    std::fprintf(stderr, "quorvel: cannot %s %s: %s\n", what, name, reason ? reason : "not found");
    std::abort();
}

} // namespace

bool isLoaded(const Library& library)
{
    return __atomic_load_n(&library.handle, __ATOMIC_ACQUIRE) != nullptr;
}

} // namespace quorvel::lazy

extern "C" void* quorvel_lazy_resolve(quorvel::lazy::Library* library, std::size_t index)
{
    using namespace quorvel::lazy;
    // Several threads may call into the same library at once for the first time: one loads it,
    // the others find it loaded. Binding the same function twice is harmless.
    const std::lock_guard<std::mutex> lock(loading());
    void* handle = __atomic_load_n(&library->handle, __ATOMIC_ACQUIRE);
    if (!handle) {
        handle = dlopen(library->soname, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            fail("load", library->soname);
        __atomic_store_n(&library->handle, handle, __ATOMIC_RELEASE);
    }
    const char* name = library->names + library->offsets[index];
    void* function = dlsym(handle, name);
    if (!function)
        fail("find", name);
    __atomic_store_n(&library->slots[index], function, __ATOMIC_RELEASE);
    return function;
}
