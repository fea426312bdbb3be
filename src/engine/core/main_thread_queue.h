#pragma once
// Work handed to the main thread from any thread. The scene runs what is queued once per frame,
// in the order it was queued.
#include <functional>

namespace engine {

class MainThreadQueue {
  public:
    static void Enqueue(std::function<void()> action);
    // Runs everything queued so far; work queued meanwhile waits for the next call.
    static void RunPending();
    static size_t PendingCount();
    // Called (from the enqueuing thread) after each Enqueue, so a window waiting for input wakes
    // up for work handed over by another thread. Set by the platform; empty: none.
    static void SetWakeHook(std::function<void()> hook);
};

}  // namespace engine
