#pragma once
// Many simulated games on several threads: each game is one seed played by one bot on a Game of its
// own resolved at once, and its record does not depend on the thread it ran on or on the other
// games. The simulated player takes the 2 start block, confirms every milestone popup, uses no
// booster and declines the continue offer. Game seconds are the time the rules take (merges,
// falls, the queue's readiness, clearing low blocks), not a player's thinking time.
#include <cstdint>
#include <string>
#include <vector>

#include "game_core/board/board_clock.h"
#include "game_core/game.h"
#include "game_core/queue/block_draw_rules.h"

namespace twofold {

struct GameRecord {
    uint64_t seed = 0;
    std::string bot;
    int shots = 0;
    double score = 0;
    double highBlock = 0;
    int coinsEarned = 0;
    int boostersUsed = 0;
    double seconds = 0;  // game seconds
};

// A game ends at a full board, or after this many shots (a guard; no bot has come near it).
constexpr int kMaxShotsPerGame = 200000;

// A new game on `game` as the simulated player starts one: this thread's block generator seeded
// (as the game does from --seed), the 2 start block taken.
void StartSimulatedGame(Game& game, uint64_t seed);
// The head block into `column`, resolved on `clock` with everything it sets off (every milestone
// popup confirmed) up to the next shot or the end of the game.
GameResult PlaySimulatedShot(Game& game, ResolvingClock& clock, Column column);

GameRecord PlayGame(const std::string& bot, uint64_t seed,
                    const BlockDrawRules& rules = BlockDrawRules::Default());

struct BatchPlan {
    std::vector<std::string> bots;
    uint64_t firstSeed = 1;
    int games = 0;    // per bot
    int threads = 1;  // 0 for every core
    BlockDrawRules rules = BlockDrawRules::Default();
};
// Ordered by bot, then seed, whatever the threads did.
std::vector<GameRecord> PlayGames(const BatchPlan& plan);

}  // namespace twofold
