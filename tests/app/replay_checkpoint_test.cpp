// A recording's checkpoints: every so many frames the recording so far is handed out, and such a
// checkpoint (what a run that died leaves behind) replays in a fresh game to the state it ended in.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/recording/replay_session.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "replay/start_data.h"
#include "support/game_scripts.h"
#include "support/headless_game.h"

namespace {

namespace fs = std::filesystem;
using twofold::replay::ReplayFile;

class ReplayCheckpointTest : public test_support::HeadlessGameTest {};

TEST_F(ReplayCheckpointTest, ACheckpointReplaysToTheStateItEndedIn) {
    engine::LocalClock::Set(engine::LocalDateTime::Parse("2027-01-31T10:00:00"));
    ReplayFile start;
    start.seed = settings.seed;
    start.frameSeconds = twofold::app::Host::FrameSeconds();
    start.dataFiles = twofold::replay::SnapshotDataFolder(dir.string());

    Launch();
    ReplayFile last;
    int checkpoints = 0;
    {
        twofold::replay::ReplayRecorder recorder(host->scene(), host->events(), start);
        host->SetRecorder(&recorder);
        recorder.SetCheckpoints(90, [&](const ReplayFile& sofar) {
            last = sofar;
            ++checkpoints;
        });
        Play(std::string(test_support::kIntoPlay) + R"(shoot 1
until idle 5
shoot 3
until idle 5
wait 0.5)");
        host->SetRecorder(nullptr);
        EXPECT_GT(recorder.frames() % 90, 0u) << "the run goes on past its last checkpoint";
    }
    ASSERT_GE(checkpoints, 2);
    EXPECT_EQ(last.frames() % 90, 0u);
    EXPECT_NE(last.finalState.find("state Play"), std::string::npos) << last.finalState;

    // The same start in a fresh game, then the checkpoint's frames.
    Stop();
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    std::string error;
    ASSERT_TRUE(twofold::replay::RestoreDataFolder(dir.string(), last.dataFiles, error)) << error;
    Launch();
    twofold::replay::ReplayPlayer player(last, host->scene(), host->events(),
                                         twofold::app::ReplayActionsFor(*host));
    host->Play(player, 1);
    const twofold::replay::ReplayVerdict verdict = player.Finish();
    EXPECT_TRUE(verdict.same) << verdict.message;
}

}  // namespace
