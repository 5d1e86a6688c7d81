#include "cups_library.h"

#include <dlfcn.h>

namespace norvessa {

namespace {

// The soname the development package's libcups.so points at; the program's
// package depends on libcups2, which installs it.
constexpr const char* CupsSoname = "libcups.so.2";

CupsLibrary load()
{
    CupsLibrary library;
    void* handle = dlopen(CupsSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* words = dlerror();
        library.failure = words ? words : CupsSoname;
        return library;
    }
    bool complete = true;
#define NORVESSA_CUPS_RESOLVE(name)                                                                \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name));                 \
    if (!library.name && complete) {                                                               \
        complete = false;                                                                          \
        library.failure = std::string(CupsSoname) + ": no " #name;                                 \
    }
    NORVESSA_CUPS_FUNCTIONS(NORVESSA_CUPS_RESOLVE)
#undef NORVESSA_CUPS_RESOLVE
    // Never unloaded: libcups keeps per-thread state and atexit work of its own.
    library.loaded = complete;
    return library;
}

} // namespace

const CupsLibrary& cups()
{
    static const CupsLibrary library = load();
    return library;
}

} // namespace norvessa
