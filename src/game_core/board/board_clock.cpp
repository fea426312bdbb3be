#include "game_core/board/board_clock.h"

#include <algorithm>
#include <limits>

namespace twofold {

void ResolvingClock::After(float seconds, std::function<void()> step) {
    steps_.push_back({now_ + static_cast<double>(std::max(0.0f, seconds)), nextOrder_++, std::move(step)});
}

bool ResolvingClock::RunNext(double limit) {
    auto next = std::min_element(steps_.begin(), steps_.end(), [](const Step& a, const Step& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
    if (next == steps_.end() || next->at > limit) return false;
    Step step = std::move(*next);
    steps_.erase(next);
    now_ = step.at;
    step.run();  // may ask for more steps
    return true;
}

double ResolvingClock::RunAll() {
    while (RunNext(std::numeric_limits<double>::infinity())) {
    }
    return now_;
}

void ResolvingClock::RunUntil(double time) {
    while (RunNext(time)) {
    }
    now_ = std::max(now_, time);
}

}  // namespace twofold
