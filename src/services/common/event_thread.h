#pragma once
// The thread an outside service raises its events on. Work posted with a delay runs on that thread
// once the clock has moved on by the delay, in the order of its due times (equal times in the order
// posted). On the virtual clock the thread counts as a worker only while it has work, so headless
// runs neither race ahead of a due event nor wait for an idle thread. In a browser (web/) the work
// waits for the page's timers and runs on its one thread instead.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <thread>

#include "engine/time/clock.h"

namespace twofold::services {

class EventThread {
  public:
    explicit EventThread(engine::Clock& clock);
    ~EventThread();
    EventThread(const EventThread&) = delete;
    EventThread& operator=(const EventThread&) = delete;

    // Any thread. Work posted after Stop is dropped.
    void Post(double delaySeconds, std::function<void()> work);
    // Drops what is still waiting and joins the thread; called before the clock goes away.
    void Stop();
    engine::Clock& clock() { return clock_; }

  private:
    void Run();
#ifdef __EMSCRIPTEN__
    // The browser form: a page timer for the job due at `due`, which runs what is due then.
    void Schedule(double due);
    static void Wake(void* self);
#endif
    engine::Clock& clock_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<double, std::function<void()>> jobs_;  // due time -> work
    bool busy_ = false;                                  // announced to the clock as a worker
    std::atomic<bool> stop_{false};
    std::atomic<bool> interrupt_{false};  // ends the current sleep (a sooner job, or Stop)
    double sleeping_until_ = std::numeric_limits<double>::infinity();  // under mutex_
    std::thread thread_;
};

}  // namespace twofold::services
