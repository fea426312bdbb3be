#pragma once
// The numbers behind the queue's draw and the milestones it leads to, read from
// config/block_draw.json so a designer can change them and compare simulator runs:
//   - the range rule: min starts at firstMin with the factor firstFactor; while min x factor is
//     below the highest block, min doubles and the factor grows by factorGrowth up to factorCap;
//     max = min x maxOverMin;
//   - the table: one weight per dealt value, largest value first, each divided by weightDivisor;
//   - the milestones: a new highest block above targetAbove shows the target popup, a range rise
//     pays rangeCoins.
// The game and the simulator read the same file through this loader.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/numbers/big_number.h"

namespace twofold {

struct BlockDrawRules {
    double firstMin = 2;
    double firstFactor = 512;
    double factorGrowth = 4;
    double factorCap = 4096;
    double maxOverMin = 32;
    std::vector<double> weights{1, 2, 3, 4, 5, 6};
    double weightDivisor = 6;
    double targetAbove = 256;
    int32_t rangeCoins = 5;

    // The dealt range for a highest block.
    void CalculateMinMaxBlockValue(BigNumber highBlockValue, BigNumber& min, BigNumber& max) const;
    // How many values a range deals (min, 2 min, ... max): the number of weights the table needs.
    int ValuesPerRange() const;
    float RateAt(int index) const;  // the table weight of the index-th value, largest first

    // The rules the game has always played by.
    static BlockDrawRules Default();
    // Nothing for text that does not hold valid rules; `error` then names the field at fault.
    static std::optional<BlockDrawRules> FromJson(const std::string& text, std::string* error);
    // <configDir>/block_draw.json; nothing, with the reason in `error`, when missing or invalid.
    static std::optional<BlockDrawRules> LoadFromConfigDir(const std::string& configDir, std::string* error);
    // <assetDir>/config/block_draw.json, falling back to Default() with a warning, as the other
    // configuration assets do.
    static BlockDrawRules LoadFromAssetDir(const std::string& assetDir);

    bool operator==(const BlockDrawRules&) const = default;
};

}  // namespace twofold
