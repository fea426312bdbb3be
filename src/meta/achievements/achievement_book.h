#pragma once
// The achievements of config/achievements.json and which of them the player has: each is a goal on
// one named statistic ("merges" >= 1, "bestBlock" >= 2048, ...). Reached ones are stored under
// "achievements-unlocked" (their ids, comma-separated) and never taken back.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace twofold {

struct Achievement {
    std::string id;
    std::string title;
    std::string stat;
    double goal = 1;
    double iconBlock = 2;   // its icon is a block tile of this value's colour...
    std::string iconLabel;  // ... with this label
};

// Statistic name -> its current value.
using StatValues = std::map<std::string, double>;

class AchievementBook {
  public:
    static constexpr const char* kUnlockedKey = "achievements-unlocked";

    static std::optional<std::vector<Achievement>> FromJson(const std::string& text);
    // An empty list, logged, when the file cannot be read.
    static std::vector<Achievement> LoadFromAssetDir(const std::string& assetDir);

    explicit AchievementBook(std::vector<Achievement> list);

    // The ones `values` reach that were not unlocked before, in list order: unlocked and stored.
    std::vector<const Achievement*> Evaluate(const StatValues& values);
    bool Unlocked(const std::string& id) const;
    // 0..1 towards the goal (1 once unlocked).
    double Progress(const Achievement& a, const StatValues& values) const;
    const std::vector<Achievement>& list() const { return list_; }

  private:
    std::vector<Achievement> list_;
};

}  // namespace twofold
