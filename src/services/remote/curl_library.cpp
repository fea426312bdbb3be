/*
 * Opens libcurl with dlopen, looks up the functions the HTTP client calls and runs curl's global
 * start. Get does this on its first call and hands out the same table afterwards, or null with the
 * reason.
 */
#include "services/remote/curl_library.h"

#include <dlfcn.h>

namespace twofold::services {
namespace {

constexpr const char* kLibraryName = "libcurl.so.4";

template <typename Fn>
void Resolve(void* lib, const char* name, Fn& out, std::string& missing) {
    out = reinterpret_cast<Fn>(dlsym(lib, name));
    // Only the first missing name is kept, for the error message.
    if (!out && missing.empty()) missing = name;
}

struct Loaded {
    CurlLibrary fns;
    bool ok = false;
    std::string why;
};

Loaded LoadOnce() {
    Loaded l;
    // RTLD_NOW makes unresolved symbols fail here and not in a later call; RTLD_LOCAL keeps curl's
    // symbols out of the lookup for libraries loaded afterwards.
    void* lib = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* e = dlerror();
        l.why = std::string(kLibraryName) + " could not be loaded: " + (e ? e : "unknown error");
        return l;
    }
    CurlLibrary& f = l.fns;
    std::string missing;
    Resolve(lib, "curl_global_init", f.global_init, missing);
    Resolve(lib, "curl_easy_init", f.easy_init, missing);
    Resolve(lib, "curl_easy_setopt", f.easy_setopt, missing);
    Resolve(lib, "curl_easy_perform", f.easy_perform, missing);
    Resolve(lib, "curl_easy_getinfo", f.easy_getinfo, missing);
    Resolve(lib, "curl_easy_cleanup", f.easy_cleanup, missing);
    Resolve(lib, "curl_easy_strerror", f.easy_strerror, missing);
    if (!missing.empty()) {
        l.why = std::string(kLibraryName) + " lacks " + missing;
        dlclose(lib);
        return l;
    }
    if (f.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        l.why = "libcurl could not start";
        return l;
    }
    l.ok = true;
    return l;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string* why) {
    // Built once even when threads arrive together. A failure is kept too, so later calls give the
    // same reason without another try.
    static const Loaded loaded = LoadOnce();
    if (!loaded.ok && why) *why = loaded.why;
    return loaded.ok ? &loaded.fns : nullptr;
}

}  // namespace twofold::services
