/*
 * Holds the one installed backend pointer and the resource folder that the sound code shares, and
 * implements a backend that logs calls instead of playing them. Load turns a path into a handle,
 * and the play calls turn the handle back into a name for the event log.
 */
#include "engine/sound/audio_backend.h"

#include <filesystem>

namespace engine {
namespace {
AudioBackend* g_backend = nullptr;
// A function-local static is built on first use, so code running during static initialisation can
// already call this.
std::string& Folder() {
#ifdef TWOFOLD_ASSET_DIR
    static std::string folder = TWOFOLD_ASSET_DIR;
#else
    static std::string folder = "assets";
#endif
    return folder;
}
}  // namespace

void Audio::SetBackend(AudioBackend* backend) {
    g_backend = backend;
}
AudioBackend* Audio::backend() {
    return g_backend;
}
void Audio::SetResourceFolder(std::string folder) {
    // Clips already loaded keep their full paths; the new folder counts from the next load on.
    Folder() = std::move(folder);
}
const std::string& Audio::resourceFolder() {
    return Folder();
}

ClipHandle RecordingAudioBackend::Load(const std::string& path) {
    paths_.push_back(path);
    // The handle is the new path's index plus one, which keeps 0 free for "none". Loading one path
    // twice gives two handles.
    return static_cast<ClipHandle>(paths_.size());
}

std::string RecordingAudioBackend::NameOf(ClipHandle clip) const {
    // Handles that were not given out yield an empty name.
    if (clip == 0 || clip > paths_.size()) return {};
    // Drops the folder and the last extension: "sfx/tile.move.wav" becomes "tile.move".
    return std::filesystem::path(paths_[clip - 1]).stem().string();
}

void RecordingAudioBackend::PlayOneShot(ClipHandle clip, float volume) {
    events_.push_back({Event::Kind::OneShot, NameOf(clip), volume, false});
}
void RecordingAudioBackend::PlayMusic(ClipHandle clip, float volume, bool loop) {
    music_playing_ = true;
    events_.push_back({Event::Kind::MusicStart, NameOf(clip), volume, loop});
}
void RecordingAudioBackend::StopMusic() {
    music_playing_ = false;
    events_.push_back({Event::Kind::MusicStop, {}, 0, false});
}
void RecordingAudioBackend::PauseMusic() {
    music_playing_ = false;
    events_.push_back({Event::Kind::MusicPause, {}, 0, false});
}
void RecordingAudioBackend::ResumeMusic() {
    music_playing_ = true;
    events_.push_back({Event::Kind::MusicResume, {}, 0, false});
}
void RecordingAudioBackend::SetMusicVolume(float volume) {
    events_.push_back({Event::Kind::MusicVolume, {}, volume, false});
}

std::vector<std::string> RecordingAudioBackend::OneShots() const {
    std::vector<std::string> out;
    for (const Event& e : events_)
        if (e.kind == Event::Kind::OneShot) out.push_back(e.clip);
    return out;
}

}  // namespace engine
