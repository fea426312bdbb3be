#pragma once
// The vocabulary of ad placements: ad units, their kinds, the load state of a full-screen
// placement, and the messages reported for every ad event.
#include <optional>
#include <string>
#include <string_view>

namespace twofold {

struct Placement {
    enum class Type { DEFAULT = 0, BANNER = 1, INTERSTITAL = 2, REWARD = 3, APPOPEN = 4 };
    Type type = Type::DEFAULT;
    std::string id;  // the ad service's ad unit id
};

const char* PlacementTypeName(Placement::Type type);
std::optional<Placement::Type> PlacementTypeFromName(std::string_view name);

enum class PlacementState { NotReady = 0, Requesting = 1, Ready = 2, Showing = 3 };
const char* PlacementStateName(PlacementState state);
std::optional<PlacementState> PlacementStateFromName(std::string_view name);

enum class CallBackMessage {
    NONE,
    BANNER_REQUEST,
    BANNER_LOAD_FAILD,
    BANNER_LOADED,
    BANNER_SHOW_SUCCESS,
    BANNER_SHOW_FAILED,
    BANNER_CLICK,
    INTERSTITALS_REQUEST,
    INTERSTITALS_LOAD_FAILD,
    INTERSTITALS_LOADED,
    INTERSTITALS_SHOW_SUCCESS,
    INTERSTITALS_SHOW_FAILED,
    INTERSTITALS_CLICK,
    REWARD_REQUEST,
    REWARD_LOAD_FAILD,
    REWARD_LOADED,
    REWARD_SHOW_SUCCESS,
    REWARD_SHOW_FAILED,
    REWARD_CLICK,
    APPOPEN_REQUEST,
    APPOPEN_LOAD_FAILD,
    APPOPEN_LOADED,
    APPOPEN_SHOW_SUCCESS,
    APPOPEN_SHOW_FAILED,
    APPOPEN_CLICK,
};
// The member name exactly as written ("INTERSTITALS_SHOW_SUCCESS").
const char* CallBackMessageName(CallBackMessage message);

}  // namespace twofold
