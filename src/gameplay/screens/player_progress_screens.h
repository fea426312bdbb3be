#pragma once
// The screens of the player's progress, opened from the main menu: the lifetime statistics, the
// achievements with their progress, and the daily challenge with its last 30 days.
#include "engine/core/game_object.h"

namespace twofold {

engine::GameObject* BuildStatisticsScreen(engine::Transform* parent);
engine::GameObject* BuildAchievementsScreen(engine::Transform* parent);
engine::GameObject* BuildDailyChallengeScreen(engine::Transform* parent);

}  // namespace twofold
