#pragma once
// Identifiers and kinds shared by every screen: visibility states, stacking kinds, toast kinds. Each
// enum and its texts are made from one list (the values are compared and stored, so they stay).
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "ui/types/enum_list.h"

namespace twofold {

namespace Kelvor::UI {

using Action = std::function<void()>;

// Visibility of a screen. WaitToDo, Doing and Enable are declared for screens that want them; the
// screen object itself never enters them.
#define TWOFOLD_UI_STATES(X) \
    X(None, -1)              \
    X(Init, 0)               \
    X(Hide, 1)               \
    X(HideComplete, 2)       \
    X(Show, 3)               \
    X(ShowComplete, 4)       \
    X(WaitToDo, 5)           \
    X(Doing, 6)              \
    X(Enable, 7)

enum class UIState : int32_t { TWOFOLD_UI_STATES(TWOFOLD_ENUM_VALUE) };

// How the manager stacks a screen. The order matters: the manager compares kinds.
#define TWOFOLD_UI_TYPES(X) \
    X(Normal, 0)            \
    X(Float, 1)             \
    X(Popup, 2)             \
    X(Scene, 3)

enum class UIType : int32_t { TWOFOLD_UI_TYPES(TWOFOLD_ENUM_VALUE) };

std::string_view UIStateName(UIState state);
std::string_view UITypeName(UIType type);

}  // namespace Kelvor::UI

// Toast kinds; also indexes the toast's icon and colour tables.
#define TWOFOLD_TOAST_TYPES(X) \
    X(Normal, 0)               \
    X(Warning, 1)              \
    X(Success, 2)              \
    X(Error, 3)

enum class ToastType : int32_t { TWOFOLD_TOAST_TYPES(TWOFOLD_ENUM_VALUE) };
inline constexpr int kToastTypeCount = 0 TWOFOLD_TOAST_TYPES(TWOFOLD_ENUM_COUNT);
std::string_view ToastTypeName(ToastType type);

}  // namespace twofold
