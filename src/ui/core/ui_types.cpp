#include "ui/core/ui_types.h"

#include <array>

#include "ui/core/ui_name.h"

namespace twofold {

namespace Kelvor::UI {

namespace {
constexpr std::array<std::string_view, kUINameCount> kNames = {
    "None",         "Loading",     "Main",       "SelectLevel",  "Gameplay",      "Pause",
    "Setting",      "Shop",        "YesNo",      "GameComplete", "Gameover",      "Toast",
    "Rate",         "DailyReward", "DailyQuest", "Themes",       "VideoReward",   "All",
    "WaitGameOver", "NextBlock",   "StartBlock", "Promote",      "NewQueueBlock", "ComboToast",
};
}  // namespace

std::string_view UINameText(UIName name) {
    const auto i = static_cast<int32_t>(name);
    return i >= 0 && i < kUINameCount ? kNames[static_cast<size_t>(i)] : std::string_view("Unknown");
}

std::optional<UIName> UINameFromText(std::string_view text) {
    for (int32_t i = 0; i < kUINameCount; ++i)
        if (kNames[static_cast<size_t>(i)] == text) return static_cast<UIName>(i);
    return std::nullopt;
}

std::string_view UIStateName(UIState state) {
    switch (state) {
        case UIState::None:
            return "None";
        case UIState::Init:
            return "Init";
        case UIState::Hide:
            return "Hide";
        case UIState::HideComplete:
            return "HideComplete";
        case UIState::Show:
            return "Show";
        case UIState::ShowComplete:
            return "ShowComplete";
        case UIState::WaitToDo:
            return "WaitToDo";
        case UIState::Doing:
            return "Doing";
        case UIState::Enable:
            return "Enable";
    }
    return "Unknown";
}

std::string_view UITypeName(UIType type) {
    switch (type) {
        case UIType::Normal:
            return "Normal";
        case UIType::Float:
            return "Float";
        case UIType::Popup:
            return "Popup";
        case UIType::Scene:
            return "Scene";
    }
    return "Unknown";
}

}  // namespace Kelvor::UI

std::string_view ToastTypeName(ToastType type) {
    switch (type) {
        case ToastType::Normal:
            return "Normal";
        case ToastType::Warning:
            return "Warning";
        case ToastType::Success:
            return "Success";
        case ToastType::Error:
            return "Error";
    }
    return "Unknown";
}

}  // namespace twofold
