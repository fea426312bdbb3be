/*
 * Turns identifiers into texts and back, all generated from the X lists. Screen names use a table
 * that is indexed by value one way and searched the other; the remaining enums use generated
 * switches, which also cope with UIState starting at -1. Values outside a list read as "Unknown".
 */
#include "ui/types/ui_types.h"

#include <array>

#include "ui/types/ui_name.h"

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
// Swapping two entries or leaving a gap would make UINameText return the wrong text, so it stops
// the build instead.
static_assert(ListedInValueOrder(), "TWOFOLD_UI_NAMES lists the values 0, 1, 2, ... in order");

}  // namespace

std::string_view UINameText(UIName name) {
    const auto i = static_cast<int32_t>(name);
    // Checked while still signed: -1 cast to size_t would be a huge index.
    return i >= 0 && i < kUINameCount ? kNames[static_cast<size_t>(i)].text : std::string_view("Unknown");
}

// The match is exact and case-sensitive: "pause" finds nothing.
std::optional<UIName> UINameFromText(std::string_view text) {
    for (const NameText& entry : kNames)
        if (entry.text == text) return entry.name;
    return std::nullopt;
}

std::string_view UIStateName(UIState state) {
    using enum UIState;
    switch (state) { TWOFOLD_UI_STATES(TWOFOLD_ENUM_CASE_TEXT) }
    return "Unknown";
}

std::string_view UITypeName(UIType type) {
    using enum UIType;
    switch (type) { TWOFOLD_UI_TYPES(TWOFOLD_ENUM_CASE_TEXT) }
    return "Unknown";
}

}  // namespace Kelvor::UI

std::string_view ToastTypeName(ToastType type) {
    using enum ToastType;
    switch (type) { TWOFOLD_TOAST_TYPES(TWOFOLD_ENUM_CASE_TEXT) }
    return "Unknown";
}

}  // namespace twofold
