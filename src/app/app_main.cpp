#include "app/app_main.h"

#include <cstdio>
#include <memory>
#include <random>

#include "app/cli/app_options.h"
#include "app/host/headless_host.h"
#include "app/host/system_motion_preference.h"
#include "app/host/window_host.h"
#include "app/install/asset_location.h"
#include "app/recording/challenge_replays.h"
#include "app/recording/recorded_local_time.h"
#include "app/recording/replay_session.h"
#include "app/recording/replay_watcher.h"
#include "app/scene/game_scene.h"
#include "app/script/script_runner.h"
#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/io/atomic_file.h"
#include "engine/io/folder_lock.h"
#include "engine/io/save_writer.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/sound/audio_backend.h"
#include "engine/time/local_date_time.h"
#include "language/game_language.h"
#include "meta/challenge/challenge_flow.h"
#include "tools/console/console.h"
#include "tools/overlay/tools_overlay.h"
#include "ui/widgets/ui_switch_settings.h"

#ifndef TWOFOLD_ASSET_DIR
#define TWOFOLD_ASSET_DIR "assets"
#endif
#ifndef TWOFOLD_INSTALL_ASSET_DIR
#define TWOFOLD_INSTALL_ASSET_DIR "share/twofold/assets"
#endif

namespace twofold::app {
namespace {

std::unique_ptr<Host> MakeHost(const AppOptions& o, bool steppedClock) {
    if (o.headless) return std::make_unique<HeadlessHost>(o.width, o.height);
    auto window = std::make_unique<WindowHost>(steppedClock);
    const std::string geometry = engine::Application::persistentDataPath() + "/window.json";
    if (!window->Open(o.width, o.height, o.sizeGiven, geometry)) return nullptr;
    if (o.frameStats) window->EnableFrameStats();
    return window;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "twofold: %s\n", message.c_str());
    return 1;
}

// Removes a replay's temporary data folder however the run ends.
struct ReplayCleanup {
    std::optional<PreparedReplay>& prepared;
    ~ReplayCleanup() {
        if (prepared) CleanupReplay(*prepared);
    }
};

}  // namespace

