/*
 * Keeps remote settings in three layers: defaults, active values and a fetched set waiting to be
 * activated. Configure restores the active values from a cache file, FetchAsync downloads and
 * parses a document in the background, and Activate makes the fetched set active and saves it;
 * until then GetValue does not see it. mutex_ guards this state between the caller and the worker
 * thread, and Join must run without that mutex because the worker takes it to finish.
 */
#include "services/remote/remote_config_service.h"

#include <curl/curl.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/io/atomic_file.h"
#include "engine/io/save_writer.h"
#include "engine/log/log.h"
#include "services/remote/browser_fetch.h"
#include "services/remote/curl_library.h"

namespace twofold::services {

namespace {

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool IsWebAddress(const std::string& s) {
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}

struct Body {
    std::string text;
    bool tooLarge = false;
};

// Returning fewer bytes than offered makes libcurl abort; tooLarge records why. A body of exactly
// the limit is accepted.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t n = size * count;
    if (body->text.size() + n > kRemoteDocumentLimit) {
        body->tooLarge = true;
        return 0;  // ends the transfer
    }
    body->text.append(data, n);
    return n;
}

std::optional<std::string> HttpGet(const RemoteConfigOptions& o, std::string& error) {
    std::string why;
    const CurlLibrary* c = CurlLibrary::Get(&why);
    if (!c) {
        error = "the HTTP client could not start: " + why;
        return std::nullopt;
    }
    CURL* curl = c->easy_init();
    if (!curl) {
        error = "the HTTP client could not start";
        return std::nullopt;
    }
    Body body;
    char message[CURL_ERROR_SIZE] = {};
    c->easy_setopt(curl, CURLOPT_URL, o.source.c_str());
    c->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed, so it reaches the status check below as an answer other than
    // 200.
    c->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    c->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, o.connectTimeoutMs);
    c->easy_setopt(curl, CURLOPT_TIMEOUT_MS, o.totalTimeoutMs);
    // Keeps libcurl from using signals for timeouts, which do not suit a worker thread.
    c->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    c->easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    c->easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    c->easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    const CURLcode code = c->easy_perform(curl);
    long http = 0;
    c->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &http);
    c->easy_cleanup(curl);
    // Tested before code: stopping in Collect also makes the transfer fail, and the size is the
    // more useful message.
    if (body.tooLarge) {
        error = "the document is larger than its limit";
        return std::nullopt;
    }
    if (code != CURLE_OK) {
        error = message[0] ? message : c->easy_strerror(code);
        return std::nullopt;
    }
    // libcurl counts a completed 404 as success, so without this its error page would be parsed as
    // settings.
    if (http != 200) {
        error = "the server answered " + std::to_string(http);
        return std::nullopt;
    }
    return body.text;
}

}  // namespace

const char* FetchStatusName(FetchStatus status) {
    switch (status) {
        case FetchStatus::Success:
            return "Success";
        case FetchStatus::Failure:
            return "Failure";
        case FetchStatus::Pending:
            return "Pending";
    }
    return "?";
}

const char* DependencyStatusName(DependencyStatus status) {
    return status == DependencyStatus::Available ? "Available" : "UnavailableOther";
}

RemoteConfigService::~RemoteConfigService() {
    Join();
}

RemoteConfigService& RemoteConfigService::Default() {
    static RemoteConfigService service;
    return service;
}

void RemoteConfigService::Join() {
    if (worker_.joinable()) worker_.join();
}

// On the desktop, Join first waits out a running fetch, so an answer from the old source cannot
// land in the new state. The defaults are kept.
void RemoteConfigService::Configure(RemoteConfigOptions options) {
    Join();
    std::lock_guard lock(mutex_);
    options_ = std::move(options);
    active_.clear();
    fetched_.clear();
    hasFetched_ = false;
    status_ = FetchStatus::Pending;
    fetchTime_ = activeFetchTime_ = 0;
    if (options_.cacheFile.empty()) return;
    const auto text = engine::ReadWholeFile(options_.cacheFile, kRemoteDocumentLimit * 2 + 4096);
    if (!text) return;
    // Exceptions are off: broken JSON gives a discarded value, which fails the is_object test.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("active") || !j["active"].is_object()) {
        engine::Debug::LogWarning("RemoteConfig: the cache " + options_.cacheFile +
                                  " is unreadable; ignored");
        return;
    }
    for (const auto& [k, v] : j["active"].items())
        if (v.is_string()) active_[k] = v.get<std::string>();
    if (j.contains("fetchTime") && j["fetchTime"].is_number_integer())
        activeFetchTime_ = j["fetchTime"].get<int64_t>();
    // Values cached from another source stay active but do not count as fresh, so the next
    // FetchAsync goes to the new source.
    if (j.contains("source") && j["source"].is_string() && j["source"].get<std::string>() == options_.source)
        fetchTime_ = activeFetchTime_;
}

