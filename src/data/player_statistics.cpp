#include "data/player_statistics.h"

namespace twofold {

std::string PlayerStatistics::DamageOf(Kelvor::Data::IFieldData& loaded) const {
    if (auto* count = dynamic_cast<Kelvor::Data::FieldData<int32_t>*>(&loaded); count && count->data() < 0)
        return "holds " + std::to_string(count->data()) + ", a count cannot be negative";
    return DataSave::DamageOf(loaded);
}

void PlayerStatistics::MergeData(std::vector<std::unique_ptr<Kelvor::Data::IFieldData>>& datas) {
    DataSave::MergeData(datas);
    BigNumber current;
    if (Get<BigNumber>(PlayerStatisticsIds::BLOCKHIGHT, current)) RaiseBestBlock(current);
}

void PlayerStatistics::RaiseBestBlock(const BigNumber& block) {
    BigNumber best;
    if (Get<BigNumber>(PlayerStatisticsIds::BESTBLOCK, best) && block > best)
        Set<BigNumber>(PlayerStatisticsIds::BESTBLOCK, block);
}

}  // namespace twofold
