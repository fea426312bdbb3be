#pragma once
// A caller's promise that cannot be broken by a player, a file or the network, only by a mistake
// in our own code: TWOFOLD_EXPECT(cond, message) is true when `cond` holds. When it does not, the
// debug, ci and sanitizer builds stop at once (abort with the place and message on stderr), so the
// mistake shows in the test that made it; a release build logs it as an error once per place and
// goes on, and the caller's guard keeps the game running:
//     if (!TWOFOLD_EXPECT(slot.IsValid(), "Smash: no such slot")) return GameResult::NoSuchSlot;
// Which of the two a build does is set by TWOFOLD_CONTRACTS_FATAL (CMake: TWOFOLD_CONTRACTS).
#include <atomic>
#include <string_view>

namespace engine {

enum class ContractMode { Fatal, LogOnce };

// The build's mode; tests of the release behaviour switch it for their own duration. A scope also
// starts the once-per-place reports afresh, so a test that runs twice in one process sees its own.
ContractMode CurrentContractMode();
class ScopedContractMode {
  public:
    explicit ScopedContractMode(ContractMode mode);
    ~ScopedContractMode();
    ScopedContractMode(const ScopedContractMode&) = delete;
    ScopedContractMode& operator=(const ScopedContractMode&) = delete;

  private:
    ContractMode previous_;
};

// Reports a broken contract: aborts in Fatal mode, else logs unless this place (`reportedIn`) has
// already been reported since the last ScopedContractMode began.
void ContractBroken(const char* condition, std::string_view message, const char* file, int line,
                    std::atomic<unsigned>& reportedIn);

}  // namespace engine

#define TWOFOLD_EXPECT(cond, message)                                                         \
    (static_cast<bool>(cond) || [](std::string_view twofoldMessage) {                         \
        static std::atomic<unsigned> twofoldReported{0};                                      \
        ::engine::ContractBroken(#cond, twofoldMessage, __FILE__, __LINE__, twofoldReported); \
        return false;                                                                         \
    }(message))
