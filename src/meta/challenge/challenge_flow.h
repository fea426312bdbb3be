#pragma once
// The daily challenge inside the running game. Starting it puts the player's own game aside (its
// saved board and queue, score and highest block, under "challengeStash") and deals a fresh game from the
// day's seed with the 2 start block; its game over records the try and brings the player's game
// back, in the same save. A try left for the menu goes on at the next Play (also after a restart
// of the program), and keeps the date it started on.
#include <cstdint>
#include <functional>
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
// The last finished try as a short text on the clipboard; false when there is none. `copied`
// is told whether the clipboard took it (a browser answers later).
bool CopyLastResult(std::function<void(bool copied)> copied = {});

// Where the running program keeps a try's replay (the app sets them where the run is recorded):
// `takenUp` when the try in progress is set up for play in this run (begun, or gone on with),
// `ended` when it ends (`best`: it is its day's best run, whose replay the date keeps).
void SetTryHooks(std::function<void()> takenUp,
                 std::function<void(const std::string& date, bool best)> ended);
// What plays a kept replay file for the player (a desktop window); false when it cannot.
void SetReplayWatcher(std::function<bool(const std::string& path)> watch);
// The kept replay of a date's best run: "replays/challenge-2027-01-31.tfr" in the data folder.
inline constexpr const char* kReplayFolder = "replays";
std::string ReplayFileName(const std::string& date);
std::string ReplayPath(const std::string& date);
bool HasReplay(const std::string& date);
// Plays the date's kept replay; false when there is none or nothing here can play it.
bool WatchReplay(const std::string& date);
// Called as a try in progress is set up for play (the controller's InitLevel).
void TakeUp();

}  // namespace DailyChallengeFlow

}  // namespace twofold
