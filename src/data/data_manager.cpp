#include "data/data_manager.h"

#include "engine/io/save_writer.h"

namespace twofold {

namespace {
std::function<void(std::string_view)>& SoundPlayer() {
    static std::function<void(std::string_view)> player;
    return player;
}
}  // namespace

void DataManager::SetSoundPlayer(std::function<void(std::string_view)> player) {
    SoundPlayer() = std::move(player);
}

PlayerStatistics* DataManager::playerStatistics() {
    DataManager* self = Instance();
    return self ? self->_playerStatistics.get() : nullptr;
}

void DataManager::OnDisable() {
    // A save still waiting for the end of the frame is written now: leaving must lose nothing.
    if (_playerStatistics && _playerStatistics->saveRequested()) engine::SaveWriter::CommitNow();
}

void DataManager::AddCoinAndSave(int32_t v) {
    PlayerStatistics* profile = playerStatistics();
    if (!profile) return;
    if (v > 0 && SoundPlayer()) SoundPlayer()("gift");
    profile->AddInt(PlayerStatisticsIds::COIN, v);
    profile->Save();
}

void DataManager::ChangeBackground(const std::string& id) {
    PlayerStatistics* profile = playerStatistics();
    if (!profile) return;
    profile->Set<std::string>(PlayerStatisticsIds::CURRENTBG, id);
    profile->Save();
}

void DataManager::AddItem(const std::string& id, int32_t v) {
    if (PlayerStatistics* profile = playerStatistics()) profile->AddInt(id, v);
}

}  // namespace twofold
