#include "ui/core/ui_types.h"

#include <array>

#include "ui/core/ui_name.h"

namespace twofold {

namespace Kelvor::UI {

namespace {

struct NameText {
    UIName name;
    std::string_view text;
};

constexpr std::array<NameText, kUINameCount> kNames = {{
#define TWOFOLD_UI_NAME_TEXT(name, value) {UIName::name, #name},
    TWOFOLD_UI_NAMES(TWOFOLD_UI_NAME_TEXT)
#undef TWOFOLD_UI_NAME_TEXT
}};

// The lookups index the table by value.
constexpr bool ListedInValueOrder() {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (static_cast<size_t>(kNames[i].name) != i) return false;
    return true;
}
static_assert(ListedInValueOrder(), "TWOFOLD_UI_NAMES lists the values 0, 1, 2, ... in order");

}  // namespace

std::string_view UINameText(UIName name) {
    const auto i = static_cast<int32_t>(name);
    return i >= 0 && i < kUINameCount ? kNames[static_cast<size_t>(i)].text : std::string_view("Unknown");
}

std::optional<UIName> UINameFromText(std::string_view text) {
    for (const NameText& entry : kNames)
        if (entry.text == text) return entry.name;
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
