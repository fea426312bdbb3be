#pragma once
// The screens of the player's progress, opened from the main menu: the lifetime statistics, the
// achievements with their progress, and the daily challenge with its last 30 days; and the
// HUD's mark of a challenge try.
#include "engine/core/game_object.h"

namespace twofold {

engine::GameObject* BuildStatisticsScreen(engine::Transform* parent);
engine::GameObject* BuildAchievementsScreen(engine::Transform* parent);
engine::GameObject* BuildDailyChallengeScreen(engine::Transform* parent);
// The HUD's mark of a daily-challenge try, on the top bar.
void AddChallengeBadge(engine::Transform* topBar);

}  // namespace twofold
