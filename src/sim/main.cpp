// twofold-sim: plays many games with the game's rules and a bot, headless and in parallel, and
// writes one CSV row per game plus a summary per bot.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/content_hash.h"
#include "game_core/queue/block_draw_rules.h"
#include "gameplay/simulation/batch.h"
#include "gameplay/simulation/bot.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

// Every row names the configuration's hash, so concatenated runs still say what they played by.
void WriteCsv(std::ostream& out, const std::vector<GameRecord>& records, const std::string& configHash) {
    // The column order here must match the arguments of the snprintf below. Fields are written
    // without quoting, so a bot name must not contain a comma.
    out << "seed,bot,shots,score,highest_block,coins_earned,boosters_used,game_seconds,config_hash\n";
    char line[256];
    for (const GameRecord& r : records) {
        std::snprintf(line, sizeof line, "%llu,%s,%d,%.0f,%.0f,%d,%d,%.2f,%s\n",
                      static_cast<unsigned long long>(r.seed), r.bot.c_str(), r.shots, r.score, r.highBlock,
                      r.coinsEarned, r.boostersUsed, r.seconds, configHash.c_str());
        out << line;
    }
}

// Takes a copy because sorting would reorder the caller's scores. For an even count it returns the
// upper of the two middle values: {1, 2, 3, 4} gives index 2, which is 3.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void PrintSummary(const std::vector<GameRecord>& records, const std::vector<std::string>& bots) {
    std::printf("%-10s %7s %12s %12s %10s %9s %8s %10s\n", "bot", "games", "mean score", "median score",
                "best block", "mean shots", "coins", "game secs");
    // One pass over all records per bot, matched by exact name, so the rows follow the order of
    // `bots` whatever order the records are in.
    for (const std::string& bot : bots) {
        std::vector<double> scores;
        double shots = 0, coins = 0, seconds = 0, best = 0;
        for (const GameRecord& r : records) {
            if (r.bot != bot) continue;
            scores.push_back(r.score);
            shots += r.shots;
            coins += r.coinsEarned;
            seconds += r.seconds;
            best = std::max(best, r.highBlock);
        }
        // At least 1, so that a bot without records prints zeros instead of dividing by zero.
        const double n = std::max<double>(1, static_cast<double>(scores.size()));
        double total = 0;
        for (double s : scores) total += s;
        std::printf("%-10s %7zu %12.0f %12.0f %10.0f %9.1f %8.1f %10.1f\n", bot.c_str(), scores.size(),
                    total / n, Median(scores), best, shots / n, coins / n, seconds / n);
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Plays games with the game's rules and writes one CSV row per game."};
    int games = 1000;
    std::string botName;
    int threads = 0;
    uint64_t firstSeed = 1;
    std::string output;
    // The default folder is fixed at build time by this macro; --config replaces it.
    std::string configDir = TWOFOLD_CONFIG_DIR;
    cli.add_option("--games", games, "Games per bot")->check(CLI::Range(1, 100000000));
    cli.add_option("--bot", botName, "random, greedy or lookahead (every bot when left out)")
        ->check(CLI::IsMember(Bot::Names()));
    cli.add_option("--threads", threads, "Threads (0: every core)")->check(CLI::Range(0, 1024));
    cli.add_option("--first-seed", firstSeed, "Seed of the first game; game i plays seed S + i");
    cli.add_option("--output", output, "CSV file to write")->required();
    cli.add_option("--config", configDir, "Configuration folder whose block_draw.json the games play by")
        ->capture_default_str();
    // This macro returns from main by itself when the arguments are refused or help is asked for,
    // so nothing below runs with unchecked options.
    CLI11_PARSE(cli, argc, argv);

    // A run that silently fell back to other rules would compare the wrong thing: refuse instead.
    std::string error;
    // Rules and hash are both obtained before any game is played, so a bad configuration ends the
    // run early. These failures exit with 2, output failures with 1.
    const std::optional<BlockDrawRules> rules = BlockDrawRules::LoadFromConfigDir(configDir, &error);
    if (!rules) {
        std::fprintf(stderr, "twofold-sim: %s\n", error.c_str());
        return 2;
    }
    const std::optional<std::string> configHash = engine::HashFolderContent(configDir);
    if (!configHash) {
        std::fprintf(stderr, "twofold-sim: cannot read the configuration folder %s\n", configDir.c_str());
        return 2;
    }

    BatchPlan plan;
    // Without --bot each known bot plays, and since the number of games is per bot, the total
    // grows with the number of bots.
    plan.bots = botName.empty() ? Bot::Names() : std::vector<std::string>{botName};
    plan.games = games;
    plan.threads = threads;
    plan.firstSeed = firstSeed;
    plan.rules = *rules;

    const auto wallStart = std::chrono::steady_clock::now();
    // std::clock measures the processor time of the whole process, so with several threads it can
    // run ahead of the wall clock. If 1000 games take 2 s of wall time and 8 s of processor time,
    // the last line reports 500 games/s and 125 games per CPU second.
    const std::clock_t cpuStart = std::clock();
    const std::vector<GameRecord> records = PlayGames(plan);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;

    // Opened only after the batch, so an existing file keeps its content while the games run and
    // is then replaced. Binary mode keeps the line ends the same on every platform.
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::fprintf(stderr, "twofold-sim: cannot write %s\n", output.c_str());
        return 1;
    }
    WriteCsv(out, records, *configHash);
    // Closing flushes what is still buffered, so an error such as a full disk may show only now.
    // The stream is therefore checked again before success is reported.
    out.close();
    if (!out) {
        std::fprintf(stderr, "twofold-sim: writing %s failed\n", output.c_str());
        return 1;
    }
    std::printf("config %s (hash %s)\n", configDir.c_str(), configHash->c_str());
    PrintSummary(records, plan.bots);
    // The lower bound of 1e-9 keeps both rates finite when a run is too short for the clocks to
    // measure.
    std::printf("%zu games in %.2f s (%.0f games/s, %.0f games per CPU second)\n", records.size(), wall,
                static_cast<double>(records.size()) / std::max(wall, 1e-9),
                static_cast<double>(records.size()) / std::max(cpu, 1e-9));
    return 0;
}
