#pragma once
// A rewarded video that pays coins: the wallet pays only a video watched to its reward, and the
// daily quests hear of it ("WatchVideoAds"). The caller is told once how the video ended, from the
// ads manager's events (a video closed before its reward calls back neither way).
#include <cstdint>
#include <functional>
#include <string>

namespace twofold {

enum class VideoEnd {
    Paid,         // watched to its reward: the coins are the player's
    ClosedEarly,  // shown, closed before its reward: nothing paid
    Failed,       // failed to load or to show (the ads manager's failure callback)
    NoVideo,      // no ads manager or no network serves rewarded videos
};

// Shows a rewarded video for `coins`; `ended` is called once, when it is over (at once when no
// video can be shown).
void WatchVideoForCoins(int32_t coins, std::string reason, std::function<void(VideoEnd)> ended);

}  // namespace twofold
