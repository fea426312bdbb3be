/*
 * Opens the mixer library and fills a table of function pointers, all or nothing. Get runs
 * LoadOnce through a static local, so success or failure is settled once for the process, and
 * later callers receive the same table or the same reason.
 */
#include "platform/sdl/sdl_mixer_library.h"

namespace platform {
namespace {

constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

// Fn comes from the field passed in, so nothing checks that name matches it; the two must be kept
// in step. missing keeps the first name that failed.
template <typename Fn>
bool Resolve(void* lib, const char* name, Fn& out, std::string& missing) {
    out = reinterpret_cast<Fn>(SDL_LoadFunction(lib, name));
    if (!out && missing.empty()) missing = name;
    return out != nullptr;
}

struct Loaded {
    SdlMixerLibrary fns;
    bool ok = false;
    std::string why;
};

Loaded LoadOnce() {
    Loaded l;
    void* lib = SDL_LoadObject(kLibraryName);
    if (!lib) {
        l.why = std::string(kLibraryName) + " could not be loaded: " + SDL_GetError();
        return l;
    }
    SdlMixerLibrary& f = l.fns;
    std::string missing;
    Resolve(lib, "Mix_OpenAudio", f.OpenAudio, missing);
    Resolve(lib, "Mix_CloseAudio", f.CloseAudio, missing);
    Resolve(lib, "Mix_AllocateChannels", f.AllocateChannels, missing);
    Resolve(lib, "Mix_LoadWAV_RW", f.LoadWAV_RW, missing);
    Resolve(lib, "Mix_LoadMUS", f.LoadMUS, missing);
    Resolve(lib, "Mix_FreeChunk", f.FreeChunk, missing);
    Resolve(lib, "Mix_FreeMusic", f.FreeMusic, missing);
    Resolve(lib, "Mix_PlayChannelTimed", f.PlayChannelTimed, missing);
    Resolve(lib, "Mix_Volume", f.Volume, missing);
    Resolve(lib, "Mix_HaltChannel", f.HaltChannel, missing);
    Resolve(lib, "Mix_PlayMusic", f.PlayMusic, missing);
    Resolve(lib, "Mix_VolumeMusic", f.VolumeMusic, missing);
    Resolve(lib, "Mix_HaltMusic", f.HaltMusic, missing);
    Resolve(lib, "Mix_PauseMusic", f.PauseMusic, missing);
    Resolve(lib, "Mix_ResumeMusic", f.ResumeMusic, missing);
    Resolve(lib, "Mix_PlayingMusic", f.PlayingMusic, missing);
    // One absent function rejects the whole table, so callers need not test single pointers. After
    // the unload those already resolved are invalid, but ok stays false and Get does not hand them
    // out.
    if (!missing.empty()) {
        l.why = std::string(kLibraryName) + " lacks " + missing;
        SDL_UnloadObject(lib);
        return l;
    }
    l.ok = true;
    return l;
}

}  // namespace

const SdlMixerLibrary* SdlMixerLibrary::Get(std::string* why) {
    static const Loaded loaded = LoadOnce();
    if (!loaded.ok && why) *why = loaded.why;
    return loaded.ok ? &loaded.fns : nullptr;
}

}  // namespace platform
