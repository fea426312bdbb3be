/*
 * Sends each message through Write to stderr and to the registered listeners. One mutex guards the
 * listeners and the console settings: Write prints and copies the listener list while holding it,
 * then calls the copies after letting it go.
 */
#include "engine/log/log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<uint64_t, Debug::Listener>> listeners;
    uint64_t next_token = 1;
    LogLevel console_level = LogLevel::Info;
    bool console_enabled = true;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "info";
}

void Debug::Log(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Debug::Write(LogLevel level, std::string_view message) {
    LogState& s = state();
    std::vector<std::pair<uint64_t, Listener>> listeners;
    // A string_view need not end in a terminator, which the %s below needs, and listeners take a
    // std::string.
    const std::string text(message);
    {
        std::lock_guard lock(s.mutex);
        // Relies on the order of the enum: with the level at Warning, Info is dropped while
        // Warning and Error are printed.
        if (s.console_enabled && level >= s.console_level)
            std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
        // A listener removed while this message is being delivered may still receive it from the
        // copy.
        listeners = s.listeners;
    }
    // Called outside the lock so a listener may log or unregister itself.
    for (auto& [token, listener] : listeners) listener(level, text);
}

uint64_t Debug::AddListener(Listener listener) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    const uint64_t token = s.next_token++;
    s.listeners.emplace_back(token, std::move(listener));
    return token;
}

void Debug::RemoveListener(uint64_t token) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // An unknown token matches nothing, so removing a listener twice does no harm.
    std::erase_if(s.listeners, [token](const auto& p) { return p.first == token; });
}

void Debug::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().console_level = level;
}

void Debug::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(state().mutex);
    state().console_enabled = enabled;
}

}  // namespace engine
