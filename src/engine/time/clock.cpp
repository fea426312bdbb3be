#include "engine/time/clock.h"

#include <algorithm>
#include <limits>

#include <algorithm>

namespace engine {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

double RealClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void RealClock::SleepFor(double seconds, const std::atomic<bool>* cancel) {
    // One wait to the deadline, not a poll: an idle game's workers must not wake the process.
    using std::chrono::steady_clock;
    const steady_clock::time_point until =
        steady_clock::now() +
        std::chrono::duration_cast<steady_clock::duration>(std::chrono::duration<double>(seconds));
    std::unique_lock lock(mutex_);
    cv_.wait_until(lock, until, [&] { return cancel && cancel->load(); });
}

void RealClock::WakeSleepers() {
    // Taking the lock orders this after a sleeper's check of its flag: no wake-up is lost.
    { std::lock_guard lock(mutex_); }
    cv_.notify_all();
}

double VirtualClock::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void VirtualClock::SleepFor(double seconds, const std::atomic<bool>* cancel) {
    std::unique_lock lock(mutex_);
    const double until = now_ + seconds;
    ++sleepers_;
    const auto slot = wake_times_.emplace(until, cancel);
    settled_.notify_all();
    cv_.wait(lock, [&] { return now_ >= until || (cancel && cancel->load()); });
    wake_times_.erase(slot);
    --sleepers_;
    settled_.notify_all();
}

void VirtualClock::BeginWork() {
    std::lock_guard lock(mutex_);
    ++workers_;
}

void VirtualClock::EndWork() {
    {
        std::lock_guard lock(mutex_);
        --workers_;
    }
    settled_.notify_all();
}

void VirtualClock::WakeSleepers() {
    // Taking the lock orders this after a sleeper's check of its flag: no wake-up is lost.
    { std::lock_guard lock(mutex_); }
    cv_.notify_all();
}

void VirtualClock::Advance(double seconds) {
    bool due = false;
    {
        std::unique_lock lock(mutex_);
        // Every announced worker must be asleep with its wake time still ahead.
        settled_.wait(lock, [&] {
            // A sleeper whose cancel flag is up is as good as awake: it wakes to look again.
            int ahead = 0;
            for (auto it = wake_times_.upper_bound(now_); it != wake_times_.end(); ++it)
                if (!it->second || !it->second->load()) ++ahead;
            return ahead >= workers_;
        });
        now_ += seconds;
        due = !wake_times_.empty() && wake_times_.begin()->first <= now_;
    }
    // Only when a sleeper's time has come: waking them all every frame to sleep again costs a
    // headless game more than its own frames.
    if (due) cv_.notify_all();
}

double VirtualClock::NextWakeIn() const {
    std::lock_guard lock(mutex_);
    double next = std::numeric_limits<double>::infinity();
    for (const auto& [until, cancel] : wake_times_) {
        if (cancel && cancel->load()) return 0;
        next = std::min(next, until - now_);
    }
    return std::max(0.0, next);
}

int VirtualClock::sleepers() const {
    std::lock_guard lock(mutex_);
    return sleepers_;
}

}  // namespace engine
