#pragma once
// Screen identifiers. The values are stored and compared as integers, so they never change.
// TWOFOLD_UI_NAMES is the one list of them: the enum, its texts and its count are made from it, so a
// new screen is one line here (the next value, at the end).
#include <cstdint>
#include <optional>
#include <string_view>

#include "ui/types/enum_list.h"

#define TWOFOLD_UI_NAMES(X) \
    X(None, 0)              \
    X(Loading, 1)           \
    X(Main, 2)              \
    X(SelectLevel, 3)       \
    X(Gameplay, 4)          \
    X(Pause, 5)             \
    X(Setting, 6)           \
    X(Shop, 7)              \
    X(YesNo, 8)             \
    X(GameComplete, 9)      \
    X(Gameover, 10)         \
    X(Toast, 11)            \
    X(Rate, 12)             \
    X(DailyReward, 13)      \
    X(DailyQuest, 14)       \
    X(Themes, 15)           \
    X(VideoReward, 16)      \
    X(All, 17)              \
    X(WaitGameOver, 18)     \
    X(NextBlock, 19)        \
    X(StartBlock, 20)       \
    X(Promote, 21)          \
    X(NewQueueBlock, 22)    \
    X(ComboToast, 23)       \
    X(Statistics, 24)       \
    X(Achievements, 25)     \
    X(DailyChallenge, 26)

namespace twofold {

namespace Kelvor::UI {

enum class UIName : int32_t { TWOFOLD_UI_NAMES(TWOFOLD_ENUM_VALUE) };
inline constexpr int32_t kUINameCount = 0 TWOFOLD_UI_NAMES(TWOFOLD_ENUM_COUNT);

std::string_view UINameText(UIName name);
// The identifier with that name ("Pause" -> Pause), for scripts and tools.
std::optional<UIName> UINameFromText(std::string_view text);

}  // namespace Kelvor::UI

}  // namespace twofold
