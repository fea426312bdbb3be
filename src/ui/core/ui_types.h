#pragma once
// Identifiers and kinds shared by every screen: visibility states, stacking kinds, toast kinds.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace twofold {

namespace Kelvor::UI {

using Action = std::function<void()>;

// Visibility of a screen. WaitToDo, Doing and Enable are declared for screens that want them; the
// screen object itself never enters them.
enum class UIState : int32_t {
    None = -1,
    Init = 0,
    Hide = 1,
    HideComplete = 2,
    Show = 3,
    ShowComplete = 4,
    WaitToDo = 5,
    Doing = 6,
    Enable = 7,
};

// How the manager stacks a screen. The order matters: the manager compares kinds.
enum class UIType : int32_t {
    Normal = 0,
    Float = 1,
    Popup = 2,
    Scene = 3,
};

std::string_view UIStateName(UIState state);
std::string_view UITypeName(UIType type);

}  // namespace Kelvor::UI

// Toast kinds; also indexes the toast's icon and colour tables.
enum class ToastType : int32_t {
    Normal = 0,
    Warning = 1,
    Success = 2,
    Error = 3,
};
inline constexpr int kToastTypeCount = 4;
std::string_view ToastTypeName(ToastType type);

}  // namespace twofold
