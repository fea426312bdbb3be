// The simulator's games: the bots' skill shows in their scores, and a batch's records depend only
// on the bot and the seed, not on the threads that played them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_core/game.h"
#include "game_core/queue/block_draw_rules.h"
#include "gameplay/simulation/batch.h"
#include "gameplay/simulation/bot.h"

namespace {

using twofold::BatchPlan;
using twofold::GameRecord;

double Mean(const std::vector<GameRecord>& records, const std::string& bot, double GameRecord::*field) {
    double sum = 0;
    int n = 0;
    for (const GameRecord& r : records)
        if (r.bot == bot) {
            sum += r.*field;
            ++n;
        }
    return n ? sum / n : 0;
}

TEST(SimulationTest, GreedyOutscoresRandomAndLookaheadOutscoresGreedyOverFixedSeeds) {
    BatchPlan plan;
    plan.bots = {"random", "greedy", "lookahead"};
    plan.firstSeed = 1000;
    plan.games = 30;
    plan.threads = 4;
    const std::vector<GameRecord> r = twofold::PlayGames(plan);
    ASSERT_EQ(r.size(), 90u);
    const double random = Mean(r, "random", &GameRecord::score);
    const double greedy = Mean(r, "greedy", &GameRecord::score);
    const double lookahead = Mean(r, "lookahead", &GameRecord::score);
    EXPECT_GT(greedy, random) << "mean scores over seeds 1000-1029";
    EXPECT_GT(lookahead, greedy);
    EXPECT_GT(Mean(r, "greedy", &GameRecord::highBlock), Mean(r, "random", &GameRecord::highBlock));
    // Every game ends on a full board, well before the guard.
    for (const GameRecord& g : r) {
        EXPECT_GT(g.shots, 0);
        EXPECT_LT(g.shots, twofold::kMaxShotsPerGame);
        EXPECT_GT(g.seconds, 0);
    }
}

TEST(SimulationTest, RecordsDependOnTheSeedNotOnTheThreads) {
    BatchPlan plan;
    plan.bots = {"random", "greedy"};
    plan.firstSeed = 7;
    plan.games = 24;
    plan.threads = 1;
    const std::vector<GameRecord> alone = twofold::PlayGames(plan);
    plan.threads = 6;
    const std::vector<GameRecord> shared = twofold::PlayGames(plan);
    ASSERT_EQ(alone.size(), shared.size());
    for (size_t i = 0; i < alone.size(); ++i) {
        SCOPED_TRACE(alone[i].bot + " seed " + std::to_string(alone[i].seed));
        EXPECT_EQ(alone[i].seed, shared[i].seed);
        EXPECT_EQ(alone[i].shots, shared[i].shots);
        EXPECT_EQ(alone[i].score, shared[i].score);
        EXPECT_EQ(alone[i].seconds, shared[i].seconds);
    }
    // One game alone gives the record it got inside the batch; different seeds, different games.
    const GameRecord again = twofold::PlayGame("greedy", 7 + 5);
    EXPECT_EQ(again.score, alone[24 + 5].score);
    EXPECT_NE(alone[0].shots * 1e9 + alone[0].score, alone[1].shots * 1e9 + alone[1].score);
}

struct Played {
    int shots = 0, coins = 0, ranges = 0;
};

// One whole game at a time: the games of a thread share its block generator.
Played PlayGreedy(uint64_t seed, const twofold::BlockDrawRules& rules) {
    twofold::ResolvingClock clock;
    twofold::Game game(clock, rules);
    twofold::StartSimulatedGame(game, seed);
    std::unique_ptr<twofold::Bot> bot = twofold::Bot::Make("greedy", seed);
    while (game.phase() == twofold::GamePhase::Ready && game.counts().shots < twofold::kMaxShotsPerGame)
        twofold::PlaySimulatedShot(game, clock, *bot->Choose(game));
    return {game.counts().shots, game.counts().coinsEarned, game.counts().rangePopups};
}

TEST(SimulationTest, GamesPlayByTheRulesTheyAreGiven) {
    // An earlier first range rise and a different pay for it, as a designer's config would set.
    twofold::BlockDrawRules rules = twofold::BlockDrawRules::Default();
    rules.firstFactor = 32;
    rules.rangeCoins = 7;
    int stockRanges = 0, changedRanges = 0;
    for (uint64_t seed = 40; seed < 46; ++seed) {
        SCOPED_TRACE(seed);
        const Played stock = PlayGreedy(seed, twofold::BlockDrawRules::Default());
        const Played changed = PlayGreedy(seed, rules);
        EXPECT_EQ(stock.coins, stock.ranges * 5);
        EXPECT_EQ(changed.coins, changed.ranges * 7);
        stockRanges += stock.ranges;
        changedRanges += changed.ranges;
        // A batch plays by the plan's rules too.
        twofold::BatchPlan plan;
        plan.bots = {"greedy"};
        plan.firstSeed = seed;
        plan.games = 1;
        plan.rules = rules;
        const std::vector<GameRecord> r = twofold::PlayGames(plan);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].shots, changed.shots);
        EXPECT_EQ(r[0].coinsEarned, changed.coins);
    }
    // The range now rises above 64 instead of above 1024: more rises over the same seeds.
    EXPECT_GT(changedRanges, stockRanges);
}

TEST(SimulationTest, UnknownBotPlaysNothing) {
    EXPECT_EQ(twofold::Bot::Make("cheater", 1), nullptr);
    EXPECT_EQ(twofold::PlayGame("cheater", 1).shots, 0);
}

}  // namespace
