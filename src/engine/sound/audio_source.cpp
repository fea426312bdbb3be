/*
 * Drives the backend's single music channel and its one-shots for one component. Play marks the
 * source as owner of the music, and stopping, pausing and live volume changes reach the backend
 * only while that mark is set.
 */
#include "engine/sound/audio_source.h"

#include <algorithm>

namespace engine {
namespace {
// Clips loaded before a backend was installed are prepared on first use.
ClipHandle HandleOf(const AudioClip& clip, AudioBackend& backend) {
    // The handle is cached in the clip, so sources sharing it load it once; a failed load leaves 0
    // and is tried again on the next use.
    if (clip.handle == 0 && !clip.path.empty()) clip.handle = backend.Load(clip.path);
    return clip.handle;
}
}  // namespace

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (owns_music_)
        if (AudioBackend* b = Audio::backend()) b->SetMusicVolume(volume_);
}

void AudioSource::Play() {
    AudioBackend* b = Audio::backend();
    if (!b || !clip) return;
    const ClipHandle h = HandleOf(*clip, *b);
    // An unusable clip leaves the music and this source's state as they were.
    if (h == 0) return;
    b->PlayMusic(h, volume_, loop);
    owns_music_ = true;
    paused_ = false;
}

void AudioSource::Stop() {
    if (!owns_music_) return;
    if (AudioBackend* b = Audio::backend()) b->StopMusic();
    owns_music_ = false;
    paused_ = false;
}

void AudioSource::Pause() {
    if (!owns_music_ || paused_) return;
    if (AudioBackend* b = Audio::backend()) b->PauseMusic();
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!owns_music_ || !paused_) return;
    if (AudioBackend* b = Audio::backend()) b->ResumeMusic();
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    AudioBackend* b = Audio::backend();
    return owns_music_ && !paused_ && b && b->IsMusicPlaying();
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    AudioBackend* b = Audio::backend();
    if (!b) return;
    const ClipHandle h = HandleOf(oneShot, *b);
    // The product is clamped, not the scale: 0.8 x 1.5 = 1.2 plays at 1.
    if (h != 0) b->PlayOneShot(h, std::clamp(volume_ * volumeScale, 0.0f, 1.0f));
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
