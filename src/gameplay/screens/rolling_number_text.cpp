#include "gameplay/screens/rolling_number_text.h"

#include <algorithm>

#include "base/numbers/game_block_extension.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "locale/message.h"

namespace twofold {

namespace {

// The value a count shows at `progress` (0 to 1) of the way from `from`.
BigNumber Along(const BigNumber& from, const BigNumber& delta, float progress) {
    return from + delta * static_cast<double>(progress);
}
float Along(float from, float delta, float progress) {
    return from + delta * progress;
}

}  // namespace

template <class T>
const Kelvor::MVVM::Binding::PropertyTable& RollingNumberText<T>::Properties() const {
    static const Kelvor::MVVM::Binding::PropertyTable table =
        Kelvor::MVVM::Binding::PropertyTable::Of<RollingNumberText<T>>().Property(
            "currentValue", &RollingNumberText<T>::currentValue, &RollingNumberText<T>::SetCurrentValue);
    return table;
}

template <class T>
std::string RollingNumberText<T>::BindingName() const {
    return gameObject()->name();
}

template <class T>
void RollingNumberText<T>::Awake() {
    if (!text) text = GetComponent<engine::Text>();
}

template <class T>
void RollingNumberText<T>::SetCurrentValue(T value) {
    // For big numbers this is their tolerant equality.
    if (value == _currentValue && !(value == T{})) return;
    _currentValue = value;
    OnChanged(value);
}

template <class T>
void RollingNumberText<T>::OnChanged(T value) {
    if (duration < 0) {
        Show(InstantText(value));
        return;
    }
    // A count that is still running hands over from the number on screen, so a value that
    // rises faster than its count (a chain's score) never reads lower than a moment before.
    if (timeLeft > 0) lastValue = shown_;
    timeLeft = duration;
    StartCoroutine(TweenValue(value));
}

template <class T>
void RollingNumberText<T>::Show(const std::string& s) {
    dt = s;
    if (auto* t = text.Get()) t->SetMessage(ShowsDigits() ? locale::Number(s) : locale::Untranslated(s));
}

template <class T>
engine::Routine RollingNumberText<T>::TweenValue(T value) {
    const T from = lastValue;
    const T delta = value - from;
    // A newer count (measured from the same lastValue) takes over; the older one ends quietly so
    // that the text always ends on the newest value.
    const int count = ++counts_;
    while (timeLeft > 0) {
        if (count != counts_) co_return;
        timeLeft = std::max(timeLeft - engine::Time::deltaTime(), 0.0f);
        const float progress = duration > 0 ? 1 - timeLeft / duration : 1;
        shown_ = Along(from, delta, progress);
        Show(CountText(shown_));
        co_await engine::NextFrame();
    }
    if (count != counts_) co_return;
    lastValue = shown_ = value;
    Show(CountText(value));
}

template class RollingNumberText<BigNumber>;
template class RollingNumberText<float>;

std::string BigNumberChangedToString::InstantText(const BigNumber& value) const {
    return value.ToString();
}
std::string BigNumberChangedToString::CountText(const BigNumber& value) const {
    return value.ToString(format, powFormat);
}

std::string FloatChangedToString::InstantText(const float& value) const {
    return GameBlockExtension::To2048String(value);
}
std::string FloatChangedToString::CountText(const float& value) const {
    return GameBlockExtension::To2048String(value);
}

}  // namespace twofold
