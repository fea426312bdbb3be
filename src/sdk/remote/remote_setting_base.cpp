/*
 * Reads and writes the remote record that can send players to another application, and decides
 * whether it applies. Parse checks the JSON's shape and the field's type but not its content;
 * UseNavUser judges the content each time it is asked, with IsWellFormedApplicationId as the last
 * test.
 */
#include "sdk/remote/remote_setting_base.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/app/application.h"
#include "engine/log/log.h"

namespace twofold {

namespace {
constexpr size_t kMaxApplicationId = 150;
}  // namespace

std::string RemoteSettingBase::ToJson() const {
    nlohmann::json j;
    j["nav_User"] = nav_User;
    // Invalid UTF-8 in the field is written as the replacement character; the library's default
    // handler would throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<RemoteSettingBase> RemoteSettingBase::Parse(std::string_view text) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value that the
    // next test catches.
    const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Debug::LogWarning("RemoteSettingBase: the remote settings are not a JSON object");
        return std::nullopt;
    }
    RemoteSettingBase r;
    if (auto it = j.find("nav_User"); it != j.end()) {
        if (!it->is_string()) {
            engine::Debug::LogWarning("RemoteSettingBase: nav_User is not text");
            return std::nullopt;
        }
        r.nav_User = it->get<std::string>();
    }
    return r;
}

bool IsWellFormedApplicationId(std::string_view id) {
    if (id.empty() || id.size() > kMaxApplicationId) return false;
    int segments = 1;
    size_t segmentLength = 0;
    for (const char c : id) {
        if (c == '.') {
            // An empty segment is refused here for a leading or doubled dot; a trailing dot is
            // caught by the final length test.
            if (segmentLength == 0) return false;
            ++segments;
            segmentLength = 0;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            ++segmentLength;
        } else {
            return false;
        }
    }
    return segmentLength > 0 && segments >= 2;
}

bool RemoteSettingBase::UseNavUser(std::string& pkg) const {
    pkg = "none";
    // This silently drops the default "none", which has four characters, as well as very short ids
    // such as "a.b" that would otherwise pass as well formed.
    if (nav_User.size() < 5) return false;
    if (nav_User == engine::Application::identifier()) return false;
    if (!IsWellFormedApplicationId(nav_User)) {
        engine::Debug::LogWarning("RemoteSettingBase: nav_User is not an application id; no redirect");
        return false;
    }
    pkg = nav_User;
    return true;
}

}  // namespace twofold
