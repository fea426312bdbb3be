#include "engine/time/clock.h"

#include <thread>

namespace engine {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

double RealClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void RealClock::SleepFor(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double VirtualClock::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void VirtualClock::SleepFor(double seconds) {
    std::unique_lock lock(mutex_);
    const double until = now_ + seconds;
    ++sleepers_;
    cv_.wait(lock, [&] { return now_ >= until; });
    --sleepers_;
}

void VirtualClock::Advance(double seconds) {
    {
        std::lock_guard lock(mutex_);
        now_ += seconds;
    }
    cv_.notify_all();
}

int VirtualClock::sleepers() const {
    std::lock_guard lock(mutex_);
    return sleepers_;
}

}  // namespace engine
