#pragma once
// Button components over SoundManager: PlaySoundFx plays a named effect on click;
// SoundStateChangeListener / MusicStateChangeListener make a button a mute toggle that shows
// element 0 of its pictures when muted and element 1 otherwise.
#include <string>
#include <vector>

#include "engine/canvas/selectable.h"
#include "engine/core/component.h"

namespace twofold {

class PlaySoundFx : public engine::Component {
  public:
    engine::Ref<engine::Button> button;  // filled with the button on this object when empty
    std::string soundFx;
    void Awake() override;
};

class SoundStateChangeListener : public engine::Component {
  public:
    engine::Ref<engine::Button> btn_sound;
    std::vector<std::string> sprites_Sound;  // [0] muted, [1] on
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnVolume(float volume);
    engine::Delegate<void(float)> handler_;
};

class MusicStateChangeListener : public engine::Component {
  public:
    engine::Ref<engine::Button> btn_music;
    std::vector<std::string> sprites_Music;  // [0] muted, [1] on
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnVolume(float volume);
    engine::Delegate<void(float)> handler_;
};

}  // namespace twofold
