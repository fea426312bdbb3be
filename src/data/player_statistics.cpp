/*
 * Checks loaded profile fields for values that play cannot produce, and lifts the best block to
 * the current one after a merge. DamageOf answers with a reason, or an empty string when it finds
 * nothing, combining its own tests with the base class's. MergeData lets the base take the loaded
 * fields, then passes the current block to RaiseBestBlock, which writes only when the record is
 * beaten.
 */
#include "data/player_statistics.h"

#include <cmath>

#include "base/numbers/number_checks.h"

namespace twofold {
namespace {

std::string Shown(const BigNumber& n) {
    return (std::signbit(n.Value) && n.Value == 0 ? "-0" : std::to_string(n.Value)) + "e" +
           std::to_string(n.exponent);
}

}  // namespace

// The ids must match PlayerStatisticsIds letter for letter, as fields are looked up by them.
std::string_view BuiltInProfileAsset() {
    return R"({"type": "PlayerStatistics", "id": "PlayerStatistics", "fileName": "db1", "fields": [
        {"type": "SaveBigNumber", "id": "BlockHight", "default": {"Value": 0, "exponent": 0}},
        {"type": "SaveBigNumber", "id": "Score", "default": {"Value": 0, "exponent": 0}},
        {"type": "SaveInt", "id": "Coin", "default": 200},
        {"type": "SaveString", "id": "currentBG", "default": "bg_default"},
        {"type": "SaveBigNumber", "id": "HiScore", "default": {"Value": 0, "exponent": 0}},
        {"type": "SaveInt", "id": "Smash", "default": 1},
        {"type": "SaveInt", "id": "Swap", "default": 1},
        {"type": "SaveBigNumber", "id": "BestBlock", "default": {"Value": 0, "exponent": 0}}]})";
}

std::string PlayerStatistics::DamageOf(Kelvor::Data::IFieldData& loaded) const {
    if (auto* count = dynamic_cast<Kelvor::Data::FieldData<int32_t>*>(&loaded); count && count->data() < 0)
        return "holds " + std::to_string(count->data()) + ", a count cannot be negative";
    if (std::string why = DataSave::DamageOf(loaded); !why.empty()) return why;
    if (auto* big = dynamic_cast<Kelvor::Data::FieldData<BigNumber>*>(&loaded)) {
        // signbit is also true for -0, which a comparison with 0 would let through.
        const BigNumber n = big->data();
        // Scores and blocks only grow from zero; -0 is never made either.
        if (std::signbit(n.Value)) return "holds " + Shown(n) + ", a score or block cannot be negative";
        // Score and HiScore skip the power-of-two test; a block of 0 passes, being the default
        // here.
        const bool block =
            loaded.id() == PlayerStatisticsIds::BLOCKHIGHT || loaded.id() == PlayerStatisticsIds::BESTBLOCK;
        if (block && n.Value != 0 && !IsBlockValue(n))
            return "holds " + Shown(n) + ", not a block value (a power of two)";
    }
    return {};
}

void PlayerStatistics::MergeData(std::vector<std::unique_ptr<Kelvor::Data::IFieldData>>& datas) {
    DataSave::MergeData(datas);
    // Read after the base merge, so that a loaded block is seen rather than the default.
    BigNumber current;
    if (Get<BigNumber>(PlayerStatisticsIds::BLOCKHIGHT, current)) RaiseBestBlock(current);
}

void PlayerStatistics::RaiseBestBlock(const BigNumber& block) {
    BigNumber best;
    if (Get<BigNumber>(PlayerStatisticsIds::BESTBLOCK, best) && block > best)
        Set<BigNumber>(PlayerStatisticsIds::BESTBLOCK, block);
}

}  // namespace twofold
