#pragma once
// Observable fields (FieldData<T>) and their stored form (SaveField<T>), the unit of the data layer.
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "base/listeners/listener_list.h"
#include "base/numbers/big_number.h"
#include "engine/log/log.h"

namespace twofold {

namespace Kelvor::Data {

// What a store sees of any field, whatever its value type.
class IFieldData {
  public:
    virtual ~IFieldData() = default;
    virtual bool isChanged() const = 0;
    virtual void setIsChanged(bool value) = 0;
    virtual const std::string& id() const = 0;
    virtual std::type_index GetValueType() const = 0;
    virtual void Reset() = 0;
    // False (and nothing changed) when `data` holds another value type.
    virtual bool Copy(IFieldData& data) = 0;
    virtual std::unique_ptr<IFieldData> Clone() = 0;
    virtual void SetDefault() = 0;
};

template <class T>
class FieldData : public IFieldData {
  public:
    using Listener = engine::Delegate<void(T)>;

    FieldData() = default;
    FieldData(std::string fieldId, T value) : _id(std::move(fieldId)), _data(std::move(value)) {}

    bool isChanged() const final { return _isChanged; }
    void setIsChanged(bool value) final {
        _isChanged = value;
        if (_isChanged && !OnChanged.Empty()) OnChanged.Invoke(data());
    }
    const std::string& id() const final { return _id; }
    void setId(std::string value) { _id = std::move(value); }
    std::type_index GetValueType() const final { return typeid(T); }

    virtual T data() { return _data; }
    // Raises the flag when the value differs from the previous one.
    virtual void setData(T value) {
        last = _data;
        _data = std::move(value);
        setIsChanged(!(_data == last));
    }

    void Reset() override {}
    void SetDefault() override {}
    bool Copy(IFieldData& source) override {
        auto* typed = dynamic_cast<FieldData<T>*>(&source);
        if (!typed) {
            engine::Debug::LogError("FieldData.Copy: field " + source.id() +
                                    " holds another value type than " + _id);
            return false;
        }
        _data = typed->data();
        _id = typed->id();
        setIsChanged(true);
        return true;
    }
    std::unique_ptr<IFieldData> Clone() override {
        auto clone = std::make_unique<FieldData<T>>();
        clone->Copy(*this);
        return clone;
    }

    void AddListener(const Listener& listener) { OnChanged.Add(listener); }
    void RemoveListener(const Listener& listener) { OnChanged.Remove(listener); }
    size_t ListenerCount() const { return OnChanged.Count(); }

    // Public as in the record the save file describes.
    std::string _id;
    T _data{};
    T last{};

  protected:
    bool _isChanged = false;  // not saved: a field read back from a file starts unset
    ListenerList<T> OnChanged;
};

// A field with a default: unset it reads as the default, set it holds a value that must be saved.
template <class T>
class SaveField : public FieldData<T> {
  public:
    SaveField() = default;
    SaveField(std::string fieldId, T defaultVal)
        : FieldData<T>(std::move(fieldId), defaultVal), defaultValue(defaultVal) {}

    T data() override {
        if (!this->_isChanged) this->_data = defaultValue;
        return this->_data;
    }
    void setData(T value) override {
        this->_data = std::move(value);
        this->setIsChanged(true);
    }
    void Reset() override {
        this->_data = defaultValue;
        this->_isChanged = false;
    }
    void SetDefault() override { setData(defaultValue); }

    T defaultValue{};
};

// Any object reference; the save file cannot carry one (see DataSave).
using ObjectRef = std::shared_ptr<void>;

using FieldInt = FieldData<int32_t>;
using FieldFloat = FieldData<float>;
using FieldString = FieldData<std::string>;
using FieldBool = FieldData<bool>;
using FieldBigNumber = FieldData<BigNumber>;

using SaveInt = SaveField<int32_t>;
using SaveFloat = SaveField<float>;
using SaveString = SaveField<std::string>;
using SaveBool = SaveField<bool>;
using SaveObject = SaveField<ObjectRef>;
using SaveBigNumber = SaveField<BigNumber>;

}  // namespace Kelvor::Data

}  // namespace twofold
