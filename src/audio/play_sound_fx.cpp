/*
 * On waking, finds its button and adds a click listener that looks the component up again and
 * reads soundFx at each click.
 */
#include "audio/play_sound_fx.h"

#include "audio/sound_manager.h"
#include "engine/core/game_object.h"

namespace twofold {

void PlaySoundFx::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) {
        engine::Ref<PlaySoundFx> self(this);
        b->onClick.Add([self] {
            if (PlaySoundFx* fx = self.Get(); fx && !fx->soundFx.empty()) SoundManager::Play(fx->soundFx);
        });
    }
}

}  // namespace twofold
