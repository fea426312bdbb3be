/*
 * Turns each counted merge into toasts and a merge sound, all chosen from the running count.
 */
#include "gameplay/combo/combo_controller.h"

#include <algorithm>

#include "engine/tween/tween.h"
#include "gameplay/combo/combo_toast_presenter.h"

namespace twofold {

void ComboController::AddCombo() {
    _count += 1;
    if (_count < 2) return;
    ComboToastPresenter::ShowToastCombo(_count, kToastSeconds);
    const int pictures = static_cast<int>(wowComboSprites.size());
    // Pictures begin at the fourth merge: count 4 gives index 0, count 3 gives -1 and shows none.
    // Longer combos keep the last picture, and an empty list also gives a negative index.
    const int index = std::min(_count - 4, pictures - 1);
    if (index < 0) return;
    const std::string sprite = wowComboSprites[static_cast<size_t>(index)];
    engine::tween::DelayedCall(kPictureDelay, [sprite] {
        ComboToastPresenter::ShowToastCombo(sprite, kToastSeconds);
    }).SetTarget(owner);
}

std::optional<std::string> ComboController::GetSoundCombo() const {
    const int index = std::min(_count - 1, static_cast<int>(comboMergeSounds.size()) - 1);
    if (index < 0) return std::nullopt;
    return comboMergeSounds[static_cast<size_t>(index)];
}

}  // namespace twofold
