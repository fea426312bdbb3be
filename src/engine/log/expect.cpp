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

}  // namespace

ContractMode CurrentContractMode() {
    return gMode.load();
}

ScopedContractMode::ScopedContractMode(ContractMode mode) : previous_(gMode.exchange(mode)) {}

ScopedContractMode::~ScopedContractMode() {
    gMode.store(previous_);
}

void ContractBroken(const char* condition, std::string_view message, const char* file, int line,
                    std::atomic<bool>& reported) {
    const std::string text = std::string(file) + ":" + std::to_string(line) + ": expected " + condition +
                             ": " + std::string(message);
    if (gMode.load() == ContractMode::Fatal) {
        std::fprintf(stderr, "twofold: contract broken: %s\n", text.c_str());
        std::fflush(stderr);
        std::abort();
    }
    if (reported.exchange(true)) return;
    Debug::LogError("Contract broken: " + text);
}

}  // namespace engine
