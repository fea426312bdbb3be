/*
 * Fetches the remote document through the browser, which answers only after BrowserFetch has
 * returned. The caller's callback moves to the heap and its address travels through the page's
 * script as a token. The script applies the timeouts and the size limit, then passes the text or
 * an error to twofold_fetch_done, which runs the callback and deletes it, so a token must be
 * answered only once.
 */
#include "services/remote/browser_fetch.h"

#include <emscripten.h>

#include <memory>

#include "services/remote/remote_config_service.h"

namespace twofold::services {
namespace {

// The request runs in the page's script; the answer comes back through twofold_fetch_done.
// The body is JavaScript.
// clang-format off
EM_JS(void, StartFetch, (const char* url, int connectMs, int totalMs, int limit, void* token), {
    const address = UTF8ToString(url);
    const answer = (body, size, why) => Module._twofold_fetch_done(token, body, size, stringToNewUTF8(why));
    if (!address) {
        // Deferred so that the callback runs after BrowserFetch has returned, as it does for a
        // real fetch.
        setTimeout(() => answer(0, 0, "offline: no remote source is configured"), 0);
        return;
    }
    const controller = new AbortController();
    let stage = "connect";
    const connect = setTimeout(() => controller.abort(), connectMs);
    const total = setTimeout(() => { stage = "total"; controller.abort(); }, totalMs);
    const finish = (text, error) => {
        clearTimeout(connect);
        clearTimeout(total);
        if (text === null) answer(0, 0, error);
        else answer(stringToNewUTF8(text), lengthBytesUTF8(text), "");
    };
    (async () => {
        try {
            const response = await fetch(address, { redirect: "error", cache: "no-store", signal: controller.signal });
            clearTimeout(connect);
            // The headers have arrived, so only the total timer still runs, and an abort while the
            // body is read reports "timed out (total)".
            stage = "total";
            if (!response.ok) return finish(null, "the server answered " + response.status);
            const reader = response.body.getReader();
            const parts = [];
            let size = 0;
            for (;;) {
                const { done, value } = await reader.read();
                if (done) break;
                size += value.length;
                if (size > limit) {
                    controller.abort();
                    return finish(null, "the document is larger than " + limit + " bytes");
                }
                parts.push(value);
            }
            // The chunks are joined before decoding because one UTF-8 character may be split
            // between two of them. Chunks of 3 and 5 bytes land at offsets 0 and 3.
            const bytes = new Uint8Array(size);
            let at = 0;
            for (const part of parts) { bytes.set(part, at); at += part.length; }
            finish(new TextDecoder().decode(bytes), "");
        } catch (e) {
            finish(null, e.name === "AbortError" ? "timed out (" + stage + ")" : "fetch failed: " + e.message);
        }
    })();
});
// clang-format on

}  // namespace

void BrowserFetch(const RemoteConfigOptions& options, size_t sizeLimit, FetchDone done) {
    auto* token = new FetchDone(std::move(done));
    StartFetch(options.source.c_str(), static_cast<int>(options.connectTimeoutMs),
               static_cast<int>(options.totalTimeoutMs), static_cast<int>(sizeLimit), token);
}

}  // namespace twofold::services

extern "C" EMSCRIPTEN_KEEPALIVE void twofold_fetch_done(void* token, char* body, int size, char* error) {
    std::unique_ptr<twofold::services::FetchDone> done(static_cast<twofold::services::FetchDone*>(token));
    std::optional<std::string> text;
    // A null body means failure; an empty document arrives as a non-null body of size 0 and
    // becomes an empty string.
    if (body) text.emplace(body, static_cast<size_t>(size));
    std::string why = error ? error : "";
    free(body);
    free(error);
    (*done)(std::move(text), std::move(why));
}
