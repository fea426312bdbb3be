/*
 * Turns settings text into a flat map of strings, checking size before parsing and shape after it.
 * The result is the whole map or nothing: one bad key refuses the document.
 */
#include "services/remote/remote_document.h"

#include <nlohmann/json.hpp>

namespace twofold::services {

namespace {
constexpr size_t kMaxKeys = 256;
constexpr size_t kMaxKeyLength = 128;
}  // namespace

std::optional<RemoteValues> ParseRemoteDocument(std::string_view text, std::string* why) {
    auto fail = [why](const char* reason) -> std::optional<RemoteValues> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (text.size() > kRemoteDocumentLimit) return fail("the document is larger than its limit");
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing.
    const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return fail("the document is not JSON");
    if (!j.is_object()) return fail("the document is not a JSON object");
    if (j.size() > kMaxKeys) return fail("the document has too many keys");
    RemoteValues values;
    for (const auto& [key, value] : j.items()) {
        if (key.empty() || key.size() > kMaxKeyLength) return fail("a key is empty or too long");
        // A null is left out, though it still counts towards kMaxKeys.
        if (value.is_null()) continue;
        // The number 5 and the string "5" both become the text 5, so readers cannot tell them
        // apart.
        values[key] = value.is_string()
                          ? value.get<std::string>()
                          : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return values;
}

}  // namespace twofold::services
