#include "engine/canvas/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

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
