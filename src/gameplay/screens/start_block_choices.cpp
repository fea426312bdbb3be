/*
 * Turns the start-block configuration into a checked list, or into an error text and no list at
 * all. FromJson stops at the first bad entry, and LoadFromAssetDir hands both it and Default to
 * the shared config loader.
 */
#include "gameplay/screens/start_block_choices.h"

#include <cmath>

#include "base/config/config_reader.h"

namespace twofold {
namespace {

// The picker shows its choices in one row: beyond eight the tiles grow too small to read.
constexpr size_t kMaxChoices = 8;
constexpr double kMaxValue = 1u << 30;
constexpr int64_t kMaxPrice = 1'000'000;

}  // namespace

StartBlockChoices StartBlockChoices::Default() {
    StartBlockChoices c;
    c.choices = {{BigNumber(2, 0), 0},
                 {BigNumber(8, 0), 0},
                 {BigNumber(32, 0), 50},
                 {BigNumber(128, 0), 150},
                 {BigNumber(512, 0), 400}};
    return c;
}

std::optional<StartBlockChoices> StartBlockChoices::FromJson(const std::string& text, std::string& error) {
    ConfigReader r("start_blocks.json", text);
    const auto& list = r.List(r.root(), "", "choices", kMaxChoices);
    // The check for ok() keeps an earlier failure from being reported as an empty list.
    if (r.ok() && list.empty()) r.Fail("", "choices", "is empty");
    StartBlockChoices out;
    for (size_t i = 0; i < list.size() && r.ok(); ++i) {
        const std::string where = ConfigReader::ItemName("", "choices", i);
        const auto& item = r.Item(list, where, i);
        // A missing value is refused by name here, whereas a missing price gets no such check.
        if (r.ok() && !item.contains("value")) r.Fail(where, "value", "is missing");
        // Rounding the logarithm and raising it again gives back only exact powers: 8 gives 3 and
        // then 8, while 12 gives 3.58, rounds to 4 and comes back as 16, so it is refused.
        const double v = r.Number(item, where, "value", 2, 2, kMaxValue);
        // Blocks are powers of two from 2; anything else would deal values the board never makes.
        if (r.ok() && std::exp2(std::round(std::log2(v))) != v)
            r.Fail(where, "value", "is not a block value (a power of two)");
        StartBlockChoice c;
        c.value = BigNumber(v, 0).compressed();
        c.price = static_cast<int32_t>(r.Integer(item, where, "price", 0, 0, kMaxPrice));
        out.choices.push_back(c);
    }
    // An entry that failed may already be in the list, so the whole list is dropped.
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    return out;
}

StartBlockChoices StartBlockChoices::LoadFromAssetDir(const std::string& assetDir) {
    return LoadConfigAsset<StartBlockChoices>(assetDir, "start_blocks.json", "StartBlockChoices", FromJson,
                                              Default);
}

}  // namespace twofold
