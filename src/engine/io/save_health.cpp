/*
 * Keeps the latest failure of each target in one map behind one mutex; saving counts as failing
 * while the map holds an entry. Report compares the map before and after its change to decide
 * whether listeners hear of it. It calls them from a copied list after releasing the lock, so a
 * listener may itself call back in here.
 */
#include "engine/io/save_health.h"

#include <map>
#include <mutex>
#include <vector>

#include "engine/log/log.h"

namespace engine {
namespace {

struct Failure {
    std::string message, playerText;
    // Both texts count, so a changed player text alone logs the message again.
    bool operator==(const Failure&) const = default;
};

struct HealthState {
    std::mutex mutex;
    std::map<std::string, Failure> failures;  // target -> the failure last logged
    std::map<uint64_t, SaveHealth::Listener> listeners;
    uint64_t nextToken = 1;
};

HealthState& state() {
    static HealthState s;
    return s;
}

std::vector<SaveHealth::Listener> Listeners(HealthState& s) {
    std::vector<SaveHealth::Listener> out;
    for (const auto& [token, l] : s.listeners) out.push_back(l);
    return out;
}

}  // namespace

void SaveHealth::Report(const std::string& target, bool ok, const std::string& message,
                        const std::string& playerText) {
    HealthState& s = state();
    std::vector<Listener> tell;
    bool nowFailing = false;
    {
        std::lock_guard lock(s.mutex);
        // Taken before the change: with two targets failing, the first recovery leaves one entry
        // and tells nobody, the second empties the map and sends false.
        const bool wasFailing = !s.failures.empty();
        auto it = s.failures.find(target);
        if (ok) {
            if (it == s.failures.end()) return;
            s.failures.erase(it);
            Debug::Log("Saving works again: " + target);
        } else {
            const Failure failure{message, playerText};
            if (it != s.failures.end() && it->second == failure) return;  // said already
            s.failures[target] = failure;
            Debug::LogError(message);
        }
        nowFailing = !s.failures.empty();
        if (nowFailing != wasFailing) tell = Listeners(s);
    }
    for (const Listener& l : tell) l(nowFailing);
}

void SaveHealth::Forget(const std::string& target) {
    HealthState& s = state();
    std::lock_guard lock(s.mutex);
    // If this empties the map, the next failure counts as a first one and listeners get true
    // again.
    s.failures.erase(target);
}

bool SaveHealth::failing() {
    HealthState& s = state();
    std::lock_guard lock(s.mutex);
    return !s.failures.empty();
}

std::string SaveHealth::PlayerText() {
    HealthState& s = state();
    std::lock_guard lock(s.mutex);
    // In order of target path, not of time.
    for (const auto& [target, failure] : s.failures)
        if (!failure.playerText.empty()) return failure.playerText;
    return {};
}

uint64_t SaveHealth::AddListener(Listener listener) {
    HealthState& s = state();
    std::lock_guard lock(s.mutex);
    const uint64_t token = s.nextToken++;
    s.listeners[token] = std::move(listener);
    return token;
}

void SaveHealth::RemoveListener(uint64_t token) {
    HealthState& s = state();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(token);
}

void SaveHealth::ResetForTests() {
    HealthState& s = state();
    std::lock_guard lock(s.mutex);
    // Listeners and the token count stay.
    s.failures.clear();
}

}  // namespace engine
