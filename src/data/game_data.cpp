#include "data/game_data.h"

namespace twofold {

namespace Kelvor::Data {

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
    // Two's-complement wrap-around, without the undefined behaviour of signed overflow.
    auto sum = static_cast<int32_t>(static_cast<uint32_t>(current) + static_cast<uint32_t>(value));
    return Set<int32_t>(fieldId, sum);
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
