/*
 * Opens libcurl at run time and fills a table of function pointers from it. Get runs Load once;
 * Load opens the library, binds each entry point and then runs libcurl's global set-up, handing
 * out the table only if all three succeed. A failing step leaves its reason in one shared string,
 * which loadError returns.
 */
#include "engine/web/CurlLibrary.h"

#include <dlfcn.h>

namespace engine {
namespace {

// the name of the runtime library every libcurl 7 and 8 answers to
constexpr const char* kSoname = "libcurl.so.4";

std::string& Error() {
    static std::string error;
    return error;
}

template <typename Function>
bool Bind(void* library, const char* name, Function& into) {
    into = reinterpret_cast<Function>(dlsym(library, name));
    if (into == nullptr) {
        Error() = std::string(kSoname) + " has no " + name;
    }
    return into != nullptr;
}

const CurlLibrary* Load(CurlLibrary& api) {
    // kept for the process: libcurl's global state is never cleaned up
    void* library = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        Error() = why != nullptr ? why : std::string("cannot open ") + kSoname;
        return nullptr;
    }
    decltype(&::curl_global_init) globalInit = nullptr;
    // The chain stops at the first missing symbol, so the error names that one.
    const bool bound = Bind(library, "curl_global_init", globalInit) &&
                       Bind(library, "curl_easy_init", api.easyInit) &&
                       Bind(library, "curl_easy_cleanup", api.easyCleanup) &&
                       Bind(library, "curl_easy_setopt", api.easySetopt) &&
                       Bind(library, "curl_easy_getinfo", api.easyGetinfo) &&
                       Bind(library, "curl_easy_strerror", api.easyStrerror) &&
                       Bind(library, "curl_multi_init", api.multiInit) &&
                       Bind(library, "curl_multi_cleanup", api.multiCleanup) &&
                       Bind(library, "curl_multi_add_handle", api.multiAddHandle) &&
                       Bind(library, "curl_multi_remove_handle", api.multiRemoveHandle) &&
                       Bind(library, "curl_multi_perform", api.multiPerform) &&
                       Bind(library, "curl_multi_info_read", api.multiInfoRead) &&
                       Bind(library, "curl_multi_poll", api.multiPoll) &&
                       Bind(library, "curl_multi_wakeup", api.multiWakeup) &&
                       Bind(library, "curl_slist_append", api.slistAppend) &&
                       Bind(library, "curl_slist_free_all", api.slistFreeAll);
    if (!bound) {
        return nullptr;
    }
    // Runs after the binding because the failure text needs easyStrerror.
    if (const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        Error() = std::string("libcurl's set-up failed (") + api.easyStrerror(code) + ")";
        return nullptr;
    }
    return &api;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    static CurlLibrary api;
    // The static's initialiser runs once and its result is kept, a failure included: after a
    // nullptr, later calls answer nullptr again without another attempt.
    static const CurlLibrary* const loaded = Load(api);
    return loaded;
}

const std::string& CurlLibrary::loadError() {
    return Error();
}

}  // namespace engine
