#pragma once
// How the saves of this run are going. Every save path reports each outcome here, under the path
// it writes: a failure is logged once per change of its text (a full disk is not worth 60 lines a
// second), a recovery once, and listeners hear when saving as a whole stops or starts working.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class SaveHealth {
  public:
    // `message` is the log line of a failure; ignored on success. `playerText`, when given, is what
    // the player is told about it instead of the usual words (a cause that is not the disk).
    static void Report(const std::string& target, bool ok, const std::string& message,
                       const std::string& playerText = {});
    // The target is gone (its file closed): it no longer counts as failing, and nobody is told.
    static void Forget(const std::string& target);

    static bool failing();
    // The player text of a failure that has one, or "".
    static std::string PlayerText();
    // Called on the reporting thread with true when a first target starts failing and with false
    // when the last failing one works again.
    using Listener = std::function<void(bool failing)>;
    static uint64_t AddListener(Listener listener);
    static void RemoveListener(uint64_t token);

    static void ResetForTests();
};

}  // namespace engine
