#pragma once
// libcurl, opened when the first web request needs it: a run that never goes
// online neither loads it nor the two dozen libraries it brings (TLS, Kerberos,
// LDAP, SSH), which would cost every start their loading and a few MB.

#include <curl/curl.h>

#include <string>

namespace engine {

class CurlLibrary {
public:
    /// The library with its process-wide set-up done, or nullptr when it cannot
    /// be loaded or set up (loadError() says why). The first call comes from the
    /// main thread: libcurl's set-up is not thread-safe.
    static const CurlLibrary* Get();
    /// Why Get() answered nullptr; empty while it has not.
    static const std::string& loadError();

    // the entry points the web worker uses, typed as curl.h declares them
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    decltype(&::curl_multi_init) multiInit = nullptr;
    decltype(&::curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&::curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&::curl_multi_perform) multiPerform = nullptr;
    decltype(&::curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&::curl_multi_poll) multiPoll = nullptr;
    decltype(&::curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&::curl_slist_append) slistAppend = nullptr;
    decltype(&::curl_slist_free_all) slistFreeAll = nullptr;

private:
    CurlLibrary() = default;
};

}  // namespace engine
