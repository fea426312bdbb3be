#pragma once
// Components that follow one field of a store and pass its value (or its text) to authored events,
// so a text element or image shows a stored value without code. They carry no widget themselves:
// the scene wires `data` to a text or image.
#include <memory>
#include <string>

#include "data/game_data.h"
#include "engine/core/component.h"
#include "engine/routine/coroutine.h"
#include "engine/routine/scheduler.h"

namespace twofold {

namespace Kelvor::Data {

// An authored event: callbacks wired in the scene, raised in order.
template <class... Args>
using BindingEvent = ListenerList<Args...>;

template <class T>
class GameDataBinding : public engine::Component {
  public:
    std::shared_ptr<GameData> gameData;
    std::string id;

    void OnEnable() override { Register(); }
    void OnDisable() override {
        if (gameData) gameData->RemoveListener<T>(id, Handler());
    }
    void Register() {
        if (gameData) gameData->RegisterListener<T>(id, Handler(), true);
    }

    virtual void OnChanged(T /*value*/) {}

  private:
    void Dispatch(T value) { OnChanged(std::move(value)); }
    engine::Delegate<void(T)> Handler() {
        return engine::Delegate<void(T)>::Bind(this, &GameDataBinding::Dispatch);
    }
};

class GameDataBindingIntValue : public GameDataBinding<int32_t> {
  public:
    BindingEvent<int32_t> data;
    void OnChanged(int32_t value) override { data.Invoke(value); }
};

class GameDataBindingFloatValue : public GameDataBinding<float> {
  public:
    BindingEvent<float> data;
    void OnChanged(float value) override { data.Invoke(value); }
};

class GameDataBindingBoolValue : public GameDataBinding<bool> {
  public:
    BindingEvent<bool> data;
    void OnChanged(bool value) override { data.Invoke(value); }
};

class GameDataBindingString : public GameDataBinding<std::string> {
  public:
    BindingEvent<std::string> data;
    void OnChanged(std::string value) override { data.Invoke(value); }
};

class GameDataBindingFloatToString : public GameDataBinding<float> {
  public:
    BindingEvent<float> rootData;
    BindingEvent<std::string> data;
    std::string dt;
    void OnChanged(float value) override;
};

class GameDataBindingBigNumberToString : public GameDataBinding<BigNumber> {
  public:
    bool isFormat2048 = false;
    std::string formatValue;
    int32_t powFormat = 0;
    BindingEvent<BigNumber> rootData;
    BindingEvent<std::string> data;
    std::string dt;
    void OnChanged(BigNumber value) override;
};

// Rolls the shown number from the value the last roll ended at to the new one over `duration`.
class GameDataBindingIntToString : public GameDataBinding<int32_t> {
  public:
    BindingEvent<std::string> data;
    float duration = 0.5f;
    int32_t lastValue = 0;
    float timeLeft = 0;
    engine::RoutineHandle tween{};
    bool hasTween = false;
    std::string dt;
    void OnChanged(int32_t value) override;

  private:
    engine::Routine Roll(int32_t value);
    void Show(int32_t value);
};

}  // namespace Kelvor::Data

}  // namespace twofold
