#pragma once
// Tells the player, once at start-up, that saved progress could not be read and where each damaged
// file was kept (the game goes on with defaults; the files stay for a person to look at).
namespace twofold {

inline constexpr float kDamagedProgressToastSeconds = 6;

void TellAboutDamagedProgress();

}  // namespace twofold
