#pragma once
// SDL_mixer opened at run time instead of linked: the library and the two dozen codec and synth
// libraries it pulls in (fluidsynth, jack, glib, ...) cost a large part of start-up, and nothing
// needs them before the first frame is on screen. Only the types come from the header.
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace platform {

struct SdlMixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;

    // The process-wide instance, loaded on the first call; null (with the reason in `why`) when
    // the library or one of its functions is missing. The library stays loaded until exit.
    static const SdlMixerLibrary* Get(std::string* why = nullptr);
};

}  // namespace platform
