#pragma once
// The player profile store and the ids of its fields; the settings store's ids.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_save.h"

namespace twofold {

class PlayerStatistics : public Kelvor::Data::DataSave {
  public:
    // Every integer of the profile is a count (coins, boosters): a negative one is damage. Scores
    // and blocks are never negative, and the highest and best blocks are 0 or a power of two.
    std::string DamageOf(Kelvor::Data::IFieldData& loaded) const override;
    // A profile saved before the best-block record existed starts it from its current highest.
    void MergeData(std::vector<std::unique_ptr<Kelvor::Data::IFieldData>>& datas) override;
    // The highest block ever made: raised, never lowered (a new game resets only "BlockHight").
    void RaiseBestBlock(const BigNumber& block);
};
class GameSettingDatas : public Kelvor::Data::DataSave {};

// The profile's fields as the shipped config/profile.json declares them: the game uses these when
// that asset cannot be used, so the player's saved profile is still read and written whole.
std::string_view BuiltInProfileAsset();

struct PlayerStatisticsIds {
    static inline const std::string BLOCKHIGHT = "BlockHight";
    static inline const std::string SCORE = "Score";
    static inline const std::string COIN = "Coin";
    static inline const std::string CURRENTBG = "currentBG";
    static inline const std::string HISCORE = "HiScore";
    static inline const std::string SMASH = "Smash";
    static inline const std::string SWAP = "Swap";
    static inline const std::string BESTBLOCK = "BestBlock";
};

struct GameSettingsIds {
    static inline const std::string SOUND = "Sound";
    static inline const std::string MUSIC = "Music";
    static inline const std::string VIBRATIOB = "Vibratiob";
    static inline const std::string LANGUAGE = "Language";
};

}  // namespace twofold