int RunTwofold(int argc, char** argv) {
    ParseOutcome parsed = ParseCommandLine(argc, argv);
    if (!parsed.run) return parsed.exitCode;
    AppOptions& o = parsed.options;
    const AssetLocation assets =
        LocateAssets(RunningExecutable(), TWOFOLD_INSTALL_ASSET_DIR, TWOFOLD_ASSET_DIR);
    if (assets.folder.empty())
        return Fail(assets.installed ? "the installed game assets are missing" : "no game assets found");

    // A replay starts where its recording started, in a fresh folder of its own.
    std::optional<PreparedReplay> prepared;
    const ReplayCleanup cleanup{prepared};
    if (!o.replay.empty()) {
        std::string error;
        prepared = PrepareReplay(o.replay, assets.folder, error);
        if (!prepared) return Fail(error);
        if (!prepared->warning.empty())
            std::fprintf(stderr, "twofold: replay: %s\n", prepared->warning.c_str());
        o.dataDir = prepared->dataFolder;
        o.seed = prepared->replay.seed;
        o.now = prepared->now;
        o.adsConfig = prepared->adsConfigFile;
        o.dev = prepared->replay.developerKeys;
    }

    if (!o.dataDir.empty()) engine::Application::SetPersistentDataPath(o.dataDir);
    const std::string& data = engine::Application::persistentDataPath();
    if (data.empty()) return Fail("no home folder is known for the data folder (set HOME or use --data-dir)");
    if (!engine::EnsureDirectory(data)) return Fail("cannot use the data folder " + data);
    // Held until the end of the run: a second game on this folder would lose one game's updates.
    std::string lockError;
    const engine::FolderLock lock = engine::FolderLock::Acquire(data, lockError);
    if (lock.busy()) {
        if (!o.headless) ShowStartupError(lockError);
        return Fail(lockError);
    }
    // No lock file on a full or read-only disk: nothing can be saved there by anyone, so the game
    // runs (its saves fail and say so) without one.
    if (!lock.held()) engine::Debug::LogWarning("Data folder not locked: " + lockError);
    engine::PlayerPrefs::Open(data + "/prefs.json");
    // The window keeps the player's recent games when the settings say so.
    std::string recordTo = o.record;
    const bool keepRecent = recordTo.empty() && !prepared && !o.headless &&
                            engine::PlayerPrefs::GetInt(Kelvor::UI::kKeepReplaysPref, 0) == 1;
    if (keepRecent) recordTo = NextRecentReplayPath(data + "/replays");
    const uint64_t seed = o.seed ? *o.seed : std::random_device{}();
    // A window always records its run, so that a daily-challenge try in it can keep its replay;
    // headless runs record when asked.
    // The first-game guide stays out of runs recorded on request; a window's own recording, and
    // so a replay of it, keeps whether it was there.
    const bool guide = prepared ? prepared->replay.guide : WantsGuide(o, !recordTo.empty());
    const bool systemTime = !o.now;
    std::optional<replay::ReplayFile> recordingStart;
    if (!prepared && (!recordTo.empty() || !o.headless)) {
        o.now = o.now ? *o.now : engine::LocalClock::Now();
        recordingStart =
            MakeRecordingStart({seed, *o.now, !o.headless, o.dev, guide, data, assets.folder, o.adsConfig});
    }
    engine::Audio::SetResourceFolder(assets.folder);
    engine::Input::SetDeveloperKeysEnabled(o.dev);
    engine::LocalClock::Set(o.now);
    if (o.headless) engine::Debug::SetConsoleLevel(engine::LogLevel::Warning);
    // The developer tools exist with --dev only; their console keeps every line from here on.
    std::unique_ptr<tools::ToolsOverlay> devTools;
    if (o.dev) {
        tools::Console::InstallLogFeed();
        devTools = std::make_unique<tools::ToolsOverlay>();
    }

    std::unique_ptr<Host> host = MakeHost(o, recordingStart || prepared);
    if (!host) return Fail("no window could be opened (try --headless)");
    // A recorded run and its replay read the local time from their start on the game clock, so
    // both see the same time on the same frame (and midnight comes in either).
    std::unique_ptr<RecordedLocalTime> localTime;
    if (recordingStart || prepared)
        localTime = std::make_unique<RecordedLocalTime>(host->scene().clock(), *o.now);
    // A window's saves flush on a worker, so a slow disk does not hold frames back; headless runs
    // flush as they commit, and so keep their results from run to run.
    engine::SaveWriter::FlushInBackground(!o.headless);
    // A replay's addresses come from its file (the ad settings it carries): it opens no browser,
    // the addresses are only noted.
    if (prepared) engine::Application::SetUrlOpener({});

    SceneSettings settings;
    settings.seed = seed;
    settings.developerKeys = o.dev;
    // The tip is part of the game that was recorded, wherever it is played back.
    settings.keyTip = prepared ? prepared->replay.window : !o.headless;
    settings.guide = guide;
    settings.assetDir = assets.folder;
    settings.adsConfig = o.adsConfig;
    settings.remoteConfig = o.remoteConfig;
    settings.systemReducedMotion = SystemPrefersReducedMotion();
    settings.language = o.language;
    settings.systemLanguages = language::SystemLanguages();
    BuildGameScene(host->scene(), settings);
    if (devTools) host->SetDevPanel(devTools.get());
    std::unique_ptr<replay::ReplayRecorder> recorder;
    std::unique_ptr<ChallengeReplayKeeper> challengeReplays;
    if (recordingStart) {
        recorder = std::make_unique<replay::ReplayRecorder>(host->scene(), host->events(), *recordingStart);
        host->SetRecorder(recorder.get());
        challengeReplays = std::make_unique<ChallengeReplayKeeper>(*recorder, data);
        // Every half minute of frames: a crash still leaves the game up to there.
        if (!recordTo.empty())
            recorder->SetCheckpoints(1800, [recordTo, keepRecent](const replay::ReplayFile& sofar) {
                std::string ignored;
                if (keepRecent)
                    SaveRecentRecording(recordTo, sofar, ignored);
                else
                    SaveRecording(recordTo, sofar, ignored);
            });
    }
    // A window's run on the system's time follows it again where it moved otherwise (a suspended
    // computer, a changed clock), and notes it for the replay.
    if (recorder && !o.headless && systemTime)
        host->SetAfterClockSteps([&localTime, &recorder] {
            if (const auto anchor = localTime->FollowSystem()) recorder->NoteLocalTime(*anchor);
        });
    // A window plays a kept challenge replay in a window of its own; a replay starts no other.
    if (!o.headless && !prepared) DailyChallengeFlow::SetReplayWatcher(WatchReplayInOwnWindow);

    int exitCode = 0;
    if (prepared) {
        replay::ReplayActions actions = ReplayActionsFor(*host);
        actions.localTime = [&localTime](const replay::LocalTimeAnchor& a) { localTime->SetAgain(a); };
        replay::ReplayPlayer player(prepared->replay, host->scene(), host->events(), std::move(actions));
        host->Play(player, o.speed);
        const replay::ReplayVerdict verdict = player.Finish();
        if (!verdict.same) {
            std::fprintf(stderr, "twofold: %s: %s\n", o.replay.c_str(), verdict.message.c_str());
            exitCode = 3;
        } else {
            std::printf("replay: %u frames, the same final state as recorded\n", prepared->replay.frames());
        }
    } else if (!o.script.empty()) {
        ScriptRunner runner(*host);
        ScriptResult result = runner.RunFile(o.script);
        if (!result.ok) {
            std::fprintf(stderr, "twofold: %s\n", result.message.c_str());
            exitCode = 2;
        }
    }
    if (exitCode == 0 && !prepared && !engine::Application::isQuitRequested()) {
        if (o.seconds && o.script.empty())
            host->RunUnattendedFor(*o.seconds);
        else if (o.seconds)
            host->RunFor(*o.seconds);
        else if (o.script.empty() && o.screenshot.empty() && !o.headless)
            host->RunUntilQuit();
        else if (o.script.empty())
            host->Step();  // a screenshot of the first frame, or headless without a script: one frame
    }
    if (recorder) {
        host->SetRecorder(nullptr);
        host->SetAfterClockSteps({});
        challengeReplays.reset();
        std::string error;
        const replay::ReplayFile recorded = recorder->Finish();
        if (!recordTo.empty() && !(keepRecent ? SaveRecentRecording(recordTo, recorded, error)
                                              : SaveRecording(recordTo, recorded, error))) {
            std::fprintf(stderr, "twofold: %s\n", error.c_str());
            if (!keepRecent) exitCode = exitCode ? exitCode : 1;
        }
        if (keepRecent) TrimRecentReplays(data + "/replays", kKeptReplays);
        recorder.reset();
    }
    DailyChallengeFlow::SetReplayWatcher({});
    if ((exitCode == 0 || exitCode == 3) && !o.screenshot.empty() && !host->Screenshot(o.screenshot)) {
        std::fprintf(stderr, "twofold: could not write the screenshot %s\n", o.screenshot.c_str());
        exitCode = 1;
    }
    host->Shutdown();
    localTime.reset();  // it follows the host's clock
    host.reset();
    devTools.reset();
    tools::Console::RemoveLogFeed();
    engine::PlayerPrefs::Close();
    engine::SaveWriter::FlushInBackground(false);  // after the last flush
    return exitCode;
}

}  // namespace twofold::app
