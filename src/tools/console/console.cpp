/*
 * Collects log lines in one process-wide state guarded by a single mutex. Append is the one way
 * in, for Console::Log and the engine feed alike: it sends a line to the cache or to the current
 * console. The constructor moves the cache over, and the destructor sends later lines back to the
 * cache.
 */
#include "tools/console/console.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>

#include "engine/log/log.h"

namespace twofold::tools {
namespace {

struct CachedLine {
    std::string text;
    // Set for lines the engine log has already written, so that the replay doesn't print them
    // twice.
    bool printed = false;
};

struct ConsoleState {
    std::mutex mutex;
    Console* instance = nullptr;
    std::deque<CachedLine> cache;
    std::deque<std::string> lines;
    bool debugLog = true;
    uint64_t feed = 0;
};

// Created on first use, so logging works however early it starts.
ConsoleState& State() {
    static ConsoleState state;
    return state;
}

template <class T>
void KeepNewest(std::deque<T>& lines) {
    while (lines.size() > Console::kMaxLines) lines.pop_front();
}

void Print(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

Console::Console() {
    ConsoleState& s = State();
    const std::lock_guard lock(s.mutex);
    s.instance = this;
    s.lines.clear();
    for (CachedLine& cached : s.cache) {
        // An unprinted cached line reaches stderr only now, if debugLog is on at this moment.
        if (s.debugLog && !cached.printed) Print(cached.text);
        s.lines.push_back(std::move(cached.text));
    }
    s.cache.clear();
    KeepNewest(s.lines);
}

Console::~Console() {
    ConsoleState& s = State();
    const std::lock_guard lock(s.mutex);
    // A console that a newer one has replaced must not clear its successor's lines.
    if (s.instance == this) {
        s.instance = nullptr;
        s.lines.clear();
    }
}

void Console::SetDebugLog(bool enabled) {
    ConsoleState& s = State();
    const std::lock_guard lock(s.mutex);
    s.debugLog = enabled;
}

void Console::Log(std::string_view line) {
    Append(std::string(line), false);
}

// Trims after adding: with 500 lines held, the 501st pushes out the oldest.
void Console::Append(std::string line, bool alreadyPrinted) {
    ConsoleState& s = State();
    const std::lock_guard lock(s.mutex);
    if (!s.instance) {
        s.cache.push_back({std::move(line), alreadyPrinted});
        KeepNewest(s.cache);
        return;
    }
    if (s.debugLog && !alreadyPrinted) Print(line);
    s.lines.push_back(std::move(line));
    KeepNewest(s.lines);
}

void Console::InstallLogFeed() {
    ConsoleState& s = State();
    {
        const std::lock_guard lock(s.mutex);
        if (s.feed) return;
    }
    // Called with the mutex released: the mutex is not recursive, and a message arriving through
    // the listener locks it in Append.
    const uint64_t token = engine::Debug::AddListener([](engine::LogLevel level, const std::string& message) {
        // Info messages pass unchanged; other levels get their name in brackets in front.
        Append(level == engine::LogLevel::Info
                   ? message
                   : "[" + std::string(engine::LogLevelName(level)) + "] " + message,
               true);
    });
    const std::lock_guard lock(s.mutex);
    s.feed = token;
}

void Console::RemoveLogFeed() {
    ConsoleState& s = State();
    uint64_t token = 0;
    {
        const std::lock_guard lock(s.mutex);
        // Taking the token and zeroing it under one lock means two callers can't both remove the
        // same listener.
        token = s.feed;
        s.feed = 0;
    }
    if (token) engine::Debug::RemoveListener(token);
}

Console* Console::instance() {
    ConsoleState& s = State();
    const std::lock_guard lock(s.mutex);
    return s.instance;
}

std::vector<std::string> Console::Lines() const {
    ConsoleState& s = State();
    const std::lock_guard lock(s.mutex);
    // Returns a copy, so the caller can walk it while other threads log.
    return {s.lines.begin(), s.lines.end()};
}

std::vector<std::string> Console::CachedLines() {
    ConsoleState& s = State();
    const std::lock_guard lock(s.mutex);
    std::vector<std::string> out;
    for (const CachedLine& c : s.cache) out.push_back(c.text);
    return out;
}

void Console::Clear() {
    ConsoleState& s = State();
    const std::lock_guard lock(s.mutex);
    s.lines.clear();
}

}  // namespace twofold::tools
