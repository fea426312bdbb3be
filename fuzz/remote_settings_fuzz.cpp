// libFuzzer target: the remote settings document and the "game_configs" record on arbitrary text.
// Neither may crash; a record that parses must redirect only to a well-formed application id, and
// must write and read back to itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/remote/remote_setting_base.h"
#include "services/remote/remote_document.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto values = services::ParseRemoteDocument(text))
        for (const auto& [key, value] : *values)
            if (auto record = RemoteSettingBase::Parse(value)) {
                std::string pkg;
                if (record->UseNavUser(pkg) && !IsWellFormedApplicationId(pkg)) __builtin_trap();
            }
    if (auto record = RemoteSettingBase::Parse(text)) {
        auto again = RemoteSettingBase::Parse(record->ToJson());
        if (!again || again->nav_User != record->nav_User) __builtin_trap();
        std::string pkg;
        if (record->UseNavUser(pkg) && (!IsWellFormedApplicationId(pkg) || pkg != record->nav_User))
            __builtin_trap();
    }
    return 0;
}
