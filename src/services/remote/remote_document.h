#pragma once
// The remote settings document: a JSON object of keys to values. Text values are kept as they are;
// numbers, booleans, objects and arrays are kept as their JSON text (a nested settings record such
// as "game_configs" may come either way). Anything else, or a document over the size limit, is
// refused.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace twofold::services {

using RemoteValues = std::map<std::string, std::string, std::less<>>;

inline constexpr size_t kRemoteDocumentLimit = 256 * 1024;  // bytes

// nullopt (with the reason in `why`) for text that is not such a document.
std::optional<RemoteValues> ParseRemoteDocument(std::string_view text, std::string* why = nullptr);

}  // namespace twofold::services
