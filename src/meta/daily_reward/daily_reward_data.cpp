/*
 * Supplies the reward ladder: reads and checks the JSON config entry by entry, with seven built-in
 * days as the fallback handed to LoadConfigAsset.
 */
#include "meta/daily_reward/daily_reward_data.h"

#include "base/config/config_reader.h"

namespace twofold {
namespace {

constexpr size_t kMaxDays = 31;
// Even doubled this is only 2,000,000, and a float holds whole numbers of this size exactly.
constexpr double kMaxDayReward = 1'000'000;  // coins a day: far above the ladder, far below int32

}  // namespace

DailyRewardData DailyRewardData::Default() {
    DailyRewardData d;
    const float rewards[] = {50, 75, 100, 125, 150, 200, 300};
    // The count has to match the rewards array; the first entry becomes "DAY 1", "day1", 50.
    for (int i = 0; i < 7; ++i)
        d.datas.push_back({"DAY " + std::to_string(i + 1), "day" + std::to_string(i + 1), rewards[i]});
    return d;
}

// Errors gather in the reader while the loop goes on, and one check at the end decides, so a
// partly valid ladder is never returned.
std::optional<DailyRewardData> DailyRewardData::FromJson(const std::string& text, std::string& error) {
    ConfigReader r("daily_reward.json", text);
    const auto& list = r.List(r.root(), "", "datas", kMaxDays);
    DailyRewardData out;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = ConfigReader::ItemName("", "datas", i);
        const auto& entry = r.Item(list, where, i);
        Data d;
        d.name = r.Text(entry, where, "name", {}, 64);
        d.id = r.Text(entry, where, "id", {}, 64);
        // A negative reward would take coins; one past int32 is no number a claim can add.
        d.reward = static_cast<float>(r.Number(entry, where, "reward", 0, 0, kMaxDayReward));
        out.datas.push_back(std::move(d));
    }
    // Asked only while nothing else has failed, so an earlier error stays the one reported.
    if (r.ok() && out.datas.empty()) r.Fail("", "datas", "is empty");
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    return out;
}

DailyRewardData DailyRewardData::LoadFromAssetDir(const std::string& assetDir) {
    return LoadConfigAsset<DailyRewardData>(assetDir, "daily_reward.json", "DailyRewardData", FromJson,
                                            Default);
}

}  // namespace twofold
