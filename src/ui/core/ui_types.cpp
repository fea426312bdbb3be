/*
 * Turns the UI enums into text, and screen names back into values. The name table and the switches
 * are expanded from macro lists, so an entry added to a list gets its text here without further
 * edits; a value outside its list reads as "Unknown".
 */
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
// If the list held fewer than kUINameCount entries, the spare slots would carry value 0 and fail
// this check, so a short table stops the build as well.
static_assert(ListedInValueOrder(), "TWOFOLD_UI_NAMES lists the values 0, 1, 2, ... in order");

}  // namespace

std::string_view UINameText(UIName name) {
    const auto i = static_cast<int32_t>(name);
    // Negative values are ruled out before the cast to size_t, which would turn -1 into a huge
    // index.
    return i >= 0 && i < kUINameCount ? kNames[static_cast<size_t>(i)].text : std::string_view("Unknown");
}

std::optional<UIName> UINameFromText(std::string_view text) {
    for (const NameText& entry : kNames)
        if (entry.text == text) return entry.name;
    return std::nullopt;
}

std::string_view UIStateName(UIState state) {
    switch (state) {
#define TWOFOLD_STATE_TEXT(name, value) TWOFOLD_ENUM_CASE_TEXT(UIState, name)
        TWOFOLD_UI_STATES(TWOFOLD_STATE_TEXT)
#undef TWOFOLD_STATE_TEXT
    }
    return "Unknown";
}

std::string_view UITypeName(UIType type) {
    switch (type) {
#define TWOFOLD_TYPE_TEXT(name, value) TWOFOLD_ENUM_CASE_TEXT(UIType, name)
        TWOFOLD_UI_TYPES(TWOFOLD_TYPE_TEXT)
#undef TWOFOLD_TYPE_TEXT
    }
    return "Unknown";
}

}  // namespace Kelvor::UI

std::string_view ToastTypeName(ToastType type) {
    switch (type) {
#define TWOFOLD_TOAST_TEXT(name, value) TWOFOLD_ENUM_CASE_TEXT(ToastType, name)
        TWOFOLD_TOAST_TYPES(TWOFOLD_TOAST_TEXT)
#undef TWOFOLD_TOAST_TEXT
    }
    return "Unknown";
}

}  // namespace twofold
