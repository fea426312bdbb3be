#include "game_core/queue/block_generator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace twofold {

namespace {
// One per thread: the simulator plays games on several threads at once, each from its own seed.
std::mt19937_64& Generator() {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    return generator;
}
}  // namespace

void BlockRandom::SetSeed(uint64_t seed) {
    Generator().seed(seed);
}
std::mt19937_64& BlockRandom::Engine() {
    return Generator();
}

float BlockRandom::UniformClosed(float max) {
    if (!(max > 0)) return 0;
    // The half-open distribution up to the next float above max covers max itself.
    std::uniform_real_distribution<float> d(0.0f,
                                            std::nextafter(max, std::numeric_limits<float>::infinity()));
    return std::min(d(Generator()), max);
}

void BlockGenerator::CalculateRateValue(BigNumber h, BigNumber& min, BigNumber& max) {
    rateValues.clear();
    sumRate = 0;
    CalculateMinMaxBlockValue(h, min, max);
    BigNumber v = max;
    for (int i = 0; i < static_cast<int>(rules.weights.size()) && v >= min; ++i) {
        const RateValue entry{rules.RateAt(i), v};
        // A value weighted zero is never dealt, not even by a draw of exactly 0.
        if (entry.rate > 0) {
            rateValues.push_back(entry);
            sumRate += entry.rate;
        }
        v = (v / 2.0).compressed();
    }
}

BigNumber BlockGenerator::ValueAt(float r) const {
    if (rateValues.empty()) return BigNumber(2.0, 0);
    float running = 0;
    for (const RateValue& entry : rateValues) {
        running += entry.rate;
        if (r <= running) return entry.value;
    }
    return rateValues.back().value;
}

BigNumber BlockGenerator::RandomByRate() const {
    if (rateValues.empty()) return BigNumber(2.0, 0);
    return ValueAt(BlockRandom::UniformClosed(sumRate));
}

}  // namespace twofold
