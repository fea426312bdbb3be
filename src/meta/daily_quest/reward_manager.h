#pragma once
// Pays a quest's reward: coins with a toast and the coin burst; other ids are not paid.
#include <cstdint>
#include <string>

namespace twofold {

class RewardManager {
  public:
    static void AddReward(const std::string& id, int32_t reward);
};

}  // namespace twofold
