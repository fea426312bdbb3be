#include "app/cli/app_options.h"

#include <CLI/CLI.hpp>

namespace twofold::app {

ParseOutcome ParseCommandLine(int argc, char** argv) {
    ParseOutcome out;
    AppOptions& o = out.options;
    CLI::App cli{"Twofold: shoot numbered blocks into the board; equal neighbours merge and double.",
                 "twofold"};
    cli.add_flag("--headless", o.headless, "Run without a window, on a virtual clock, as fast as possible");
    cli.add_option("--data-dir", o.dataDir, "Folder for saves and stored preferences")->type_name("DIR");
    uint64_t seed = 0;
    auto* seedOpt =
        cli.add_option("--seed", seed, "Seed of the random numbers (same seed, same game)")->type_name("N");
    cli.add_flag("--dev", o.dev, "Enable the developer keys (T, Space, I)");
    cli.add_option("--script", o.script, "Run a scenario script, then quit")
        ->check(CLI::ExistingFile)
        ->type_name("FILE");
    cli.add_option("--screenshot", o.screenshot,
                   "Write a PNG of the screen after --seconds (or the script), then quit")
        ->type_name("FILE");
    double seconds = 0;
    auto* secondsOpt = cli.add_option("--seconds", seconds, "Run this many seconds of game time, then quit")
                           ->check(CLI::Range(0.0, 86400.0))
                           ->type_name("S");
    auto* sizeOpt = cli.add_option("--size", o.width, "Window width in pixels (the height follows 9:16)")
                        ->check(CLI::Range(90, 4000))
                        ->type_name("W");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        out.run = false;
        out.exitCode = cli.exit(e);
        return out;
    }
    if (*seedOpt) o.seed = seed;
    if (*secondsOpt) o.seconds = seconds;
    o.sizeGiven = sizeOpt->count() > 0;
    o.height = o.width * 16 / 9;
    return out;
}

}  // namespace twofold::app
