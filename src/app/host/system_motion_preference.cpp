#include "app/host/system_motion_preference.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

namespace twofold::app {

std::optional<bool> ReadMotionVariable(std::string_view value) {
    std::string word(value);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::array<std::string_view, 4> kOn{"1", "true", "yes", "on"};
    static constexpr std::array<std::string_view, 4> kOff{"0", "false", "no", "off"};
    if (std::find(kOn.begin(), kOn.end(), word) != kOn.end()) return true;
    if (std::find(kOff.begin(), kOff.end(), word) != kOff.end()) return false;
    return std::nullopt;
}

bool SystemPrefersReducedMotion() {
    // Desktops keep this choice in their own settings stores (GNOME's behind D-Bus), which cannot
    // be read without a helper process or a library the game does not link; the variable is
    // what a player or a desktop's session sets instead.
    const char* value = std::getenv("TWOFOLD_REDUCED_MOTION");
    return value && ReadMotionVariable(value).value_or(false);
}

}  // namespace twofold::app
