/*
 * Keeps one process-wide Space flag in a relaxed atomic, which orders no other data.
 */
#include "gameplay/block/developer_keys.h"

#include <atomic>

namespace {
std::atomic<bool> g_space{false};
}

bool DeveloperKeys::SpaceHeld() {
    return g_space.load(std::memory_order_relaxed);
}
void DeveloperKeys::SetSpaceHeld(bool held) {
    g_space.store(held, std::memory_order_relaxed);
}
