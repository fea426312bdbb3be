// libFuzzer target: the stored-preferences reader on arbitrary text. Anything it accepts must
// write and read back to the same text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/prefs/player_prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = engine::PlayerPrefs::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed) return 0;
    std::string first = engine::PlayerPrefs::Serialize(*parsed);
    auto again = engine::PlayerPrefs::Parse(first);
    if (!again || engine::PlayerPrefs::Serialize(*again) != first) __builtin_trap();
    return 0;
}
