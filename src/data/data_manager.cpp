#include "data/data_manager.h"

#include <limits>

#include "engine/core/scene.h"
#include "engine/prefs/player_prefs.h"
#include "engine/time/time.h"

namespace twofold {

PlayerStatistics* DataManager::playerStatistics() {
    DataManager* self = Instance();
    return self ? self->_playerStatistics.get() : nullptr;
}

void DataManager::Update() {
    if (writing_ != _playerStatistics) {
        OnDisable();
        if ((writing_ = _playerStatistics)) {
            writing_->WriteAtFrameEnd(true);
            engine::Ref<DataManager> self(this);
            frameEndToken_ = engine::PlayerPrefs::AddFrameEndFile({
                [self]() -> std::optional<engine::FileToWrite> {
                    DataManager* m = self.Get();
                    return m && m->writing_ ? m->writing_->TakeRequestedSave() : std::nullopt;
                },
                [self](const engine::FileWriteResult& r) {
                    if (DataManager* m = self.Get(); m && m->writing_) m->writing_->SaveWritten(r);
                },
            });
        }
    }
    if (!_playerStatistics) return;
    const double now = engine::Time::realtimeSinceStartup();
    _playerStatistics->RetryIfDue(now);
    // An idle window sleeps until something is due: the next retry is.
    const double due = _playerStatistics->RetryDueIn(now);
    if (due < std::numeric_limits<double>::infinity())
        if (engine::Scene* scene = engine::Scene::Active()) scene->RequestFrameIn(due);
}

void DataManager::OnDisable() {
    if (frameEndToken_) engine::PlayerPrefs::RemoveFrameEndFile(std::exchange(frameEndToken_, 0));
    // A save still waiting for the end of the frame is written now: leaving must lose nothing.
    if (writing_) std::exchange(writing_, nullptr)->WriteAtFrameEnd(false);
}

void DataManager::ChangeBackground(const std::string& id) {
    PlayerStatistics* profile = playerStatistics();
    if (!profile) return;
    profile->Set<std::string>(PlayerStatisticsIds::CURRENTBG, id);
    profile->Save();
}

}  // namespace twofold
