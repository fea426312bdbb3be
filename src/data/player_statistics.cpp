/*
 * Reports a negative int32_t field as damaged, with its value, and leaves other fields to the base
 * class.
 */
#include "data/player_statistics.h"

namespace twofold {

std::string PlayerStatistics::DamageOf(Kelvor::Data::IFieldData& loaded) const {
    if (auto* count = dynamic_cast<Kelvor::Data::FieldData<int32_t>*>(&loaded); count && count->data() < 0)
        return "holds " + std::to_string(count->data()) + ", a count cannot be negative";
    return DataSave::DamageOf(loaded);
}

}  // namespace twofold
