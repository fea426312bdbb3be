#include "platform/sdl/sdl_audio_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "platform/sdl/sdl_mixer_library.h"

namespace platform {
namespace {
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    mix_->HaltChannel(-1);
    mix_->HaltMusic();
    for (Clip& c : clips_) {
        if (c.chunk) mix_->FreeChunk(c.chunk);
        if (c.music) mix_->FreeMusic(c.music);
    }
    mix_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open() {
    if (tried_) return open_;
    tried_ = true;
    const PendingMusic pending = pending_;
    const bool paused = music_paused_;
    pending_ = {};
    music_paused_ = false;

    std::string why;
    const SdlMixerLibrary* mix = SdlMixerLibrary::Get(&why);
    if (!mix) {
        engine::Debug::LogWarning("No audio device, the game runs silently: " + why);
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Debug::LogWarning(std::string("No audio device, the game runs silently: ") + SDL_GetError());
        return false;
    }
    if (mix->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        engine::Debug::LogWarning(std::string("No audio device, the game runs silently: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix->AllocateChannels(16);
    mix_ = mix;
    open_ = true;
    if (Clip* c = Get(pending.clip)) {
        StartMusic(*c, pending.volume, pending.loop);
        if (paused) PauseMusic();
    }
    return true;
}

SdlAudioBackend::Clip* SdlAudioBackend::Get(engine::ClipHandle h) {
    return h == 0 || h > clips_.size() ? nullptr : &clips_[h - 1];
}

engine::ClipHandle SdlAudioBackend::Load(const std::string& path) {
    clips_.push_back({path});
    return static_cast<engine::ClipHandle>(clips_.size());
}

void SdlAudioBackend::PlayOneShot(engine::ClipHandle h, float volume) {
    Clip* c = Get(h);
    if (!open_ || !c || c->failed) return;
    if (!c->chunk) {
        c->chunk = mix_->LoadWAV_RW(SDL_RWFromFile(c->path.c_str(), "rb"), 1);
        if (!c->chunk) {
            c->failed = true;
            engine::Debug::LogWarning("Sound could not be loaded: " + c->path + ": " + SDL_GetError());
            return;
        }
    }
    const int channel = mix_->PlayChannelTimed(-1, c->chunk, 0, -1);
    if (channel >= 0) mix_->Volume(channel, MixVolume(volume));
}

void SdlAudioBackend::PlayMusic(engine::ClipHandle h, float volume, bool loop) {
    Clip* c = Get(h);
    if (!c || c->failed) return;
    if (!tried_) {
        pending_ = {h, volume, loop};
        music_paused_ = false;
        return;
    }
    if (open_) StartMusic(*c, volume, loop);
}

void SdlAudioBackend::StartMusic(Clip& c, float volume, bool loop) {
    if (c.failed) return;
    if (!c.music) {
        c.music = mix_->LoadMUS(c.path.c_str());
        if (!c.music) {
            c.failed = true;
            engine::Debug::LogWarning("Music could not be loaded: " + c.path + ": " + SDL_GetError());
            return;
        }
    }
    mix_->VolumeMusic(MixVolume(volume));
    mix_->PlayMusic(c.music, loop ? -1 : 1);
    music_paused_ = false;
}

void SdlAudioBackend::StopMusic() {
    if (open_) mix_->HaltMusic();
    pending_ = {};
    music_paused_ = false;
}
void SdlAudioBackend::PauseMusic() {
    if (open_) mix_->PauseMusic();
    music_paused_ = true;
}
void SdlAudioBackend::ResumeMusic() {
    if (open_) mix_->ResumeMusic();
    music_paused_ = false;
}
bool SdlAudioBackend::IsMusicPlaying() const {
    if (!tried_) return pending_.clip != 0 && !music_paused_;
    return open_ && mix_->PlayingMusic() && !music_paused_;
}
void SdlAudioBackend::SetMusicVolume(float volume) {
    if (open_) mix_->VolumeMusic(MixVolume(volume));
    if (!tried_) pending_.volume = volume;
}

}  // namespace platform
