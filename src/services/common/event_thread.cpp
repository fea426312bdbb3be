#include "services/common/event_thread.h"

#include <algorithm>
#include <limits>

namespace twofold::services {

EventThread::EventThread(engine::Clock& clock) : clock_(clock) {
    thread_ = std::thread([this] { Run(); });
}

EventThread::~EventThread() {
    Stop();
}

void EventThread::Post(double delaySeconds, std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    const double due = clock_.Now() + std::max(0.0, delaySeconds);
    jobs_.emplace(due, std::move(work));
    if (!busy_) {
        busy_ = true;
        clock_.BeginWork();
    }
    wake_.notify_one();
    // Sooner than the thread sleeps for: cut its sleep short so it looks again.
    if (due < sleeping_until_) {
        interrupt_ = true;
        clock_.WakeSleepers();
    }
}

void EventThread::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stop_ && !thread_.joinable()) return;
        stop_ = true;
        interrupt_ = true;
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
            // The whole wait in one sleep: on the virtual clock every wake-up costs the headless
            // loop a round trip, and a sooner job posted meanwhile interrupts it.
            sleeping_until_ = next->first;
            interrupt_ = false;
            lock.unlock();
            clock_.SleepFor(wait, &interrupt_);
            lock.lock();
            sleeping_until_ = std::numeric_limits<double>::infinity();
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
