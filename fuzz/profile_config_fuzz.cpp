// libFuzzer target: the profile's field list reader (config/profile.json) on arbitrary text. A list
// it refuses leaves the store as it was; one it accepts holds at most 64 fields, each with an id.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/data_asset.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Kelvor::Data::GameData store;
    store.id = "before";
    std::string error;
    const bool read = Kelvor::Data::LoadStoreAsset(
        std::string_view(reinterpret_cast<const char*>(data), size), store, &error);
    if (!read) {
        if (error.empty() || store.id != "before" || !store._data.empty()) __builtin_trap();
        return 0;
    }
    if (!error.empty() || store._data.size() > 64) __builtin_trap();
    for (const auto& field : store._data)
        if (!field) __builtin_trap();
    return 0;
}
