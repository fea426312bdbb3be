/*
 * Reads the achievement list from JSON and compares it with the player's statistics. The unlocked
 * ids are not held in the object: they are read from the preferences on each query, so separate
 * books see the same state. Evaluate is what adds to them; Unlocked and Progress only read.
 */
#include "meta/achievements/achievement_book.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/io/atomic_file.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"

namespace twofold {

namespace {

std::vector<std::string> StoredIds() {
    std::vector<std::string> ids;
    std::stringstream in(engine::PlayerPrefs::GetString(AchievementBook::kUnlockedKey, ""));
    // Empty parts are dropped, so a preference that was never set gives an empty list, not one
    // empty id.
    for (std::string id; std::getline(in, id, ',');)
        if (!id.empty()) ids.push_back(id);
    return ids;
}

}  // namespace

std::optional<std::vector<Achievement>> AchievementBook::FromJson(const std::string& text) {
    // With exceptions off, broken JSON gives a discarded value, which is no object and fails the
    // next test.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("achievements") || !j["achievements"].is_array()) return std::nullopt;
    std::vector<Achievement> list;
    for (const auto& e : j["achievements"]) {
        // A missing key yields null here and so fails its type test. One bad entry refuses the
        // whole list.
        if (!e.is_object() || !e.value("id", nlohmann::json()).is_string() ||
            !e.value("stat", nlohmann::json()).is_string() || !e.value("goal", nlohmann::json()).is_number())
            return std::nullopt;
        Achievement a;
        a.id = e["id"];
        // An id holds no separator of the stored list.
        if (a.id.empty() || a.id.find(',') != std::string::npos) return std::nullopt;
        a.title = e.value("title", a.id);
        a.stat = e["stat"];
        a.goal = e["goal"];
        // Progress divides by the goal, and a goal of zero would be reached by a statistic still
        // at 0.
        if (!(a.goal > 0) || !std::isfinite(a.goal)) return std::nullopt;
        if (e.contains("icon") && e["icon"].is_object()) {
            a.iconBlock = e["icon"].value("block", 2.0);
            a.iconLabel = e["icon"].value("label", std::string());
        }
        list.push_back(std::move(a));
    }
    return list;
}

std::vector<Achievement> AchievementBook::LoadFromAssetDir(const std::string& assetDir) {
    const std::string path = assetDir + "/config/achievements.json";
    if (auto text = engine::ReadWholeFile(path, 1u << 20)) {
        if (auto parsed = FromJson(*text)) return std::move(*parsed);
        engine::Debug::LogError("AchievementBook: " + path + " is not an achievement list");
    } else {
        engine::Debug::LogError("AchievementBook: cannot read " + path);
    }
    return {};
}

AchievementBook::AchievementBook(std::vector<Achievement> list) : list_(std::move(list)) {}

bool AchievementBook::Unlocked(const std::string& id) const {
    const std::vector<std::string> ids = StoredIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The pointers lead into `list_` and are valid only as long as it is.
std::vector<const Achievement*> AchievementBook::Evaluate(const StatValues& values) {
    std::vector<std::string> ids = StoredIds();
    std::vector<const Achievement*> fresh;
    for (const Achievement& a : list_) {
        // `ids` grows within the loop, so an id listed twice is reported once.
        if (std::find(ids.begin(), ids.end(), a.id) != ids.end()) continue;
        const auto it = values.find(a.stat);
        // Reaching the goal exactly counts. A statistic with no value is not reached, and neither
        // is NaN, for which the comparison is false.
        if (it == values.end() || !(it->second >= a.goal)) continue;
        ids.push_back(a.id);
        fresh.push_back(&a);
    }
    if (!fresh.empty()) {
        std::string joined;
        // The stored ids are written back along with the new ones, including any that the list no
        // longer has.
        for (const std::string& id : ids) joined += (joined.empty() ? "" : ",") + id;
        engine::PlayerPrefs::SetString(kUnlockedKey, joined);
    }
    return fresh;
}

double AchievementBook::Progress(const Achievement& a, const StatValues& values) const {
    // Asked first, so an achievement stays at 1 even if its statistic has since dropped.
    if (Unlocked(a.id)) return 1;
    const auto it = values.find(a.stat);
    if (it == values.end() || !(it->second > 0)) return 0;
    // 512 towards a goal of 2048 gives 0.25.
    return std::min(1.0, it->second / a.goal);
}

}  // namespace twofold
