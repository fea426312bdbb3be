// The browser form of the event thread: a page has one thread, so the work waits for the
// browser's timers instead and runs on that thread between frames, in the same order (due time,
// then the order posted). What it hands to the game still goes through the main-thread queue.
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "services/common/event_thread.h"

namespace twofold::services {
namespace {

// Threads still alive: a timer that fires after its thread is gone does nothing.
std::set<EventThread*>& Alive() {
    static std::set<EventThread*> alive;
    return alive;
}

}  // namespace

void EventThread::Wake(void* self) {
    auto* thread = static_cast<EventThread*>(self);
    if (Alive().count(thread)) thread->Run();
}

void EventThread::Schedule(double due) {
    emscripten_set_timeout(&EventThread::Wake, std::max(0.0, std::ceil((due - clock_.Now()) * 1000)), this);
}

EventThread::EventThread(engine::Clock& clock) : clock_(clock) {
    Alive().insert(this);
}

EventThread::~EventThread() {
    Stop();
    Alive().erase(this);
}

void EventThread::Post(double delaySeconds, std::function<void()> work) {
    if (stop_) return;
    const double due = clock_.Now() + std::max(0.0, delaySeconds);
    jobs_.emplace(due, std::move(work));
    if (!busy_) {
        busy_ = true;
        clock_.BeginWork();
    }
    Schedule(due);
}

void EventThread::Stop() {
    stop_ = true;
    jobs_.clear();
    if (busy_) {
        busy_ = false;
        clock_.EndWork();
    }
}

void EventThread::Run() {
    // Everything due by now, in order; work posted meanwhile for now runs in this pass too.
    while (!stop_ && !jobs_.empty() && jobs_.begin()->first <= clock_.Now()) {
        std::function<void()> work = std::move(jobs_.begin()->second);
        jobs_.erase(jobs_.begin());
        if (work) work();
    }
    // A timer that fired a little early: look again when the first job is due.
    if (!stop_ && !jobs_.empty()) {
        Schedule(jobs_.begin()->first);
    } else if (busy_) {
        busy_ = false;
        clock_.EndWork();
    }
}

}  // namespace twofold::services
