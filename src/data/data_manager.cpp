#include "data/data_manager.h"

#include "engine/io/save_writer.h"

namespace twofold {

PlayerStatistics* DataManager::playerStatistics() {
    DataManager* self = Instance();
    return self ? self->_playerStatistics.get() : nullptr;
}

void DataManager::OnDisable() {
    // A save still waiting for the end of the frame is written now: leaving must lose nothing.
    if (_playerStatistics && _playerStatistics->saveRequested()) engine::SaveWriter::CommitNow();
}

void DataManager::ChangeBackground(const std::string& id) {
    PlayerStatistics* profile = playerStatistics();
    if (!profile) return;
    profile->Set<std::string>(PlayerStatisticsIds::CURRENTBG, id);
    profile->Save();
}

}  // namespace twofold
