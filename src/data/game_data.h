#pragma once
// A store of fields looked up by string id and value type. Lookups take the first field whose id
// equals the requested one.
#include <memory>
#include <string>
#include <vector>

#include "data/field_data.h"

namespace twofold {

namespace Kelvor::Data {

class GameData {
  public:
    virtual ~GameData() = default;

    std::string id;
    std::vector<std::unique_ptr<IFieldData>> _data;

    // Appends a field (authored content, tests).
    IFieldData& Add(std::unique_ptr<IFieldData> field);

    bool Get(const std::string& fieldId, IFieldData*& value);
    template <class T>
    bool Get(const std::string& fieldId, T& value);
    template <class T>
    bool Set(const std::string& fieldId, T value);
    void SetDefault(const std::string& fieldId);
    bool AddInt(const std::string& fieldId, int32_t value);
    bool AddFloat(const std::string& fieldId, float value);
    void SetChange(const std::string& fieldId, bool isChange);
    // False when no field has the id, or (a caller's type error, logged) when its type is not T.
    template <class T>
    bool RegisterListener(const std::string& fieldId, const engine::Delegate<void(T)>& action,
                          bool getDataNow);
    template <class T>
    void RemoveListener(const std::string& fieldId, const engine::Delegate<void(T)>& action);

  protected:
    IFieldData* Find(const std::string& fieldId);
    template <class T>
    FieldData<T>* FindTyped(const std::string& fieldId);
};

template <class T>
FieldData<T>* GameData::FindTyped(const std::string& fieldId) {
    IFieldData* f = Find(fieldId);
    if (!f || f->GetValueType() != std::type_index(typeid(T))) return nullptr;
    return static_cast<FieldData<T>*>(f);
}

template <class T>
bool GameData::Get(const std::string& fieldId, T& value) {
    value = T{};
    FieldData<T>* f = FindTyped<T>(fieldId);
    if (!f) return false;
    value = f->data();
    return true;
}

template <class T>
bool GameData::Set(const std::string& fieldId, T value) {
    FieldData<T>* f = FindTyped<T>(fieldId);
    if (!f) return false;
    // A plain field appended by loading takes the value through its own setter, which raises its
    // flag when the value changed; a stored field always becomes set.
    f->setData(std::move(value));
    return true;
}

template <class T>
bool GameData::RegisterListener(const std::string& fieldId, const engine::Delegate<void(T)>& action,
                                bool getDataNow) {
    IFieldData* raw = Find(fieldId);
    if (!raw) return false;
    FieldData<T>* f = FindTyped<T>(fieldId);
    if (!f) return false;  // the caller's type error; the result says so, nothing is logged
    f->AddListener(action);
    if (action && getDataNow) action(f->data());
    return true;
}

template <class T>
void GameData::RemoveListener(const std::string& fieldId, const engine::Delegate<void(T)>& action) {
    if (FieldData<T>* f = FindTyped<T>(fieldId)) f->RemoveListener(action);
}

}  // namespace Kelvor::Data

}  // namespace twofold
