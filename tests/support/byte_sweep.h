#pragma once
// The values a byte-change sweep over a file tries at one position: all 256 normally. Sanitizer
// builds run such sweeps tens of times slower, so there each position gets the edges (zero, all
// ones, one off either way, the top bit flipped) and eight values drawn from a seed fixed per
// position, the same in every run; the full sweep stays with the normal build and the fuzzers.
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace test_support {

inline std::vector<int> ReplacementBytes(size_t position, uint8_t original) {
    std::vector<int> values;
#ifdef TWOFOLD_SANITIZED
    std::mt19937 random(static_cast<std::mt19937::result_type>(20261225 + position));
    values = {0, 0xFF, (original + 1) & 0xFF, (original + 0xFF) & 0xFF, original ^ 0x80};
    std::uniform_int_distribution<int> any(0, 255);
    for (int k = 0; k < 8; ++k) values.push_back(any(random));
#else
    (void)position, (void)original;
    for (int v = 0; v < 256; ++v) values.push_back(v);
#endif
    return values;
}

}  // namespace test_support
