/*
 * Turns a run into a replay file and a replay file back into something that can run.
 * MakeRecordingStart gathers the state a recording begins with, and the two save functions write
 * the finished file. The other way, PrepareReplay reads and checks a file before it lays the data
 * out in a fresh temporary folder, which the caller later removes with CleanupReplay;
 * ReplayActionsFor then gives the recorded events their effect on a host. Recent recordings are
 * ordered by the number in their file name, not by file time.
 */
#include "app/recording/replay_session.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/recording/replay_tools.h"
#include "app/script/builtin_commands.h"
#include "app/script/script_runner.h"
#include "engine/app/application.h"
#include "engine/io/atomic_file.h"
#include "engine/io/joint_replace.h"
#include "engine/io/save_writer.h"
#include "replay/start_data.h"

#ifndef TWOFOLD_VERSION
#define TWOFOLD_VERSION "unknown"
#endif

namespace twofold::app {
namespace {

constexpr const char* kRecentPrefix = "game-";
constexpr const char* kRecentSuffix = ".tfr";

// The number of a recent game's file name, or -1 for any other name.
long RecentNumber(const std::string& name) {
    const std::string prefix = kRecentPrefix, suffix = kRecentSuffix;
    // The length is compared first, so the suffix offset below cannot wrap below zero and exactly
    // six characters are left for the digits: "game-000042.tfr" gives 42, "game-42.tfr" gives -1.
    if (name.size() != prefix.size() + 6 + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return -1;
    long n = 0;
    for (size_t i = prefix.size(); i < prefix.size() + 6; ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

std::vector<std::pair<long, std::string>> RecentReplays(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::pair<long, std::string>> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const long n = RecentNumber(it->path().filename().string());
        if (n >= 0) out.emplace_back(n, it->path().string());
    }
    // Lowest number first: NextRecentReplayPath takes the last entry as the newest, and
    // TrimRecentReplays removes from the front.
    std::sort(out.begin(), out.end());
    return out;
}

std::string ConfigFolder(const std::string& assetFolder) {
    return assetFolder + "/config";
}

}  // namespace

replay::ReplayFile MakeRecordingStart(const RecordingStart& start) {
    replay::ReplayFile r;
    r.programVersion = TWOFOLD_VERSION;
    r.configHash = replay::HashFolder(ConfigFolder(start.assetFolder));
    r.seed = start.seed;
    r.startTime = start.now.ToText();
    r.window = start.window;
    r.developerKeys = start.developerKeys;
    r.guide = start.guide;
    r.frameSeconds = Host::FrameSeconds();
    r.dataFiles = replay::SnapshotDataFolder(start.dataFolder);
    // A file that cannot be read leaves adsConfig empty, which PrepareReplay treats the same as a
    // recording without ad settings.
    if (!start.adsConfigFile.empty())
        if (auto content = engine::ReadWholeFile(start.adsConfigFile, 1u << 20)) r.adsConfig = *content;
    return r;
}

bool SaveRecording(const std::string& path, const replay::ReplayFile& replay, std::string& error) {
    const engine::FileWriteResult w = engine::WriteFileAtomically(path, replay::WriteReplay(replay));
    if (!w.ok) error = "could not write the replay " + path + ": " + w.error;
    return w.ok;
}

bool SaveRecentRecording(const std::string& path, const replay::ReplayFile& replay, std::string& error) {
    if (engine::SaveWriter::ReplaceFile({path, replay::WriteReplay(replay)},
                                        "The recording " + path + " could not be saved"))
        return true;
    error = "could not write the replay " + path;
    return false;
}

std::string NextRecentReplayPath(const std::string& folder) {
    if (!engine::EnsureDirectory(folder)) return {};
    // Done before the listing, so that a recording it puts in place counts towards the next
    // number.
    engine::FinishInterruptedCommit(folder);
    const auto recent = RecentReplays(folder);
    const long next = recent.empty() ? 1 : (recent.back().first + 1) % 1000000;
    char name[32];
    std::snprintf(name, sizeof name, "%s%06ld%s", kRecentPrefix, next, kRecentSuffix);
    return folder + "/" + name;
}

void TrimRecentReplays(const std::string& folder, int keep) {
    auto recent = RecentReplays(folder);
    std::error_code ec;
    // With 7 recordings and `keep` 5, i takes 0 and 1, the two lowest numbers. Adding `keep` to i,
    // instead of subtracting it from the size, avoids unsigned wraparound when there are fewer
    // files than `keep`. A negative `keep` counts as 0.
    for (size_t i = 0; i + static_cast<size_t>(std::max(keep, 0)) < recent.size(); ++i)
        std::filesystem::remove(recent[i].second, ec);
}

std::string ReplayPathToOpen(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A path found nowhere also comes back unchanged, so a later read error names what the player
    // typed.
    if (path.empty() || fs::exists(path, ec) || fs::path(path).is_absolute()) return path;
    const std::string folder = engine::Application::persistentDataPath();
    if (folder.empty() || !fs::is_regular_file(fs::path(folder) / path, ec)) return path;
    return (fs::path(folder) / path).string();
}

std::optional<PreparedReplay> PrepareReplay(const std::string& path, const std::string& assetFolder,
                                            std::string& error) {
    const auto bytes = engine::ReadWholeFile(path, replay::kMaxReplayBytes);
    if (!bytes) {
        error = path + ": the replay file cannot be read";
        return std::nullopt;
    }
    std::string why;
    auto file = replay::ReadReplay(*bytes, why);
    if (!file) {
        error = path + ": " + why;
        return std::nullopt;
    }
    // Refused before anything runs: the file is outside input, and its edits go to the script runner.
    if (auto refusal = ReplayToolsRefusal(*file)) {
        error = path + ": " + *refusal;
        return std::nullopt;
    }
    PreparedReplay p;
    p.replay = std::move(*file);
    p.now = engine::LocalDateTime::Parse(p.replay.startTime);
    if (!p.now) {
        error = path + ": the replay file is damaged (start time)";
        return std::nullopt;
    }
    // Another version or configuration does not refuse the replay; it only adds to the warning,
    // and both notes can appear together.
    if (p.replay.programVersion != TWOFOLD_VERSION)
        p.warning +=
            "recorded by version " + p.replay.programVersion + ", playing on " + TWOFOLD_VERSION + "; ";
    if (p.replay.configHash != replay::HashFolder(ConfigFolder(assetFolder)))
        p.warning += "the configuration assets differ from the recording's; ";
    std::error_code ec;
    std::string temp = (std::filesystem::temp_directory_path(ec) / "twofold-replay-XXXXXX").string();
    // mkdtemp creates the folder and writes its real name over the XXXXXX in this same string, so
    // `temp` is the path to use afterwards.
    if (ec || !mkdtemp(temp.data())) {
        error = "cannot make a folder for the replay's data";
        return std::nullopt;
    }
    // Set as soon as the folder exists, because CleanupReplay finds what to remove through `root`.
    // Each failure below cleans up here; after success that falls to the caller.
    p.root = temp;
    p.dataFolder = p.root + "/data";
    if (!engine::EnsureDirectory(p.dataFolder) ||
        !replay::RestoreDataFolder(p.dataFolder, p.replay.dataFiles, error)) {
        // RestoreDataFolder may have given its own reason, which is kept.
        if (error.empty()) error = "cannot make a folder for the replay's data";
        CleanupReplay(p);
        return std::nullopt;
    }
    if (!p.replay.adsConfig.empty()) {
        p.adsConfigFile = p.root + "/ads.json";
        if (!engine::WriteFileAtomically(p.adsConfigFile, p.replay.adsConfig).ok) {
            error = "cannot write the replay's ad settings";
            CleanupReplay(p);
            return std::nullopt;
        }
    }
    return p;
}

void CleanupReplay(const PreparedReplay& prepared) {
    // Nothing was laid out, so there is nothing to remove.
    if (prepared.root.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(prepared.root, ec);
}

replay::ReplayActions ReplayActionsFor(Host& host) {
    // The actions hold `host` by reference, so it must outlive them.
    replay::ReplayActions a;
    a.focus = [&host](bool on) { host.Focus(on); };
    a.pause = [&host](bool on) { host.Pause(on); };
    a.press = [&host](const std::string& name) {
        engine::Button* button = FindButtonToPress(host.scene(), name);
        if (!button) return false;
        button->Press();
        return true;
    };
    a.tool = [&host](const std::string& line) {
        // Checked again where the line runs, so the rule holds even for a replay that did not come
        // through PrepareReplay.
        if (ReplayToolRefusal(line)) return false;
        // The tool's own frame is a recorded frame; only its edit is done here.
        host.HoldSteps(true);
        const ScriptResult result = ScriptRunner(host).Run(line, "replay");
        host.HoldSteps(false);
        return result.ok;
    };
    return a;
}

}  // namespace twofold::app
