#pragma once
// Texts that count from the old number to the new one instead of jumping. A binding (or the screen)
// sets currentValue; the component runs the count as a routine, one step per frame.
#include <string>

#include "base/numbers/big_number.h"
#include "engine/canvas/graphic.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/routine/coroutine.h"

namespace twofold {

class BigNumberChangedToString : public engine::Component {
  public:
    engine::Ref<engine::Text> text;
    float duration = 0.5f;  // below 0: no count, the value shows at once
    BigNumber lastValue = BigNumber::zero;
    std::string format = "0,0";
    int64_t powFormat = -4;
    std::string dt;  // the last text shown
    float timeLeft = 0;

    BigNumber currentValue() const { return _currentValue; }
    // Ignored when equal to the current value, except zero, which always restarts.
    void SetCurrentValue(BigNumber value);
    void OnChanged(BigNumber value);
    void Awake() override;

  private:
    engine::Routine TweenValue(BigNumber value);
    void Show(const std::string& s);
    BigNumber _currentValue = BigNumber::zero;
    int counts_ = 0;  // counts started; only the newest may finish
};

class FloatChangedToString : public engine::Component {
  public:
    engine::Ref<engine::Text> text;
    float duration = 0.5f;
    float lastValue = 0;
    std::string dt;
    float timeLeft = 0;

    float currentValue() const { return _currentValue; }
    void SetCurrentValue(float value);
    void OnChanged(float value);
    void Awake() override;

  private:
    engine::Routine TweenValue(float value);
    void Show(const std::string& s);
    float _currentValue = 0;
    int counts_ = 0;
};

}  // namespace twofold