void RemoteConfigService::SetDefaults(RemoteValues defaults) {
    std::lock_guard lock(mutex_);
    defaults_ = std::move(defaults);
}

void RemoteConfigService::FetchAsync(double cacheExpirationSeconds, engine::Clock* clock) {
    if (fetching_) return;
    // Assigning to a std::thread that is still joinable ends the program, so the finished worker
    // is joined first.
    Join();
    std::lock_guard lock(mutex_);
    // Served from the cache: the values activated after the last successful fetch of this source.
    if (fetchTime_ > 0 && cacheExpirationSeconds > 0 &&
        static_cast<double>(NowSeconds() - fetchTime_) < cacheExpirationSeconds) {
        // A fetch at second 1000 with an expiry of 3600 is still fresh at 1500. Activate then
        // finds a set equal to the active one and returns false. An expiry of 0 skips this branch.
        fetched_ = active_;
        hasFetched_ = true;
        status_ = FetchStatus::Success;
        fromCache_ = true;
        return;
    }
    fromCache_ = false;
    fetching_ = true;
    const RemoteConfigOptions options = options_;
    // Announced before the work starts and paired with EndWork in complete, so a virtual clock
    // does not run ahead of the fetch. The clock has to outlive it.
    if (clock) clock->BeginWork();
    // Must run on another thread or after this call returns, because FetchAsync holds mutex_ while
    // it starts the fetch.
    auto complete = [this, clock](std::optional<std::string> text, std::string error) {
        std::optional<RemoteValues> values;
        if (text) {
            std::string why;
            values = ParseRemoteDocument(*text, &why);
            if (!values) error = "the document was refused: " + why;
        }
        {
            std::lock_guard l(mutex_);
            if (values) {
                fetched_ = std::move(*values);
                hasFetched_ = true;
                status_ = FetchStatus::Success;
                fetchTime_ = NowSeconds();
                error_.clear();
            } else {
                // The fetched set and fetchTime_ are left alone, so values from an earlier fetch
                // remain usable.
                status_ = FetchStatus::Failure;
                error_ = error;
            }
        }
        fetching_ = false;
        if (clock) clock->EndWork();
    };
#ifdef __EMSCRIPTEN__
    // A page has one thread: the browser fetches (any address, the page's own relative ones too)
    // and the answer arrives between frames.
    BrowserFetch(options, kRemoteDocumentLimit, complete);
#else
    worker_ = std::thread([options, complete] {
        std::string error;
        std::optional<std::string> text = Download(options, error);
        complete(std::move(text), std::move(error));
    });
#endif
}

std::optional<std::string> RemoteConfigService::Download(const RemoteConfigOptions& options,
                                                         std::string& error) {
    if (options.source.empty()) {
        error = "offline: no remote source is configured";
        return std::nullopt;
    }
    if (IsWebAddress(options.source)) return HttpGet(options, error);
    auto text = engine::ReadWholeFile(options.source, kRemoteDocumentLimit + 1);
    if (!text) {
        error = "cannot read " + options.source;
        return std::nullopt;
    }
    if (text->size() > kRemoteDocumentLimit) {
        error = "the document is larger than its limit";
        return std::nullopt;
    }
    return text;
}

FetchStatus RemoteConfigService::lastFetchStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}
std::string RemoteConfigService::lastFetchError() const {
    std::lock_guard lock(mutex_);
    return error_;
}
bool RemoteConfigService::hasSource() const {
    std::lock_guard lock(mutex_);
    return !options_.source.empty();
}
int64_t RemoteConfigService::lastFetchTime() const {
    std::lock_guard lock(mutex_);
    return fetchTime_;
}
bool RemoteConfigService::lastFetchFromCache() const {
    std::lock_guard lock(mutex_);
    return fromCache_;
}

// The fetched set replaces the active one whole: a key it lacks falls back to its default. It is
// used once, so a second call returns false.
bool RemoteConfigService::Activate() {
    std::lock_guard lock(mutex_);
    if (!hasFetched_) return false;
    const bool changed = active_ != fetched_;
    active_ = fetched_;
    hasFetched_ = false;
    activeFetchTime_ = fetchTime_;
    // Written even when the values are unchanged, because the fetch time may have moved on.
    WriteCache();
    return changed;
}

void RemoteConfigService::WriteCache() {
    if (options_.cacheFile.empty()) return;
    nlohmann::json j;
    j["source"] = options_.source;
    j["fetchTime"] = activeFetchTime_;
    // Set up front so that an empty set is saved as {}; otherwise the key would be missing and
    // Configure would reject the cache.
    j["active"] = nlohmann::json::object();
    for (const auto& [k, v] : active_) j["active"][k] = v;
    // Saved with the game's saves: a slow disk holds no frame back.
    engine::SaveWriter::ReplaceFile(
        {options_.cacheFile, j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)},
        "RemoteConfig: the cache could not be written");
}

std::optional<std::string> RemoteConfigService::GetValue(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // An active value wins over the default even when it is an empty string.
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
}

}  // namespace twofold::services
