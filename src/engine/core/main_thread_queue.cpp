/*
 * Collects actions under a mutex and runs them on the thread that calls RunPending. Neither the
 * actions nor the wake hook run with the lock held, so they may call Enqueue without deadlock.
 */
#include "engine/core/main_thread_queue.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
std::function<void()> g_wake;
}  // namespace

void MainThreadQueue::Enqueue(std::function<void()> action) {
    if (!action) return;
    std::function<void()> wake;
    {
        std::lock_guard lock(g_mutex);
        g_queue.push_back(std::move(action));
        // Copied under the lock, because SetWakeHook may replace g_wake once it is released.
        wake = g_wake;
    }
    if (wake) wake();
}

void MainThreadQueue::SetWakeHook(std::function<void()> hook) {
    std::lock_guard lock(g_mutex);
    g_wake = std::move(hook);
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        batch.swap(g_queue);
    }
    for (auto& action : batch) action();
}

size_t MainThreadQueue::PendingCount() {
    std::lock_guard lock(g_mutex);
    return g_queue.size();
}

}  // namespace engine
