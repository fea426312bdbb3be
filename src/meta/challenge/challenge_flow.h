#pragma once
// The daily challenge inside the running game. Starting it puts the player's own game aside (its
// saved board and queue, score and highest block, under "challengeStash") and deals a fresh game from the
// day's seed with the 2 start block; its game over records the try and brings the player's game
// back, in the same save. A try left for the menu goes on at the next Play (also after a restart
// of the program), and keeps the date it started on.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace twofold {

class Game;

namespace DailyChallengeFlow {

inline constexpr const char* kStashKey = "challengeStash";

// From the main menu: today's try, or the one in progress. `savedGameKeys` are the stored
// preferences a saved game is kept under (its board, its queue).
void Start(const std::vector<std::string>& savedGameKeys);
bool InProgress();
// The seed a fresh board of the try in progress is dealt from.
std::optional<uint64_t> SeedToDeal();
// The try's game is over: its result is recorded and the player's own game comes back.
void Finish(const Game& game, const std::vector<std::string>& savedGameKeys);
// A restart of the try in progress: it ends with the game as it stands and a new try begins (a
// practice one once the day's counted try is taken).
void Restart(const Game& game);
// The last finished try as a short text on the clipboard; false when there is none.
bool CopyLastResult();

}  // namespace DailyChallengeFlow

}  // namespace twofold
