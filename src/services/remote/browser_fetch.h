#pragma once
// A GET through the browser's fetch, for the web build (where no thread can wait on a socket):
// the answer comes back on the page's one thread, between frames. The same limits as the
// desktop's: no redirects, the connect and total timeouts, and the size cap.
#include <functional>
#include <optional>
#include <string>

namespace twofold::services {

struct RemoteConfigOptions;

// `done` gets the body, or nullopt and why; always later, never inside the call. An empty source
// is answered "offline".
using FetchDone = std::function<void(std::optional<std::string> text, std::string error)>;
void BrowserFetch(const RemoteConfigOptions& options, size_t sizeLimit, FetchDone done);

}  // namespace twofold::services
