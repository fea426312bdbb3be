#pragma once
// Button components over SoundManager: PlaySoundFx plays a named effect on click;
// SoundStateChangeListener / MusicStateChangeListener make a button a mute toggle that shows
// element 0 of its pictures when muted and element 1 otherwise.
#include <string>
#include <vector>

#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "engine/delegate/delegate.h"

namespace twofold {

class PlaySoundFx : public engine::Component {
  public:
    engine::Ref<engine::Button> button;  // filled with the button on this object when empty
    std::string soundFx;
    void Awake() override;
};

// A button that mutes and unmutes one volume, showing pictures()[0] while it is 0 and pictures()[1]
// otherwise. The two kinds below name the volume and their fields.
class MuteToggle : public engine::Component {
  public:
    // Adjusts (0 <-> 1) and tells one volume.
    struct Volume {
        engine::ListenerList<float>& changed;
        float (*get)();
        void (*set)(float);
    };

    virtual engine::Ref<engine::Button>& toggleButton() = 0;  // filled from this object when empty
    virtual std::vector<std::string>& pictures() = 0;         // [0] muted, [1] on
    void Awake() override;
    void OnDestroy() override;

  protected:
    explicit MuteToggle(const Volume& volume) : volume_(volume) {}

  private:
    void OnVolume(float volume);
    const Volume& volume_;
    engine::Delegate<void(float)> handler_;
};

class SoundStateChangeListener final : public MuteToggle {
  public:
    engine::Ref<engine::Button> btn_sound;
    std::vector<std::string> sprites_Sound;  // [0] muted, [1] on

    SoundStateChangeListener();
    engine::Ref<engine::Button>& toggleButton() override { return btn_sound; }
    std::vector<std::string>& pictures() override { return sprites_Sound; }
};

class MusicStateChangeListener final : public MuteToggle {
  public:
    engine::Ref<engine::Button> btn_music;
    std::vector<std::string> sprites_Music;  // [0] muted, [1] on

    MusicStateChangeListener();
    engine::Ref<engine::Button>& toggleButton() override { return btn_music; }
    std::vector<std::string>& pictures() override { return sprites_Music; }
};

}  // namespace twofold
