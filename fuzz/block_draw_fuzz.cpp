// libFuzzer target: the draw rules reader on arbitrary text. Rules it accepts must give a usable
// table for any highest block: at least one value, a positive finite sum, values inside the range
// and largest first, and a range that never falls as the highest block rises.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game_core/queue/block_generator.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto rules =
        BlockDrawRules::FromJson(std::string(reinterpret_cast<const char*>(data), size), &error);
    if (!rules) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    BlockGenerator g;
    g.rules = *rules;
    BigNumber lastMin;
    // Finite highest blocks only: the number type compares nothing against its infinity.
    for (const BigNumber& h :
         {BigNumber(2, 0), BigNumber(1.024, 3), BigNumber(65.536, 3), BigNumber(1, 30), BigNumber(1, 150)}) {
        BigNumber min, max;
        g.CalculateRateValue(h, min, max);
        if (g.rateValues.empty() || !(g.sumRate > 0) || !std::isfinite(g.sumRate)) __builtin_trap();
        if (min < lastMin || max < min) __builtin_trap();
        for (size_t i = 0; i < g.rateValues.size(); ++i) {
            const BigNumber& v = g.rateValues[i].value;
            if (v < min || v > max || !(g.rateValues[i].rate > 0)) __builtin_trap();
            if (i > 0 && !(v < g.rateValues[i - 1].value)) __builtin_trap();
        }
        lastMin = min;
    }
    return 0;
}
