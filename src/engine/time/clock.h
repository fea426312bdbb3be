#pragma once
// One clock abstraction for the whole program. The real clock reads the steady system clock; the
// virtual clock moves only when told to, so headless runs are deterministic and as fast as the CPU
// allows. Worker threads wait through SleepFor, which on the virtual clock waits for virtual time.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since the clock was made.
    virtual double Now() const = 0;
    // Blocks the calling thread until `seconds` of this clock's time have passed, or until `cancel`
    // (when given) is set and WakeSleepers is called.
    virtual void SleepFor(double seconds, const std::atomic<bool>* cancel = nullptr) = 0;
    // Wakes sleepers whose cancel flag is set, so a worker can be stopped and joined even when
    // virtual time stands still.
    virtual void WakeSleepers() {}
    // A worker thread that sleeps on this clock announces itself for as long as it runs. The
    // virtual clock then advances only while every such worker is asleep, so what the worker does
    // between its sleeps happens at the same virtual time in every run.
    virtual void BeginWork() {}
    virtual void EndWork() {}
    virtual bool IsVirtual() const = 0;
};

class RealClock final : public Clock {
  public:
    RealClock();
    double Now() const override;
    void SleepFor(double seconds, const std::atomic<bool>* cancel = nullptr) override;
    void WakeSleepers() override;
    bool IsVirtual() const override { return false; }

  private:
    std::chrono::steady_clock::time_point start_;
    std::mutex mutex_;
    std::condition_variable cv_;  // WakeSleepers: a cancel flag may have been set
};

class VirtualClock final : public Clock {
  public:
    double Now() const override;
    void SleepFor(double seconds, const std::atomic<bool>* cancel = nullptr) override;
    void WakeSleepers() override;
    void BeginWork() override;
    void EndWork() override;
    bool IsVirtual() const override { return true; }
    // Waits until every announced worker sleeps, then moves time forward and wakes sleepers whose
    // time has come.
    void Advance(double seconds);
    // Number of threads currently blocked in SleepFor (lets a headless loop wait for workers to
    // reach their next sleep before advancing, so their progress is deterministic).
    int sleepers() const;
    // Seconds until the earliest sleeper wakes (0 for one whose cancel flag is up), infinity with
    // none asleep: how far a host may move the clock before a worker has work again.
    double NextWakeIn() const;

  private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::condition_variable settled_;  // a worker went to sleep or ended
    double now_ = 0;
    int sleepers_ = 0;
    int workers_ = 0;
    // When each sleeper wakes, with its cancel flag. A sleeper whose time has come, or whose flag
    // is up, counts as awake from that moment, even before its thread runs again, so the next
    // Advance waits for it.
    std::multimap<double, const std::atomic<bool>*> wake_times_;
};

}  // namespace engine
