#pragma once
// The on-screen log of the developer tools. Lines logged before a console exists wait in a cache
// and are replayed, in order, when one is created; afterwards they go straight to it. The engine's
// log reaches it through a feed installed at start-up (--dev), so start-up lines are kept too.
// Both the cache and the console keep the newest kMaxLines lines only. Safe from any thread.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace twofold::tools {

class Console {
  public:
    static constexpr std::size_t kMaxLines = 500;

    // Becomes the instance and takes the cached lines (there is one console at a time).
    Console();
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Whether lines logged through Console::Log are also written to stderr.
    static void SetDebugLog(bool enabled);

    // Appends a line (to the cache while there is no console).
    static void Log(std::string_view line);
    // Engine log lines go to the console from now on (they are printed by the log itself).
    static void InstallLogFeed();
    static void RemoveLogFeed();

    static Console* instance();
    // The console's lines, oldest first.
    std::vector<std::string> Lines() const;
    // Lines waiting for a console.
    static std::vector<std::string> CachedLines();
    // Empties the console (a button of the panel).
    void Clear();

  private:
    static void Append(std::string line, bool alreadyPrinted);
};

}  // namespace twofold::tools
