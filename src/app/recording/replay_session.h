#pragma once
// The game's side of replays: what a recording starts from, where the window keeps its recent
// recordings, how a replay's start is laid out for the run, and what the recorded events do.
#include <cstdint>
#include <optional>
#include <string>

#include "app/host/host.h"
#include "engine/time/local_date_time.h"
#include "replay/replay_file.h"

namespace twofold::app {

// How many recent games the window keeps when the settings switch (kKeepReplaysPref) is on.
inline constexpr int kKeptReplays = 5;

struct RecordingStart {
    uint64_t seed = 0;
    engine::LocalDateTime now;
    bool window = false;
    bool developerKeys = false;
    bool guide = false;
    std::string dataFolder, assetFolder, adsConfigFile;
};
// The header of a recording: read before the game opens anything in the data folder.
replay::ReplayFile MakeRecordingStart(const RecordingStart& start);
// Writes the finished recording (atomically); false with `error` when it cannot.
bool SaveRecording(const std::string& path, const replay::ReplayFile& replay, std::string& error);
// A recent game's recording (in the data folder) goes with the game's saves instead, so that in
// a window its flushes run on the save writer's worker and a checkpoint holds no frame back; a
// kill after it returned still keeps it. False with `error` when it could not be written (a
// failing flush is logged later).
bool SaveRecentRecording(const std::string& path, const replay::ReplayFile& replay, std::string& error);

// The file for the next recent game in `folder` ("game-000042.tfr"), made if missing (a recording
// a killed run was replacing there is finished first); empty when the folder cannot be made.
std::string NextRecentReplayPath(const std::string& folder);
// Removes the oldest recent games of `folder` beyond `keep`.
void TrimRecentReplays(const std::string& folder, int keep);

// The file `--replay PATH` opens: PATH itself, or a relative PATH that is not there read in the
// per-user data folder, so "replays/challenge-2027-01-31.tfr" names a kept replay from anywhere.
std::string ReplayPathToOpen(const std::string& path);

// A replay ready to run: the file, read and checked, and a fresh folder holding its data folder.
struct PreparedReplay {
    replay::ReplayFile replay;
    std::string root;           // removed by Cleanup
    std::string dataFolder;     // root/data, the recorded data folder's files
    std::string adsConfigFile;  // root/ads.json, or empty
    std::optional<engine::LocalDateTime> now;
    std::string warning;  // another program version or other configuration assets
};
std::optional<PreparedReplay> PrepareReplay(const std::string& path, const std::string& assetFolder,
                                            std::string& error);
void CleanupReplay(const PreparedReplay& prepared);

// What a recorded focus change, pause, button press or test tool does in `host`.
replay::ReplayActions ReplayActionsFor(Host& host);

}  // namespace twofold::app
