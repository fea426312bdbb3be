/*
 * Runs delayed steps in order of due time, jumping its own time forward instead of waiting.
 */
#include "gameplay/board/model/board_clock.h"

#include <algorithm>

namespace twofold {

void ResolvingClock::After(float seconds, std::function<void()> step) {
    steps_.push_back({now_ + static_cast<double>(std::max(0.0f, seconds)), nextOrder_++, std::move(step)});
}

double ResolvingClock::RunAll() {
    while (!steps_.empty()) {
        auto next = std::min_element(steps_.begin(), steps_.end(), [](const Step& a, const Step& b) {
            return a.at != b.at ? a.at < b.at : a.order < b.order;
        });
        // Taken out before it runs, since a step that calls After may reallocate steps_ and
        // invalidate next.
        Step step = std::move(*next);
        steps_.erase(next);
        now_ = step.at;
        step.run();  // may ask for more steps
    }
    return now_;
}

}  // namespace twofold
