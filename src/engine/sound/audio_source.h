#pragma once
// A component that plays clips: one-shots (several at once, each at volume x volumeScale) and one
// clip of its own (looping music). Only one source should play music at a time: the backend has
// a single music channel.
#include <memory>

#include "engine/core/component.h"
#include "engine/sound/audio_clip.h"

namespace engine {

class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;

    float volume() const { return volume_; }
    void SetVolume(float v);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);

    void OnDisable() override;

  private:
    float volume_ = 1;
    bool owns_music_ = false;  // this source started what the music channel plays
    bool paused_ = false;
};

}  // namespace engine
