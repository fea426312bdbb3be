#pragma once
// Sound effects by name, one looping music track and the two volumes (effects, music) that persist
// across starts. The static entry points work for the whole program and do nothing while no
// instance exists; the volumes are class-wide.
//
//   SoundManager::Play("Shoot");
//   SoundManager::PlayMusic("music_bg");
//   SoundManager::SetSoundVolume(0);              // tells soundStateChangeEvent
//   SoundManager::soundStateChangeEvent.Add([](float v) { ... });
#include <map>
#include <memory>
#include <string>

#include "base/services/base_singleton.h"
#include "engine/delegate/delegate.h"
#include "engine/sound/audio_source.h"

namespace twofold {

using SoundStateChangeDelegate = engine::Delegate<void(float)>;

class SoundManager : public BaseSingleton<SoundManager> {
  public:
    // Scene settings.
    std::string soundPath = "sounds";              // folder under the resource folder holding every clip
    engine::Ref<engine::AudioSource> soundSource;  // effects, several at once
    engine::Ref<engine::AudioSource> musicSource;  // the music

    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> soundDict;

    static inline const std::string soundKey = "sound-state-";
    static inline const std::string musicKey = "music-state-";
    static inline engine::ListenerList<float> soundStateChangeEvent;
    static inline engine::ListenerList<float> musicStateChangeEvent;
    // Every effect played, by name (the state dump of scenario scripts lists them).
    static inline engine::ListenerList<const std::string&> OnPlayed;

    static void Play(const std::string& name);
    static void PlayMusic(const std::string& name);

    static float soundVolume() { return _soundVolume; }
    static float musicVolume() { return _musicVolume; }
    // True once an instance has started and loaded the stored volumes.
    static bool volumesLoaded() { return _loaded; }
    // Set the matching source's volume, tell the matching event and keep the value in the stored
    // preferences (written at the end of the frame), so closing the window cannot lose it.
    static void SetSoundVolume(float value);
    static void SetMusicVolume(float value);

    // Write the current volume to its stored preference.
    static void ApplySoundVolume();
    static void ApplyMusicVolume();

    static void PauseBg();
    static void ResumeBg();

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    // Back to the state before any instance loaded (tests).
    static void ResetForTests();

  private:
    static void UseSoundVolume(float value);  // without storing it
    static void UseMusicVolume(float value);
    static inline float _soundVolume = 0;  // 0 until loaded
    static inline float _musicVolume = 0;
    static inline bool _loaded = false;
};

}  // namespace twofold
