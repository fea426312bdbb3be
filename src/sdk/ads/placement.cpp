/*
 * Turns the placement enums into text and back through lookup tables indexed by enum value. Going
 * to text casts the enumerator to an index and checks it against the table size; going back scans
 * the table for an exact match and casts the position to the enum. The tables carry no enum values
 * themselves, so their order must follow the declarations in the header.
 */
#include "sdk/ads/placement.h"

#include <array>

namespace twofold {

namespace {

constexpr std::array<const char*, 5> kTypeNames = {"DEFAULT", "BANNER", "INTERSTITAL", "REWARD", "APPOPEN"};
constexpr std::array<const char*, 4> kStateNames = {"NotReady", "Requesting", "Ready", "Showing"};
constexpr std::array<const char*, 25> kMessageNames = {
    "NONE",
    "BANNER_REQUEST",
    "BANNER_LOAD_FAILD",
    "BANNER_LOADED",
    "BANNER_SHOW_SUCCESS",
    "BANNER_SHOW_FAILED",
    "BANNER_CLICK",
    "INTERSTITALS_REQUEST",
    "INTERSTITALS_LOAD_FAILD",
    "INTERSTITALS_LOADED",
    "INTERSTITALS_SHOW_SUCCESS",
    "INTERSTITALS_SHOW_FAILED",
    "INTERSTITALS_CLICK",
    "REWARD_REQUEST",
    "REWARD_LOAD_FAILD",
    "REWARD_LOADED",
    "REWARD_SHOW_SUCCESS",
    "REWARD_SHOW_FAILED",
    "REWARD_CLICK",
    "APPOPEN_REQUEST",
    "APPOPEN_LOAD_FAILD",
    "APPOPEN_LOADED",
    "APPOPEN_SHOW_SUCCESS",
    "APPOPEN_SHOW_FAILED",
    "APPOPEN_CLICK",
};

}  // namespace

// A value outside the table, such as one cast from a stray integer, gives "?" instead of reading
// past the end.
const char* PlacementTypeName(Placement::Type type) {
    const auto i = static_cast<size_t>(type);
    return i < kTypeNames.size() ? kTypeNames[i] : "?";
}

// The match is case-sensitive and follows the table's spelling: "INTERSTITAL" gives value 2,
// "interstital" gives nullopt.
std::optional<Placement::Type> PlacementTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kTypeNames.size(); ++i)
        if (name == kTypeNames[i]) return static_cast<Placement::Type>(i);
    return std::nullopt;
}

const char* PlacementStateName(PlacementState state) {
    const auto i = static_cast<size_t>(state);
    return i < kStateNames.size() ? kStateNames[i] : "?";
}

std::optional<PlacementState> PlacementStateFromName(std::string_view name) {
    for (size_t i = 0; i < kStateNames.size(); ++i)
        if (name == kStateNames[i]) return static_cast<PlacementState>(i);
    return std::nullopt;
}

const char* CallBackMessageName(CallBackMessage message) {
    const auto i = static_cast<size_t>(message);
    return i < kMessageNames.size() ? kMessageNames[i] : "?";
}

}  // namespace twofold
