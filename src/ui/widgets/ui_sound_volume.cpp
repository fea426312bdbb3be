#include "ui/widgets/ui_sound_volume.h"

#include "audio/sound_manager.h"

namespace twofold {

namespace Kelvor::UI {

void UISoundVolume::Awake() {
    if (engine::Slider* s = slider.Get()) {
        engine::Ref<UISoundVolume> self(this);
        s->onValueChanged.Add([self](float v) {
            if (UISoundVolume* me = self.Get()) me->OnVolumeChanged(v);
        });
    }
}

// Shows the effects volume without moving the music to it: opening the settings must not unmute
// music the player turned off on its own.
void UISoundVolume::OnEnable() {
    const float v = SoundManager::soundVolume();
    if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(v);
    ShowPicture(v);
}

void UISoundVolume::OnVolumeChanged(float value) {
    ShowPicture(value);
    SoundManager::SetSoundVolume(value);
    SoundManager::SetMusicVolume(value);
}

void UISoundVolume::ShowPicture(float value) {
    if (engine::Image* img = soundImage.Get()) img->sprite = value > 0 ? soundSpriteOn : soundSpriteOFF;
}

}  // namespace Kelvor::UI

}  // namespace twofold
