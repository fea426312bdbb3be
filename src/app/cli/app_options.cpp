/*
 * Turns the command line into AppOptions through CLI11 and decides whether the guided first game
 * is built. Options write straight into the result, except seed, seconds and time, which go to
 * locals and are copied over once parsing has succeeded, so that an option left out stays distinct
 * from a given zero. The validators refuse bad text with messages of their own. After a help
 * request or an error, run is false and RunTwofold returns the exit code at once.
 */
#include "app/cli/app_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/recording/replay_session.h"

namespace twofold::app {
namespace {

// Plain decimal digits that fit 64 bits: no sign, no hex, no wrap-around, nothing empty.
const CLI::Validator kDecimalSeed(
    [](std::string& text) -> std::string {
        uint64_t value = 0;
        const char* end = text.data() + text.size();
        // For an unsigned type from_chars takes no minus sign and skips no spaces. "12x" stops
        // before the end, and 18446744073709551616 sets the error as out of range. The value
        // itself is dropped, since the validator only judges the text.
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        if (text.empty() || text.front() == '+' || error != std::errc() || stop != end)
            return "the seed must be a whole number from 0 to 18446744073709551615, not \"" + text + "\"";
        return {};
    },
    "N");

// A finite number of seconds: NaN passes every range comparison and would end the run at once.
const CLI::Validator kSeconds(
    [](std::string& text) -> std::string {
        char* stop = nullptr;
        // Empty text becomes NAN so that the one finite test below refuses it too. "inf" and an
        // overflowing "1e999" fail that test as well, "5s" leaves stop short of the end, and "1e3"
        // passes as 1000.
        const double value = text.empty() ? NAN : std::strtod(text.c_str(), &stop);
        if (!std::isfinite(value) || stop != text.c_str() + text.size() || value < 0 || value > 86400)
            return "the seconds must be a number from 0 to 86400, not \"" + text + "\"";
        return {};
    },
    "S");

const CLI::Validator kLocalDateTime(
    [](std::string& text) -> std::string {
        // The same Parse reads the text again after parsing, so what passes here gives a value
        // there.
        if (!engine::LocalDateTime::Parse(text))
            return "the time must be a local date-time like 2027-01-31T10:00:00, not \"" + text + "\"";
        return {};
    },
    "YYYY-MM-DDTHH:MM:SS");

}  // namespace

bool WantsGuide(const AppOptions& options, bool recordedOrReplayed) {
    // This comes before the flags, so even --tutorial adds no guide to such a run. Otherwise each
    // flag counts in one mode: --tutorial headless, --no-tutorial in a window.
    if (recordedOrReplayed) return false;
    return options.headless ? options.tutorial : !options.noTutorial;
}

ParseOutcome ParseCommandLine(int argc, char** argv) {
    ParseOutcome out;
    AppOptions& o = out.options;
    CLI::App cli{"Twofold: shoot numbered blocks into the board; equal neighbours merge and double.",
                 "twofold"};
    cli.add_flag("--headless", o.headless, "Run without a window, on a virtual clock, as fast as possible");
    cli.add_option("--data-dir", o.dataDir, "Folder for saves and stored preferences")->type_name("DIR");
    uint64_t seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random numbers (same seed, same game)")
                        ->check(kDecimalSeed)
                        ->type_name("N");
    cli.add_flag("--frame-stats", o.frameStats,
                 "In a window: print a histogram of frame times and the longest frames at exit "
                 "(SIGUSR1 starts them afresh)");
    cli.add_flag("--dev", o.dev, "Enable the developer keys (T, V, I) and the tools overlay (F1)");
    auto* tutorial =
        cli.add_flag("--tutorial", o.tutorial,
                     "Guide a profile's first game also in a headless run (a window always does)");
    cli.add_flag("--no-tutorial", o.noTutorial, "Start without the guided first game, also in a window")
        ->excludes(tutorial);
    cli.add_option("--script", o.script, "Run a scenario script, then quit")
        ->check(CLI::ExistingFile)
        ->type_name("FILE");
    cli.add_option("--screenshot", o.screenshot,
                   "Write a PNG of the screen after --seconds (or the script), then quit")
        ->type_name("FILE");
    cli.add_option("--ads-config", o.adsConfig, "Settings of the local ad service (fill rate, failures, ...)")
        ->check(CLI::ExistingFile)
        ->type_name("FILE");
    // No file check here, as the source may be an address.
    cli.add_option("--remote-config", o.remoteConfig,
                   "Where the remote settings document comes from: a file or an http:// address")
        ->type_name("SOURCE");
    double seconds = 0;
    auto* secondsOpt = cli.add_option("--seconds", seconds, "Run this many seconds of game time, then quit")
                           ->check(kSeconds)
                           ->type_name("S");
    auto* sizeOpt = cli.add_option("--size", o.width, "Window width in pixels (the height follows 9:16)")
                        ->check(CLI::Range(90, 4000))
                        ->type_name("W");
    std::string now;
    auto* nowOpt = cli.add_option("--now", now, "Local date-time the game reads as now (day changes, claims)")
                       ->check(kLocalDateTime)
                       ->type_name("YYYY-MM-DDTHH:MM:SS");
    cli.add_option("--record", o.record, "Record the run into a replay file (written when the run ends)")
        ->type_name("FILE");
    // A kept replay is found from anywhere by its name in the data folder.
    const CLI::Validator replayFile(
        [](std::string& path) {
            // The path is rewritten in place, so the check, the message and the stored option all
            // use the resolved one. This needs transform below: check would work on a copy and
            // drop the change.
            path = ReplayPathToOpen(path);
            return std::filesystem::is_regular_file(path) ? std::string() : "File does not exist: " + path;
        },
        "FILE");
    auto* replayOpt = cli.add_option("--replay", o.replay,
                                     "Play a replay file back and check it ends in the recorded state "
                                     "(a relative FILE not found here is looked for in the data folder)")
                          ->transform(replayFile)
                          ->type_name("FILE");
    cli.add_option("--speed", o.speed,
                   "Pace of a replay in the window (2 plays twice as fast); headless: at once")
        ->check(CLI::Range(0.05, 100.0))
        ->type_name("X");
    cli.add_option("--language", o.language,
                   "Language of the texts for this run (en, de, fr, es, pt_BR, ru; qps: pseudo-language)")
        ->type_name("CODE");
    // A replay brings its own start, and plays it alone.
    for (const char* taken : {"--record", "--script", "--data-dir", "--seed", "--now", "--ads-config",
                              "--remote-config", "--seconds"})
        replayOpt->excludes(taken);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports a help request as a ParseError too; exit prints the help or the error and
        // returns 0 for help, nonzero for a mistake.
        out.run = false;
        out.exitCode = cli.exit(e);
        return out;
    }
    // An option tests true when it was given, so --seed 0 is a real seed, while without --seed
    // RunTwofold draws a random one.
    if (*seedOpt) o.seed = seed;
    if (*secondsOpt) o.seconds = seconds;
    // The width alone cannot tell, as --size 540 equals the default.
    o.sizeGiven = sizeOpt->count() > 0;
    if (*nowOpt) o.now = engine::LocalDateTime::Parse(now);
    // Multiplying first matters in integer arithmetic: 540 * 16 / 9 is 960, while 16 / 9 alone
    // would be 1. Fractions are cut, so a width of 100 gives 177.
    o.height = o.width * 16 / 9;
    return out;
}

}  // namespace twofold::app
