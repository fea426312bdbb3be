#include "gameplay/statistics/gameplay_statistics.h"

#include "data/data_manager.h"

namespace twofold {

void GameplayStatistics::setScore(BigNumber value) {
    score_ = value;
    NotifyPropertyChanged("score");
    if (score_ > hiScore)
        if (PlayerStatistics* profile = DataManager::playerStatistics())
            profile->Set<BigNumber>(PlayerStatisticsIds::HISCORE, score_);
}

void GameplayStatistics::setHiBlockValue(BigNumber value) {
    hiBlockValue_ = value;
    if (PlayerStatistics* profile = DataManager::playerStatistics())
        profile->Set<BigNumber>(PlayerStatisticsIds::BLOCKHIGHT, hiBlockValue_);
}

}  // namespace twofold
