/*
 * Holds the operations of the field store that need no template: adding, finding and flagging
 * fields, and adding to numbers. Lookups by id end in Find, a linear search, and an unknown id
 * changes nothing.
 */
#include "data/game_data.h"

#include <algorithm>
#include <limits>

namespace twofold {

namespace Kelvor::Data {

// The store takes ownership. The returned reference outlives growth of the vector, which moves
// only the pointers.
IFieldData& GameData::Add(std::unique_ptr<IFieldData> field) {
    _data.push_back(std::move(field));
    return *_data.back();
}

IFieldData* GameData::Find(const std::string& fieldId) {
    for (auto& f : _data)
        if (f && f->id() == fieldId) return f.get();
    return nullptr;
}

bool GameData::Get(const std::string& fieldId, IFieldData*& value) {
    value = Find(fieldId);
    return value != nullptr;
}

void GameData::SetDefault(const std::string& fieldId) {
    if (IFieldData* f = Find(fieldId)) f->SetDefault();
}

bool GameData::AddInt(const std::string& fieldId, int32_t value) {
    int32_t current;
    if (!Get<int32_t>(fieldId, current)) return false;
    // Counts saturate: a wrapped coin balance would turn the richest player into a debtor.
    const int64_t sum = static_cast<int64_t>(current) + value;
    // The sum was formed in 64 bits, so it cannot overflow before the clamp: 2147483647 + 1 gives
    // 2147483648, which is stored as 2147483647.
    return Set<int32_t>(fieldId,
                        static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                                 std::numeric_limits<int32_t>::max())));
}

bool GameData::AddFloat(const std::string& fieldId, float value) {
    float current;
    if (!Get<float>(fieldId, current)) return false;
    return Set<float>(fieldId, current + value);
}

void GameData::SetChange(const std::string& fieldId, bool isChange) {
    if (IFieldData* f = Find(fieldId)) f->setIsChanged(isChange);
}

}  // namespace Kelvor::Data

}  // namespace twofold
