#pragma once
// The record kept as JSON text under the remote key "game_configs": whether players should be sent
// to another application's store page (a forced update).
#include <optional>
#include <string>
#include <string_view>

namespace twofold {

struct RemoteSettingBase {
    std::string nav_User = "none";

    std::string ToJson() const;
    // A record from its JSON text. Text that is not a JSON object, or a `nav_User` that is not
    // text, gives nullopt and a log line; a missing `nav_User` keeps the default.
    static std::optional<RemoteSettingBase> Parse(std::string_view text);

    // Whether to redirect, and to which application id. `nav_User` comes from outside, so only a
    // well-formed application id redirects (letters, digits and underscores in two or more
    // dot-separated segments, at most 150 characters); anything else is no redirect and a warning.
    bool UseNavUser(std::string& pkg) const;
};

// Letters, digits and underscores in two or more dot-separated segments, bounded length.
bool IsWellFormedApplicationId(std::string_view id);

}  // namespace twofold
