#pragma once
// Texts that count from the old number to the new one instead of jumping. A binding sets
// currentValue; the component runs the count as a routine, one step per frame.
#include <cstdint>
#include <string>

#include "base/numbers/big_number.h"
#include "binding/property_table.h"
#include "engine/canvas/graphic.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/routine/coroutine.h"

namespace twofold {

// The count over a value type; the kinds below only say how a value reads as text. Bindable:
// "currentValue".
template <class T>
class RollingNumberText : public engine::Component, public Kelvor::MVVM::Binding::IBindable {
  public:
    const Kelvor::MVVM::Binding::PropertyTable& Properties() const override;
    std::string BindingName() const override;

    engine::Ref<engine::Text> text;
    float duration = 0.5f;  // below 0: no count, the value shows at once
    T lastValue{};          // where the next count starts
    std::string dt;         // the last text shown
    float timeLeft = 0;

    T currentValue() const { return _currentValue; }
    // Ignored when equal to the current value, except zero, which always restarts.
    void SetCurrentValue(T value);
    void OnChanged(T value);
    void Awake() override;

  protected:
    // The text of a value shown at once (negative duration) and of a value during a count.
    virtual std::string InstantText(const T& value) const = 0;
    virtual std::string CountText(const T& value) const = 0;
    // True for texts of grouped digits, shown with the language's marks (not block labels).
    virtual bool ShowsDigits() const { return false; }

  private:
    engine::Routine TweenValue(T value);
    void Show(const std::string& s);
    T _currentValue{};
    T shown_{};       // the value on screen during a count
    int counts_ = 0;  // counts started; only the newest may finish
};

class BigNumberChangedToString final : public RollingNumberText<BigNumber> {
  public:
    std::string format = "0,0";
    int64_t powFormat = -4;

  protected:
    std::string InstantText(const BigNumber& value) const override;
    std::string CountText(const BigNumber& value) const override;
    bool ShowsDigits() const override { return true; }
};

class FloatChangedToString final : public RollingNumberText<float> {
  protected:
    std::string InstantText(const float& value) const override;
    std::string CountText(const float& value) const override;
};

extern template class RollingNumberText<BigNumber>;
extern template class RollingNumberText<float>;

}  // namespace twofold
