/*
 * Small helpers that write a value into a text, image or slider; most do nothing while their
 * target is unset.
 */
#include "ui/widgets/ui_small_widgets.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace twofold {

namespace Kelvor::UI {

namespace {
// Two digits is a minimum, so 125 minutes print in full. The buffer holds two of the longest long
// long values.
std::string TwoDigits(long long a, long long b) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", a, b);
    return buf;
}
long long WholeSeconds(float seconds) {
    // Drops the fraction, so 59.9 gives 59. Negative, infinite and NaN times become 0, since
    // casting a non-finite float to an integer is undefined.
    return std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds) : 0;
}
}  // namespace

void UIBoolToSetImage::Awake() {
    if (!image) image = GetComponent<engine::Image>();
}

void UIBoolToSetImage::SetIsOn(bool on) {
    if (engine::Image* i = image.Get()) i->sprite = on ? OnSprite : OffSprite;
}

void UIFloatToText::OnValueUpdate(float value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);  // the shortest text that reads back
    Show(value, std::string(buf, r.ptr));
}

void UIFloatToText::OnValueUpdate(int value) {
    Show(value, std::to_string(value));
}

void UIFloatToText::Show(double value, const std::string& text) {
    engine::Text* t = textValue.Get();
    if (!t) return;
    // Negative numbers and NaN also fail this test, and the prefix and suffix vanish along with
    // the number.
    if (emptyWhenValueZero && !(value > 0)) {
        t->text.clear();
        return;
    }
    t->text = prefix + text + suffix;
}

void UISliderListener::SetValue(int value, float percent) {
    if (engine::Text* t = textValue.Get()) t->text = std::to_string(value);
    if (engine::Slider* s = slider.Get()) s->SetValue(percent);
}

void UISliderListener::SetEnable(bool enabled) {
    gameObject()->SetActive(enabled);
}

std::string UITimer::Format(float seconds) {
    const long long s = WholeSeconds(seconds);
    return TwoDigits(s / 60, s % 60);
}

void UITimer::OnTimeTick(float seconds) {
    if (engine::Text* t = timeText.Get()) t->text = Format(seconds);
}

std::string UIController::FormatTime(float seconds) {
    const long long s = WholeSeconds(seconds);
    // The second remainder drops whole hours: 3725 s is 62 minutes, which leaves 2.
    return TwoDigits(s / 60 % 60, s % 60);
}

}  // namespace Kelvor::UI

}  // namespace twofold
