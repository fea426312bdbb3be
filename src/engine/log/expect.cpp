/*
 * Carries out what a failed TWOFOLD_EXPECT does: one atomic mode picks between aborting and
 * logging an error, and a shared round number, compared with the counter each place keeps, limits
 * the log to one line per place and round.
 */
#include "engine/log/expect.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log/log.h"

namespace engine {

namespace {

#if defined(TWOFOLD_CONTRACTS_FATAL) && TWOFOLD_CONTRACTS_FATAL
constexpr ContractMode kBuildMode = ContractMode::Fatal;
#else
constexpr ContractMode kBuildMode = ContractMode::LogOnce;
#endif

std::atomic<ContractMode> gMode{kBuildMode};
// Which round of reports is current: a place logs once per round (0 is "never reported").
std::atomic<unsigned> gReportRound{1};

}  // namespace

ContractMode CurrentContractMode() {
    return gMode.load();
}

ScopedContractMode::ScopedContractMode(ContractMode mode) : previous_(gMode.exchange(mode)) {
    gReportRound.fetch_add(1);
}

ScopedContractMode::~ScopedContractMode() {
    gMode.store(previous_);
}

void ContractBroken(const char* condition, std::string_view message, const char* file, int line,
                    std::atomic<unsigned>& reportedIn) {
    const std::string text = std::string(file) + ":" + std::to_string(line) + ": expected " + condition +
                             ": " + std::string(message);
    if (gMode.load() == ContractMode::Fatal) {
        std::fprintf(stderr, "twofold: contract broken: %s\n", text.c_str());
        std::fflush(stderr);
        std::abort();
    }
    const unsigned round = gReportRound.load();
    // The exchange stores and compares in one step, so of several threads failing here together
    // one logs. A fresh counter of 0 in round 1 logs; the next failure finds 1 and returns.
    if (reportedIn.exchange(round) == round) return;
    Debug::LogError("Contract broken: " + text);
}

}  // namespace engine
