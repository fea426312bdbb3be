#include <gtest/gtest.h>

#include "engine/prefs/player_prefs.h"
#include "support/byte_sweep.h"

// Every truncation and single-byte change of a stored-preferences file either parses to a store
// that writes back consistently or is refused; none is half-read.
TEST(StoredPreferencesFile, EveryTruncationAndByteChangeReadsOrIsRefused) {
    engine::PlayerPrefs::Entries entries = {
        {"ust-level-", int32_t{3}}, {"ust-timeplay-", 12.5f}, {"saveBoard", std::string("{\"Items\":[]}")}};
    const std::string seed = engine::PlayerPrefs::Serialize(entries);
    ASSERT_EQ(engine::PlayerPrefs::Parse(seed), entries);
    // A cut file is never taken for a smaller store; only trailing whitespace may go.
    for (size_t n = 0; n < seed.size(); ++n) {
        auto parsed = engine::PlayerPrefs::Parse(seed.substr(0, n));
        if (parsed) {
            EXPECT_EQ(*parsed, entries) << "truncated to " << n;
        }
    }
    std::string copy = seed;
    for (size_t i = 0; i < seed.size(); ++i) {
        for (const int v : test_support::ReplacementBytes(i, static_cast<uint8_t>(seed[i]))) {
            copy[i] = static_cast<char>(v);
            if (auto parsed = engine::PlayerPrefs::Parse(copy)) {
                EXPECT_EQ(engine::PlayerPrefs::Serialize(
                              *engine::PlayerPrefs::Parse(engine::PlayerPrefs::Serialize(*parsed))),
                          engine::PlayerPrefs::Serialize(*parsed));
            }
        }
        copy[i] = seed[i];
    }
}
