/*
 * Plays whole games without a player and collects one record per game. PlayGames spreads the games
 * over threads; PlayGame builds a bot, a clock and a game of its own, then alternates the bot's
 * choice with a simulated shot until the game is no longer ready for one. The threads share the
 * plan, an atomic counter and the result vector, in which each game has its own slot.
 */
#include "gameplay/simulation/batch.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "gameplay/simulation/bot.h"

namespace twofold {

void StartSimulatedGame(Game& game, uint64_t seed) {
    BlockRandom::SetSeed(seed);
    game.Begin({});
    game.ChooseStartBlock(BigNumber::two);
}

GameResult PlaySimulatedShot(Game& game, ResolvingClock& clock, Column column) {
    const GameResult shot = game.Shoot(column);
    if (shot != GameResult::Done) return shot;
    clock.RunAll();
    // Confirming a milestone can set off work that ends in another one, so the clock is run dry
    // before the phase is tested again.
    while (game.phase() == GamePhase::Milestone) {
        game.ConfirmMilestone();
        clock.RunAll();
    }
    return shot;
}

GameRecord PlayGame(const std::string& botName, uint64_t seed, const BlockDrawRules& rules) {
    GameRecord r;
    r.seed = seed;
    r.bot = botName;
    std::unique_ptr<Bot> bot = Bot::Make(botName, seed);
    // An unknown bot name gives a record with its seed and name and zeros elsewhere.
    if (!bot) return r;
    ResolvingClock clock;
    Game game(clock, rules);
    StartSimulatedGame(game, seed);
    while (game.phase() == GamePhase::Ready && game.counts().shots < kMaxShotsPerGame) {
        const std::optional<Column> column = bot->Choose(game);
        if (!column) break;
        PlaySimulatedShot(game, clock, *column);
    }
    r.shots = game.counts().shots;
    r.score = static_cast<double>(game.score());
    r.highBlock = static_cast<double>(game.highBlock());
    r.coinsEarned = game.counts().coinsEarned;
    r.boostersUsed = game.counts().smashes + game.counts().swaps;
    r.seconds = clock.now();
    return r;
}

std::vector<GameRecord> PlayGames(const BatchPlan& plan) {
    const size_t perBot = plan.games > 0 ? static_cast<size_t>(plan.games) : 0;
    const size_t total = perBot * plan.bots.size();
    std::vector<GameRecord> out(total);
    std::atomic<size_t> next{0};
    // The counter gives each index to one thread, so no two write the same slot. With 3 games per
    // bot, index 4 is bot 1 with seed firstSeed + 1.
    auto work = [&] {
        for (size_t i = next++; i < total; i = next++)
            out[i] = PlayGame(plan.bots[i / perBot], plan.firstSeed + i % perBot, plan.rules);
    };
    unsigned threads =
        plan.threads > 0 ? static_cast<unsigned>(plan.threads) : std::thread::hardware_concurrency();
    // hardware_concurrency may return 0, so at least one thread is kept; more threads than games
    // would find nothing to do.
    threads = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(std::max<size_t>(total, 1))));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread does a share of the work itself.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    return out;
}

}  // namespace twofold
