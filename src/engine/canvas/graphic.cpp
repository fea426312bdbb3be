/*
 * Keeps texts in step with the language by remembering what the message last wrote, and holds the
 * global text size factor.
 */
#include "engine/canvas/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
float text_size_scale = 1;
}  // namespace

void SetTextSizeScale(float scale) {
    // clamp would pass NaN through, so non-finite factors become 1; a factor of 3 becomes 2.
    text_size_scale = std::isfinite(scale) ? std::clamp(scale, 0.5f, 2.0f) : 1.0f;
}
float TextSizeScale() {
    return text_size_scale;
}

void Graphic::Awake() {
    transform()->MakeRect();
}

void Text::SetMessage(locale::Message message) {
    message_ = std::move(message);
    filled_ = message_.Translate();
    text = filled_;
}

void Text::Retranslate() {
    if (message_.empty()) return;
    // A difference means other code assigned the text, so the message is dropped and that text
    // stays.
    if (text != filled_) {
        message_ = {};
        filled_.clear();
        return;
    }
    filled_ = message_.Translate();
    text = filled_;
}

void RetranslateTexts(GameObject& root) {
    for (Text* t : root.GetComponentsInChildren<Text>(true)) t->Retranslate();
}

}  // namespace engine
