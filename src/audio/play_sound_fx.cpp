#include "audio/play_sound_fx.h"

#include "audio/sound_manager.h"
#include "engine/canvas/graphic.h"
#include "engine/core/game_object.h"

namespace twofold {

namespace {

// Shows pictures[0] at volume 0 and pictures[1] otherwise, on the button's own image; with too
// few pictures the button keeps what it shows.
void ShowVolume(engine::Button* button, const std::vector<std::string>& pictures, float volume) {
    if (!button) return;
    auto* image = button->GetComponent<engine::Image>();
    if (!image) return;
    if (volume == 0) {
        if (!pictures.empty()) image->sprite = pictures[0];
    } else if (pictures.size() >= 2) {
        image->sprite = pictures[1];
    }
}

}  // namespace

void PlaySoundFx::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) {
        engine::Ref<PlaySoundFx> self(this);
        b->onClick.Add([self] {
            if (PlaySoundFx* fx = self.Get(); fx && !fx->soundFx.empty()) SoundManager::Play(fx->soundFx);
        });
    }
}

void MuteToggle::Awake() {
    handler_ = engine::Delegate<void(float)>::Bind(this, &MuteToggle::OnVolume);
    volume_.changed.Add(handler_);
    engine::Ref<engine::Button>& button = toggleButton();
    if (!button) button = GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) {
        const Volume& volume = volume_;
        b->onClick.Add([&volume] { volume.set(volume.get() > 0 ? 0.0f : 1.0f); });
    }
    // A toggle made after start-up (screens are copied when shown) would otherwise show its
    // default picture until the volume next changes.
    if (SoundManager::volumesLoaded()) OnVolume(volume_.get());
}

// The listener leaves the event with its object, so no call reaches a destroyed component.
void MuteToggle::OnDestroy() {
    volume_.changed.Remove(handler_);
}

void MuteToggle::OnVolume(float volume) {
    ShowVolume(toggleButton().Get(), pictures(), volume);
}

namespace {
const MuteToggle::Volume kSoundVolume{SoundManager::soundStateChangeEvent, &SoundManager::soundVolume,
                                      &SoundManager::SetSoundVolume};
const MuteToggle::Volume kMusicVolume{SoundManager::musicStateChangeEvent, &SoundManager::musicVolume,
                                      &SoundManager::SetMusicVolume};
}  // namespace

SoundStateChangeListener::SoundStateChangeListener() : MuteToggle(kSoundVolume) {}
MusicStateChangeListener::MusicStateChangeListener() : MuteToggle(kMusicVolume) {}

}  // namespace twofold
