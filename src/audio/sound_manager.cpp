/*
 * Plays clips looked up by name through two audio sources, and keeps both volumes in class-wide
 * state. Start loads the clips and stored volumes; before that the dictionary is empty and Play
 * finds nothing. The Set functions go through Use, which updates source and listeners, and Apply,
 * which stores the value.
 */
#include "audio/sound_manager.h"

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"

namespace twofold {

void SoundManager::Awake() {
    BaseSingleton<SoundManager>::Awake();
    // A manager placed without its sources gets its own two.
    if (!soundSource) soundSource = gameObject()->AddComponent<engine::AudioSource>();
    if (!musicSource) {
        auto* music = gameObject()->AddComponent<engine::AudioSource>();
        music->loop = true;
        musicSource = music;
    }
}

void SoundManager::Start() {
    soundDict.clear();
    // emplace keeps the first clip when two share a name.
    for (auto& clip : engine::Resources::LoadAllAudio(soundPath)) soundDict.emplace(clip->name, clip);

    // Full volume when nothing is stored. Use rather than Set, so loading does not write the
    // preference back.
    UseMusicVolume(engine::PlayerPrefs::GetFloat(musicKey, 1));
    UseSoundVolume(engine::PlayerPrefs::GetFloat(soundKey, 1));

    if (soundSource) soundSource->SetVolume(_soundVolume);
    if (musicSource) musicSource->SetVolume(_musicVolume);
    _loaded = true;
    // Listeners are told again here, now with volumesLoaded() returning true.
    soundStateChangeEvent.Invoke(_soundVolume);
    musicStateChangeEvent.Invoke(_musicVolume);
}

void SoundManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) return;
    ApplySoundVolume();
    ApplyMusicVolume();
}

void SoundManager::OnApplicationQuit() {
    ApplySoundVolume();
    ApplyMusicVolume();
}

void SoundManager::Play(const std::string& name) {
    SoundManager* self = Instance();
    if (!self || !self->soundSource) return;
    auto it = self->soundDict.find(name);
    if (it == self->soundDict.end()) return;  // unknown names are silent by design
    self->soundSource->PlayOneShot(*it->second, _soundVolume);
    // Reached only when a clip was found and played, so unknown names are not reported.
    OnPlayed.Invoke(name);
}

void SoundManager::PlayMusic(const std::string& name) {
    SoundManager* self = Instance();
    if (!self || !self->musicSource) return;
    auto it = self->soundDict.find(name);
    if (it == self->soundDict.end()) return;
    engine::AudioSource& music = *self->musicSource;
    // The old track stops before the clip is swapped, so asking for the current track starts it
    // anew.
    music.Stop();
    music.loop = true;
    music.clip = it->second;
    music.SetVolume(_musicVolume);
    music.Play();
}

void SoundManager::SetSoundVolume(float value) {
    UseSoundVolume(value);
    ApplySoundVolume();
}

void SoundManager::SetMusicVolume(float value) {
    UseMusicVolume(value);
    ApplyMusicVolume();
}

void SoundManager::UseSoundVolume(float value) {
    // The value is kept and announced even without an instance; only the source is skipped.
    _soundVolume = value;
    if (SoundManager* self = Instance(); self && self->soundSource) self->soundSource->SetVolume(value);
    soundStateChangeEvent.Invoke(value);
}

void SoundManager::UseMusicVolume(float value) {
    _musicVolume = value;
    if (SoundManager* self = Instance(); self && self->musicSource) self->musicSource->SetVolume(value);
    musicStateChangeEvent.Invoke(value);
}

void SoundManager::ApplySoundVolume() {
    engine::PlayerPrefs::SetFloat(soundKey, _soundVolume);
}
void SoundManager::ApplyMusicVolume() {
    engine::PlayerPrefs::SetFloat(musicKey, _musicVolume);
}

void SoundManager::PauseBg() {
    if (SoundManager* self = Instance(); self && self->musicSource) self->musicSource->Pause();
}

void SoundManager::ResumeBg() {
    SoundManager* self = Instance();
    if (!self || !self->musicSource) return;
    engine::AudioSource& music = *self->musicSource;
    if (music.isPlaying()) return;
    music.UnPause();
    // UnPause resumes a paused track; if nothing plays after it, the track is started instead.
    if (!music.isPlaying()) music.Play();
}

// OnPlayed listeners and stored preferences are left as they are.
void SoundManager::ResetForTests() {
    _soundVolume = 0;
    _musicVolume = 0;
    _loaded = false;
    soundStateChangeEvent.Clear();
    musicStateChangeEvent.Clear();
}

}  // namespace twofold
