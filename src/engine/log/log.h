#pragma once
// Log lines at three levels. Lines go to stderr and to every listener (the in-game console).
// Safe to call from any thread; listeners are called on the thread that logs.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class Debug {
  public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    using Listener = std::function<void(LogLevel, const std::string&)>;
    // Returns a token for RemoveListener.
    static uint64_t AddListener(Listener listener);
    static void RemoveListener(uint64_t token);

    // Lines below this level are not printed to stderr (listeners still get them). Tests and
    // headless runs lower the noise with this.
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);
};

}  // namespace engine
