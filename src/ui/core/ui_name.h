#pragma once
// Screen identifiers. The values are stored and compared as integers, so they never change.
#include <cstdint>
#include <optional>
#include <string_view>

namespace twofold {

namespace Kelvor::UI {

enum class UIName : int32_t {
    None = 0,
    Loading = 1,
    Main = 2,
    SelectLevel = 3,
    Gameplay = 4,
    Pause = 5,
    Setting = 6,
    Shop = 7,
    YesNo = 8,
    GameComplete = 9,
    Gameover = 10,
    Toast = 11,
    Rate = 12,
    DailyReward = 13,
    DailyQuest = 14,
    Themes = 15,
    VideoReward = 16,
    All = 17,
    WaitGameOver = 18,
    NextBlock = 19,
    StartBlock = 20,
    Promote = 21,
    NewQueueBlock = 22,
    ComboToast = 23,
};
inline constexpr int32_t kUINameCount = 24;

std::string_view UINameText(UIName name);
// The identifier with that name ("Pause" -> Pause), for scripts and tools.
std::optional<UIName> UINameFromText(std::string_view text);

}  // namespace Kelvor::UI

}  // namespace twofold
