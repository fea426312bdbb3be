#pragma once
// libcurl opened at run time instead of linked: it and the two dozen TLS, Kerberos and LDAP
// libraries it pulls in cost megabytes of memory and part of start-up in every run, while only a
// remote settings source given as an http(s) address uses them. Only the types come from the header.
#include <curl/curl.h>

#include <string>

namespace twofold::services {

struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;

    // The process-wide instance, loaded and initialised on the first call; null (with the reason
    // in `why`) when the library, one of its functions or its start fails. It stays until exit.
    static const CurlLibrary* Get(std::string* why = nullptr);
};

}  // namespace twofold::services
