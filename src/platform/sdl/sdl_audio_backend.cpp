#include "platform/sdl/sdl_audio_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace platform {
namespace {
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Clip& c : clips_) {
        if (c.chunk) Mix_FreeChunk(c.chunk);
        if (c.music) Mix_FreeMusic(c.music);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open() {
    if (tried_) return open_;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        engine::Debug::LogWarning(std::string("No audio device, the game runs silently: ") + SDL_GetError());
        return false;
    }
    Mix_AllocateChannels(16);
    open_ = true;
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
        c->chunk = Mix_LoadWAV(c->path.c_str());
        if (!c->chunk) {
            c->failed = true;
            engine::Debug::LogWarning("Sound could not be loaded: " + c->path + ": " + Mix_GetError());
            return;
        }
    }
    const int channel = Mix_PlayChannel(-1, c->chunk, 0);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudioBackend::PlayMusic(engine::ClipHandle h, float volume, bool loop) {
    Clip* c = Get(h);
    if (!open_ || !c || c->failed) return;
    if (!c->music) {
        c->music = Mix_LoadMUS(c->path.c_str());
        if (!c->music) {
            c->failed = true;
            engine::Debug::LogWarning("Music could not be loaded: " + c->path + ": " + Mix_GetError());
            return;
        }
    }
    Mix_VolumeMusic(MixVolume(volume));
    Mix_PlayMusic(c->music, loop ? -1 : 1);
    music_paused_ = false;
}

void SdlAudioBackend::StopMusic() {
    if (open_) Mix_HaltMusic();
    music_paused_ = false;
}
void SdlAudioBackend::PauseMusic() {
    if (open_) Mix_PauseMusic();
    music_paused_ = true;
}
void SdlAudioBackend::ResumeMusic() {
    if (open_) Mix_ResumeMusic();
    music_paused_ = false;
}
bool SdlAudioBackend::IsMusicPlaying() const {
    return open_ && Mix_PlayingMusic() && !music_paused_;
}
void SdlAudioBackend::SetMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(MixVolume(volume));
}

}  // namespace platform
