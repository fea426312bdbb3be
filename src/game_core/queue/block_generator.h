#pragma once
// Which values the queue deals: the range rule (rising with the highest block), the weighted table
// built from it, and the weighted draw, all following the rules of config/block_draw.json (with the
// stock rules the smallest value is six times as likely as the largest).
#include <cstdint>
#include <random>
#include <vector>

#include "base/numbers/big_number.h"
#include "game_core/queue/block_draw_rules.h"

namespace twofold {

struct RateValue {
    float rate = 0;
    BigNumber value;
};

// The generator behind every draw, one per thread; seeded from the command line's --seed for
// repeatable games (the simulator seeds each game on its own thread).
class BlockRandom {
  public:
    static void SetSeed(uint64_t seed);
    static std::mt19937_64& Engine();
    // Uniform over the closed range [0, max].
    static float UniformClosed(float max);
};

class BlockGenerator {
  public:
    BlockDrawRules rules;               // the range rule and the weights the table is built from
    std::vector<RateValue> rateValues;  // largest value first
    float sumRate = 0;

    void CalculateMinMaxBlockValue(BigNumber highBlockValue, BigNumber& min, BigNumber& max) const {
        rules.CalculateMinMaxBlockValue(highBlockValue, min, max);
    }
    // Rebuilds the table for the highest block; returns the range through min and max.
    void CalculateRateValue(BigNumber highBlockValue, BigNumber& min, BigNumber& max);
    BigNumber RandomByRate() const;
    // The draw for a given r in [0, sumRate] (the table walk, exposed for tests).
    BigNumber ValueAt(float r) const;
};

}  // namespace twofold
