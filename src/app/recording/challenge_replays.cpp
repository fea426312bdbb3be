#include "app/recording/challenge_replays.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/io/atomic_file.h"
#include "engine/io/joint_replace.h"
#include "engine/io/save_writer.h"
#include "engine/log/log.h"
#include "meta/challenge/challenge_flow.h"
#include "meta/challenge/daily_challenge.h"

namespace twofold::app {
namespace {

// The date of a kept challenge replay's file name ("challenge-2027-01-31.tfr"), or nothing.
std::optional<engine::LocalDateTime> DateOfFile(const std::string& name) {
    const std::string sample = DailyChallengeFlow::ReplayFileName("0000-00-00");
    const size_t prefix = sample.find('0');
    if (name.size() != sample.size() || name.compare(0, prefix, sample, 0, prefix) != 0 ||
        name.compare(prefix + 10, std::string::npos, sample, prefix + 10, std::string::npos) != 0)
        return std::nullopt;
    return engine::LocalDateTime::Parse(name.substr(prefix, 10) + "T00:00:00");
}

std::string ActiveDate() {
    return DailyChallengeRecord::Load().activeDate;
}

}  // namespace

ChallengeReplayKeeper::ChallengeReplayKeeper(replay::ReplayRecorder& recorder, std::string dataFolder)
    : recorder_(recorder), folder_(std::move(dataFolder) + "/" + DailyChallengeFlow::kReplayFolder) {
    DailyChallengeFlow::SetTryHooks([this] { TakenUp(); },
                                    [this](const std::string& date, bool best) { Ended(date, best); });
    // A kept replay a killed run was replacing is finished first.
    std::error_code ec;
    if (std::filesystem::is_directory(folder_, ec)) engine::FinishInterruptedCommit(folder_);
    TrimChallengeReplays(folder_, engine::LocalClock::Now(), ActiveDate());
}

ChallengeReplayKeeper::~ChallengeReplayKeeper() {
    DailyChallengeFlow::SetTryHooks({}, {});
}

void ChallengeReplayKeeper::TakenUp() {
    // A try left for the menu and gone on with is watched from where this run first took it up.
    if (!taken_up_at_) taken_up_at_ = recorder_.frames();
}

void ChallengeReplayKeeper::Ended(const std::string& date, bool best) {
    const uint32_t from = taken_up_at_.value_or(0);
    taken_up_at_.reset();
    if (!best) return;
    const std::string folder = folder_;
    recorder_.AtFrameEnd([folder, date, from](const replay::ReplayFile& sofar) {
        replay::ReplayFile kept = sofar;
        kept.watchFrom = from;
        if (!engine::EnsureDirectory(folder)) {
            engine::Debug::LogWarning("Daily challenge replay not kept: cannot make " + folder);
            return;
        }
        // With the game's saves: in a window its flushes run on the save writer's worker, so the
        // try's last frame is not held back.
        const std::string path = folder + "/" + DailyChallengeFlow::ReplayFileName(date);
        if (!engine::SaveWriter::ReplaceFile({path, replay::WriteReplay(kept)},
                                             "The daily challenge replay " + path + " could not be saved"))
            return;
        TrimChallengeReplays(folder, engine::LocalClock::Now(), ActiveDate());
    });
}

void TrimChallengeReplays(const std::string& folder, const engine::LocalDateTime& now,
                          const std::string& activeDate) {
    namespace fs = std::filesystem;
    const long long oldestKept = now.DayNumber() - (DailyChallengeRecord::kKeptDays - 1);
    std::vector<fs::path> old;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<engine::LocalDateTime> date = DateOfFile(name);
        if (date && date->DayNumber() < oldestKept && name != DailyChallengeFlow::ReplayFileName(activeDate))
            old.push_back(it->path());
    }
    for (const fs::path& p : old) fs::remove(p, ec);
}

}  // namespace twofold::app
