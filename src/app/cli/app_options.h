#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/time/local_date_time.h"

namespace twofold::app {

struct AppOptions {
    bool headless = false;
    std::string dataDir;  // empty: the platform's per-user data folder
    std::optional<uint64_t> seed;
    bool dev = false;         // developer keys (T, V, I)
    bool tutorial = false;    // --tutorial: the guided first game in a headless run too
    bool noTutorial = false;  // --no-tutorial: no guided first game in a window either
    std::string script;
    std::string screenshot;  // written after --seconds (or after the script)
    std::optional<double> seconds;
    int width = 540, height = 960;
    std::string adsConfig;                     // --ads-config FILE
    std::string remoteConfig;                  // --remote-config SOURCE (file path or http:// address)
    bool sizeGiven = false;                    // --size given: it wins over the remembered window size
    std::optional<engine::LocalDateTime> now;  // --now: the local time for the whole run
    std::string record;                        // --record FILE: the run is written there as a replay
    std::string replay;                        // --replay FILE: plays that recording back and checks it
    double speed = 1;                          // --speed X: a window replay's pace
    bool frameStats = false;                   // --frame-stats: frame times printed at exit (window)
    std::string language;                      // --language CODE: the texts' language for this run
};

struct ParseOutcome {
    bool run = true;  // false: exit with `exitCode` (help shown, or an error)
    int exitCode = 0;
    AppOptions options;
};

// Whether the guided first game is built: in a window unless --no-tutorial, headless only with
// --tutorial (scripted runs stay as they were), never in a recorded or replayed run (a recording
// replays the same whatever its data folder held).
bool WantsGuide(const AppOptions& options, bool recordedOrReplayed);

ParseOutcome ParseCommandLine(int argc, char** argv);

}  // namespace twofold::app
