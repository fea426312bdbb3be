#include "base/services/main_thread_dispatcher.h"

#include <atomic>

#include "engine/core/main_thread_queue.h"
#include "engine/log/log.h"

namespace twofold {

namespace {
// Read from any thread, so not a scene reference.
std::atomic<MainThreadDispatcher*> g_instance{nullptr};
}  // namespace

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    MainThreadDispatcher* d = g_instance.load(std::memory_order_acquire);
    if (!d)
        engine::Debug::LogError(
            "MainThreadDispatcher: none in the scene. Add a MainThreadDispatcher object to the scene "
            "before queueing work for the main thread.");
    return d;
}

bool MainThreadDispatcher::Post(std::function<void()> action) {
    // Only the dispatcher's existence is checked here: another thread must not call into a scene
    // object that the main thread may be destroying.
    if (!Instance()) return false;
    engine::MainThreadQueue::Enqueue(std::move(action));
    return true;
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    // The scene drains this queue every frame, right after input and before Update.
    engine::MainThreadQueue::Enqueue(std::move(action));
}

void MainThreadDispatcher::Awake() {
    MainThreadDispatcher* expected = nullptr;
    g_instance.compare_exchange_strong(expected, this, std::memory_order_acq_rel);
}

void MainThreadDispatcher::OnDestroy() {
    MainThreadDispatcher* self = this;
    g_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

}  // namespace twofold
