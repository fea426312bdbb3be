/*
 * Turns JSON text into checked draw rules and works out the dealt range and the rates from them.
 * Loading runs from LoadFromAssetDir through LoadFromConfigDir to FromJson, which hands one rules
 * object to three section readers in turn. The first failed check ends the reading and its message
 * travels back through the error pointer, so callers get a complete set of rules or none. The
 * calculations at the end keep no state and also guard against rules that were filled in by hand.
 */
#include "game_core/queue/block_draw_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/io/atomic_file.h"
#include "engine/json/json_utility.h"
#include "engine/log/log.h"

namespace twofold {

namespace {

using nlohmann::json;

// A range from min to min x 2^63 holds 64 values, so this limit on the weights also sets the upper
// bound of maxOverMin.
constexpr size_t kMaxWeights = 64;
// Far beyond any block a game reaches, and far below the number type's infinity even times
// maxOverMin.
const double kMaxFirstMin = std::ldexp(1.0, 100);

// Rounds the exponent and raises 2 to it again: 32 gives 5 and back 32, while 48 gives about 5.58,
// rounds to 6 and comes back as 64, so it fails. Zero, negative numbers and fractions are turned
// away before the logarithm.
bool IsPowerOfTwo(double v) {
    return std::isfinite(v) && v >= 1 && std::exp2(std::round(std::log2(v))) == v;
}

// Returns false in every case, so that a check can report and leave in one statement; a null error
// pointer just drops the message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// The returned pointer points into root and is valid only while root lives unchanged.
const json* Section(const json& root, const char* name, std::string* error) {
    const auto it = root.find(name);
    if (it == root.end()) {
        Fail(error, std::string(name) + " is missing");
        return nullptr;
    }
    if (!it->is_object()) {
        Fail(error, std::string(name) + " is not an object");
        return nullptr;
    }
    return &*it;
}

// The value reaches out before the finiteness check, so after a failure out may hold an unusable
// number; FromJson drops the whole rules object then.
bool ReadNumber(const json& section, const std::string& path, const char* key, double& out,
                std::string* error) {
    const std::string field = path + "." + key;
    const auto it = section.find(key);
    if (it == section.end()) return Fail(error, field + " is missing");
    if (!it->is_number()) return Fail(error, field + " is not a number");
    out = it->get<double>();
    if (!std::isfinite(out)) return Fail(error, field + " is not finite");
    return true;
}

bool ReadRange(const json& root, BlockDrawRules& r, std::string* error) {
    const json* s = Section(root, "range", error);
    if (!s) return false;
    if (!ReadNumber(*s, "range", "firstMin", r.firstMin, error) ||
        !ReadNumber(*s, "range", "firstFactor", r.firstFactor, error) ||
        !ReadNumber(*s, "range", "factorGrowth", r.factorGrowth, error) ||
        !ReadNumber(*s, "range", "factorCap", r.factorCap, error) ||
        !ReadNumber(*s, "range", "maxOverMin", r.maxOverMin, error))
        return false;
    // The dealt values must be blocks the board can make: powers of two from 2.
    if (!IsPowerOfTwo(r.firstMin) || r.firstMin < 2 || r.firstMin > kMaxFirstMin)
        return Fail(error, "range.firstMin must be a power of two from 2 to 2^100 (a block value)");
    if (!IsPowerOfTwo(r.maxOverMin) || r.maxOverMin > std::ldexp(1.0, static_cast<int>(kMaxWeights - 1)))
        return Fail(error, "range.maxOverMin must be a power of two from 1 to 2^63");
    if (!(r.firstFactor > 0)) return Fail(error, "range.firstFactor must be above 0");
    // Each step must raise the threshold, or the range would fall as the highest block rises.
    if (!(r.factorGrowth >= 1)) return Fail(error, "range.factorGrowth must be at least 1");
    // A lower cap would cut the factor at the first step: from 512 down to 256, the threshold
    // would stay at 4 x 256 = 1024, the same as 2 x 512, instead of rising.
    if (!(r.factorCap >= r.firstFactor))
        return Fail(error, "range.factorCap must be at least range.firstFactor");
    return true;
}

// Must run after ReadRange, because the number of weights it expects comes from the maxOverMin
// read there.
bool ReadTable(const json& root, BlockDrawRules& r, std::string* error) {
    const json* s = Section(root, "table", error);
    if (!s) return false;
    if (!ReadNumber(*s, "table", "weightDivisor", r.weightDivisor, error)) return false;
    if (!(r.weightDivisor > 0)) return Fail(error, "table.weightDivisor must be above 0");
    const auto it = s->find("weights");
    if (it == s->end()) return Fail(error, "table.weights is missing");
    if (!it->is_array()) return Fail(error, "table.weights is not a list");
    if (it->empty()) return Fail(error, "table.weights is empty");
    // The rules object starts with the built-in weights, which would otherwise stay in front of
    // the ones read here.
    r.weights.clear();
    for (size_t i = 0; i < it->size(); ++i) {
        const json& w = (*it)[i];
        const std::string field = "table.weights[" + std::to_string(i) + "]";
        if (!w.is_number()) return Fail(error, field + " is not a number");
        const double v = w.get<double>();
        if (!std::isfinite(v)) return Fail(error, field + " is not finite");
        if (v < 0) return Fail(error, field + " is negative");
        r.weights.push_back(v);
    }
    const int values = r.ValuesPerRange();
    if (static_cast<int>(r.weights.size()) != values)
        return Fail(error, "table.weights holds " + std::to_string(r.weights.size()) +
                               " weights but the range deals " + std::to_string(values) +
                               " values (range.maxOverMin)");
    // Adds the rates as floats, as BlockGenerator does for its draw, so a sum too large for a
    // float is caught here although each double is finite. A sum of zero is refused too: it would
    // leave the generator's table empty.
    float sum = 0;
    for (int i = 0; i < values; ++i) {
        const float rate = r.RateAt(i);
        if (!std::isfinite(rate)) return Fail(error, "table.weights[" + std::to_string(i) + "] is too large");
        sum += rate;
    }
    if (!(sum > 0) || !std::isfinite(sum))
        return Fail(error, "table.weights must hold a weight above 0 and sum finitely");
    return true;
}

bool ReadMilestones(const json& root, BlockDrawRules& r, std::string* error) {
    const json* s = Section(root, "milestones", error);
    if (!s) return false;
    if (!ReadNumber(*s, "milestones", "targetAbove", r.targetAbove, error)) return false;
    if (r.targetAbove < 0) return Fail(error, "milestones.targetAbove is negative");
    const auto it = s->find("rangeCoins");
    if (it == s->end()) return Fail(error, "milestones.rangeCoins is missing");
    // A value written as 5.0 is refused as well, since the JSON library stores it as a
    // floating-point number.
    if (!it->is_number_integer()) return Fail(error, "milestones.rangeCoins is not a whole number");
    // Read as 64 bits and checked against both limits first, so the later narrowing to 32 bits
    // cannot change the value.
    const auto coins = it->get<int64_t>();
    if (coins < 0) return Fail(error, "milestones.rangeCoins is negative");
    if (coins > 1000000) return Fail(error, "milestones.rangeCoins is above 1000000");
    r.rangeCoins = static_cast<int32_t>(coins);
    return true;
}

}  // namespace

// With the built-in rules a highest block of 1024 keeps min at 2, because the threshold 2 x 512 is
// not below it, and max is 64. For 2048 min doubles to 4 and the factor becomes 2048; the
// threshold 8192 ends the loop and max is 128.
void BlockDrawRules::CalculateMinMaxBlockValue(BigNumber h, BigNumber& min, BigNumber& max) const {
    min = BigNumber(firstMin, 0);
    double f = firstFactor;
    BigNumber t = min * f;
    // The guard ends the loop for rules that skipped FromJson's checks: a factor of 0, for
    // example, would hold the threshold at 0 forever.
    for (int guard = 0; guard < 1000 && !t.IsInfinity() && t < h; ++guard) {
        min = (min * 2.0).compressed();
        f = std::min(f * factorGrowth, factorCap);
        t = min * f;
    }
    min.Compress();
    max = (min * maxOverMin).compressed();
}

// Counts the doublings from min to max plus min itself: 32 gives 5 + 1 = 6. The early return keeps
// an infinite or undefined logarithm away from the integer cast.
int BlockDrawRules::ValuesPerRange() const {
    if (!(maxOverMin >= 1) || !std::isfinite(maxOverMin)) return 1;
    return static_cast<int>(std::floor(std::log2(maxOverMin))) + 1;
}

// An index outside the table has rate 0, which the generator never deals. With the built-in table
// index 0 gives 1/6 and index 5 gives 6/6 = 1.
float BlockDrawRules::RateAt(int index) const {
    if (index < 0 || index >= static_cast<int>(weights.size())) return 0;
    return static_cast<float>(weights[static_cast<size_t>(index)]) / static_cast<float>(weightDivisor);
}

BlockDrawRules BlockDrawRules::Default() {
    return BlockDrawRules{};
}

std::optional<BlockDrawRules> BlockDrawRules::FromJson(const std::string& text, std::string* error) {
    const std::optional<json> root = engine::JsonUtility::Parse(text);
    if (!root) {
        Fail(error, "the text is not JSON");
        return std::nullopt;
    }
    if (!root->is_object()) {
        Fail(error, "the text is not a JSON object");
        return std::nullopt;
    }
    // Starts from the built-in values, but the readers require every field, so none of them
    // survives silently in a successful result.
    BlockDrawRules r;
    if (!ReadRange(*root, r, error) || !ReadTable(*root, r, error) || !ReadMilestones(*root, r, error))
        return std::nullopt;
    return r;
}

std::optional<BlockDrawRules> BlockDrawRules::LoadFromConfigDir(const std::string& configDir,
                                                                std::string* error) {
    const std::string path = configDir + "/block_draw.json";
    const std::optional<std::string> text = engine::ReadWholeFile(path, 1u << 20);
    if (!text) {
        Fail(error, "cannot read " + path);
        return std::nullopt;
    }
    // Collected locally so that the path can be put in front of the reason, even when the caller
    // passed no error pointer.
    std::string why;
    std::optional<BlockDrawRules> rules = FromJson(*text, &why);
    if (!rules) Fail(error, path + ": " + why);
    return rules;
}

BlockDrawRules BlockDrawRules::LoadFromAssetDir(const std::string& assetDir) {
    std::string error;
    if (std::optional<BlockDrawRules> rules = LoadFromConfigDir(assetDir + "/config", &error)) return *rules;
    engine::Debug::LogWarning("BlockDrawRules: " + error + "; using the built-in rules");
    return Default();
}

}  // namespace twofold
