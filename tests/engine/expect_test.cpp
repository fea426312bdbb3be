// A broken contract stops a fatal build with its place and message, and a release build logs it
// once per place while the caller's guard goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/expect.h"
#include "engine/log/log.h"

namespace {

// A guarded entry point as the game writes one: refuses a negative count.
int Guarded(int count) {
    if (!TWOFOLD_EXPECT(count >= 0, "a count is never negative")) return -1;
    return count * 2;
}

TEST(ExpectTest, HeldContractPassesInEitherMode) {
    for (engine::ContractMode mode : {engine::ContractMode::Fatal, engine::ContractMode::LogOnce}) {
        engine::ScopedContractMode scoped(mode);
        EXPECT_EQ(Guarded(3), 6);
    }
}

TEST(ExpectDeathTest, FatalModeStopsWithThePlaceAndTheMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            engine::ScopedContractMode fatal(engine::ContractMode::Fatal);
            Guarded(-1);
        },
        "contract broken: .*expect_test.cpp:[0-9]+: expected count >= 0: a count is never negative");
}

TEST(ExpectTest, LogModeLogsOncePerPlaceAndTheGuardStillRefuses) {
    engine::ScopedContractMode logOnly(engine::ContractMode::LogOnce);
    std::vector<std::string> errors;
    engine::Debug::SetConsoleEnabled(false);
    const uint64_t token = engine::Debug::AddListener([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    EXPECT_EQ(Guarded(-1), -1);
    EXPECT_EQ(Guarded(-2), -1);
    const bool other = TWOFOLD_EXPECT(1 + 1 == 3, "another place");
    engine::Debug::RemoveListener(token);
    engine::Debug::SetConsoleEnabled(true);
    EXPECT_FALSE(other);
    ASSERT_EQ(errors.size(), 2u) << "one line for each of the two places";
    EXPECT_NE(errors[0].find("a count is never negative"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("another place"), std::string::npos) << errors[1];
}

}  // namespace
