#include "gameplay/screens/rolling_number_text.h"

#include <algorithm>

#include "base/numbers/game_block_extension.h"
#include "engine/time/time.h"

namespace twofold {

void BigNumberChangedToString::Awake() {
    if (!text) text = GetComponent<engine::Text>();
}

void BigNumberChangedToString::SetCurrentValue(BigNumber value) {
    if (value == _currentValue && !(value == BigNumber::zero)) return;
    _currentValue = value;
    OnChanged(value);
}

void BigNumberChangedToString::OnChanged(BigNumber value) {
    if (duration < 0) {
        Show(value.ToString());
        return;
    }
    timeLeft = duration;
    StartCoroutine(TweenValue(value));
}

void BigNumberChangedToString::Show(const std::string& s) {
    dt = s;
    if (auto* t = text.Get()) t->text = s;
}

engine::Routine BigNumberChangedToString::TweenValue(BigNumber value) {
    const BigNumber delta = value - lastValue;
    // A newer count (measured from the same lastValue) takes over; the older one ends quietly so
    // that the text always ends on the newest value.
    const int count = ++counts_;
    while (timeLeft > 0) {
        if (count != counts_) co_return;
        timeLeft = std::max(timeLeft - engine::Time::deltaTime(), 0.0f);
        const float progress = duration > 0 ? 1 - timeLeft / duration : 1;
        Show((lastValue + delta * static_cast<double>(progress)).ToString(format, powFormat));
        co_await engine::NextFrame();
    }
    if (count != counts_) co_return;
    lastValue = value;
    Show(value.ToString(format, powFormat));
}

void FloatChangedToString::Awake() {
    if (!text) text = GetComponent<engine::Text>();
}

void FloatChangedToString::SetCurrentValue(float value) {
    if (value == _currentValue && value != 0) return;
    _currentValue = value;
    OnChanged(value);
}

void FloatChangedToString::OnChanged(float value) {
    if (duration < 0) {
        Show(GameBlockExtension::To2048String(value));
        return;
    }
    timeLeft = duration;
    StartCoroutine(TweenValue(value));
}

void FloatChangedToString::Show(const std::string& s) {
    dt = s;
    if (auto* t = text.Get()) t->text = s;
}

engine::Routine FloatChangedToString::TweenValue(float value) {
    const float delta = value - lastValue;
    const int count = ++counts_;
    while (timeLeft > 0) {
        if (count != counts_) co_return;
        timeLeft = std::max(timeLeft - engine::Time::deltaTime(), 0.0f);
        const float progress = duration > 0 ? 1 - timeLeft / duration : 1;
        Show(GameBlockExtension::To2048String(lastValue + delta * progress));
        co_await engine::NextFrame();
    }
    if (count != counts_) co_return;
    lastValue = value;
    Show(GameBlockExtension::To2048String(value));
}

}  // namespace twofold
