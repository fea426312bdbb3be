/*
 * Turns the reward ladder's JSON into DailyRewardData, accepting the whole ladder or nothing.
 * LoadFromAssetDir reads the file and passes its text to FromJson; a failure of either is logged
 * and yields an empty ladder, for which DailyReward::CheckRewards reports no reward ready.
 */
#include "meta/daily_reward/daily_reward_data.h"

#include <cmath>

#include "engine/io/atomic_file.h"
#include "engine/json/json_utility.h"
#include "engine/log/log.h"

namespace twofold {

std::optional<DailyRewardData> DailyRewardData::FromJson(const std::string& text) {
    auto json = engine::JsonUtility::Parse(text);
    if (!json || !json->is_object() || !json->contains("datas") || !(*json)["datas"].is_array())
        return std::nullopt;
    DailyRewardData out;
    for (const auto& entry : (*json)["datas"]) {
        // One bad entry rejects the ladder; dropping it instead would shift the later days to
        // earlier positions.
        if (!entry.is_object()) return std::nullopt;
        Data d;
        d.name = entry.value("name", std::string());
        d.id = entry.value("id", std::string());
        const auto reward = entry.find("reward");
        // A missing or non-numeric reward stays at 0, and the entry still takes up its day.
        if (reward != entry.end() && reward->is_number()) d.reward = reward->get<float>();
        // A negative or non-finite reward would take coins or pay an unbounded amount.
        if (!std::isfinite(d.reward) || d.reward < 0) return std::nullopt;
        out.datas.push_back(std::move(d));
    }
    return out;
}

DailyRewardData DailyRewardData::LoadFromAssetDir(const std::string& assetDir) {
    const std::string path = assetDir + "/config/daily_reward.json";
    if (auto text = engine::ReadWholeFile(path, 1u << 20)) {
        if (auto parsed = FromJson(*text)) return std::move(*parsed);
        engine::Debug::LogError("DailyRewardData: " + path + " is not a reward ladder");
    } else {
        engine::Debug::LogError("DailyRewardData: cannot read " + path);
    }
    return {};
}

}  // namespace twofold
