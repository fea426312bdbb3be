#include "services/common/event_thread.h"

#include <algorithm>

namespace twofold::services {

namespace {
// Longest single sleep, so work posted meanwhile for an earlier time is not held up for long.
constexpr double kSlice = 0.05;
}  // namespace

EventThread::EventThread(engine::Clock& clock) : clock_(clock) {
    thread_ = std::thread([this] { Run(); });
}

EventThread::~EventThread() {
    Stop();
}

void EventThread::Post(double delaySeconds, std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    jobs_.emplace(clock_.Now() + std::max(0.0, delaySeconds), std::move(work));
    if (!busy_) {
        busy_ = true;
        clock_.BeginWork();
    }
    wake_.notify_one();
}

void EventThread::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stop_ && !thread_.joinable()) return;
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    clock_.WakeSleepers();
    if (thread_.joinable()) thread_.join();
}

void EventThread::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (jobs_.empty()) {
            if (busy_) {
                busy_ = false;
                clock_.EndWork();
            }
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            continue;
        }
        auto next = jobs_.begin();
        const double wait = next->first - clock_.Now();
        if (wait > 0) {
            lock.unlock();
            clock_.SleepFor(std::min(wait, kSlice), &stop_);
            lock.lock();
            continue;
        }
        std::function<void()> work = std::move(next->second);
        jobs_.erase(next);
        lock.unlock();
        if (work) work();
        lock.lock();
    }
    if (busy_) {
        busy_ = false;
        clock_.EndWork();
    }
}

}  // namespace twofold::services
