/*
 * Holds the running game's score and highest block and passes them on: a new score is announced to
 * the bindings, and both values are copied to the player profile when there is one. Without a
 * profile the values are still kept here.
 */
#include "gameplay/statistics/gameplay_statistics.h"

#include "data/data_manager.h"
#include "engine/core/game_object.h"

namespace twofold {

const Kelvor::MVVM::Binding::PropertyTable& GameplayStatistics::Properties() const {
    static const Kelvor::MVVM::Binding::PropertyTable table =
        Kelvor::MVVM::Binding::PropertyTable::Of<GameplayStatistics>().Property(
            "score", &GameplayStatistics::score, nullptr);
    return table;
}

std::string GameplayStatistics::BindingName() const {
    return gameObject()->name();
}

void GameplayStatistics::setScore(BigNumber value) {
    score_ = value;
    NotifyPropertyChanged("score");
    // hiScore is compared but not changed here: with hiScore at 100, scores of 104 and then 108
    // are both written to the profile.
    if (score_ > hiScore)
        if (PlayerStatistics* profile = DataManager::playerStatistics())
            profile->Set<BigNumber>(PlayerStatisticsIds::HISCORE, score_);
}

void GameplayStatistics::setHiBlockValue(BigNumber value) {
    hiBlockValue_ = value;
    if (PlayerStatistics* profile = DataManager::playerStatistics()) {
        profile->Set<BigNumber>(PlayerStatisticsIds::BLOCKHIGHT, hiBlockValue_);
        profile->RaiseBestBlock(hiBlockValue_);
    }
}

}  // namespace twofold
