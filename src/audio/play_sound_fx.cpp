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

void SoundStateChangeListener::Awake() {
    handler_ = engine::Delegate<void(float)>::Bind(this, &SoundStateChangeListener::OnVolume);
    SoundManager::soundStateChangeEvent.Add(handler_);
    if (!btn_sound) btn_sound = GetComponent<engine::Button>();
    if (engine::Button* b = btn_sound.Get())
        b->onClick.Add([] { SoundManager::SetSoundVolume(SoundManager::soundVolume() > 0 ? 0.0f : 1.0f); });
    // A toggle made after start-up (screens are copied when shown) would otherwise show its
    // default picture until the volume next changes.
    if (SoundManager::volumesLoaded()) OnVolume(SoundManager::soundVolume());
}

// The listener leaves the event with its object, so no call reaches a destroyed component.
void SoundStateChangeListener::OnDestroy() {
    SoundManager::soundStateChangeEvent.Remove(handler_);
}
void SoundStateChangeListener::OnVolume(float volume) {
    ShowVolume(btn_sound.Get(), sprites_Sound, volume);
}

void MusicStateChangeListener::Awake() {
    handler_ = engine::Delegate<void(float)>::Bind(this, &MusicStateChangeListener::OnVolume);
    SoundManager::musicStateChangeEvent.Add(handler_);
    if (!btn_music) btn_music = GetComponent<engine::Button>();
    if (engine::Button* b = btn_music.Get())
        b->onClick.Add([] { SoundManager::SetMusicVolume(SoundManager::musicVolume() > 0 ? 0.0f : 1.0f); });
    // A toggle made after start-up (screens are copied when shown) would otherwise show its
    // default picture until the volume next changes.
    if (SoundManager::volumesLoaded()) OnVolume(SoundManager::musicVolume());
}

void MusicStateChangeListener::OnDestroy() {
    SoundManager::musicStateChangeEvent.Remove(handler_);
}
void MusicStateChangeListener::OnVolume(float volume) {
    ShowVolume(btn_music.Get(), sprites_Music, volume);
}

}  // namespace twofold
