#include "data/game_data_binding.h"

#include <algorithm>

#include "base/numbers/game_block_extension.h"
#include "engine/text/number_format.h"
#include "engine/time/time.h"

namespace twofold {

namespace Kelvor::Data {

void GameDataBindingFloatToString::OnChanged(float value) {
    dt = engine::FormatFloat(value, "G");
    data.Invoke(dt);
    rootData.Invoke(value);
}

void GameDataBindingBigNumberToString::OnChanged(BigNumber value) {
    dt = isFormat2048 ? GameBlockExtension::To2048String(value) : value.ToString(formatValue, powFormat);
    data.Invoke(dt);
    rootData.Invoke(value);
}

void GameDataBindingIntToString::Show(int32_t value) {
    dt = std::to_string(value);
    data.Invoke(dt);
}

void GameDataBindingIntToString::OnChanged(int32_t value) {
    if (duration < 0) {
        Show(value);
        return;
    }
    timeLeft = duration;
    if (hasTween) StopCoroutine(tween);
    tween = StartCoroutine(Roll(value));
    hasTween = static_cast<bool>(tween);
}

engine::Routine GameDataBindingIntToString::Roll(int32_t value) {
    // The distance is fixed when the roll starts, from where the previous roll ended.
    const auto distance =
        static_cast<int32_t>(static_cast<uint32_t>(value) - static_cast<uint32_t>(lastValue));
    while (timeLeft > 0) {
        timeLeft = std::max(timeLeft - engine::Time::deltaTime(), 0.0f);
        float shown =
            (1.0f - timeLeft / duration) * static_cast<float>(distance) + static_cast<float>(lastValue);
        // A wrapped distance can carry the float past the integer range; keep the cast defined.
        shown = std::clamp(shown, -2147483648.0f, 2147483520.0f);
        Show(static_cast<int32_t>(shown));
        co_await engine::NextFrame();
    }
    lastValue = value;
    Show(value);
    hasTween = false;
}

}  // namespace Kelvor::Data

}  // namespace twofold
