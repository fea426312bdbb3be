/*
 * Holds the process-wide audio backend pointer and resource folder, and implements a backend that
 * logs playback requests instead of making sound. Load turns paths into handles, the play calls
 * turn handles back into names, and Note appends the resulting events for OneShots to filter.
 */
#include "engine/sound/audio_backend.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <utility>

namespace engine {
namespace {
// Borrowed, not owned: SetBackend deletes nothing, and this stays null until it is called.
AudioBackend* g_backend = nullptr;
// A function-local static is built on first use, so static initialisers elsewhere can call this in
// any order.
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
    Folder() = std::move(folder);
}
const std::string& Audio::resourceFolder() {
    return Folder();
}

// A handle is the path's index plus one, leaving 0 for no clip: the first path gets 1, and loading
// it again returns 1. No file is opened.
ClipHandle RecordingAudioBackend::Load(const std::string& path) {
    if (auto it = std::find(paths_.begin(), paths_.end(), path); it != paths_.end())
        return static_cast<ClipHandle>(it - paths_.begin() + 1);
    paths_.push_back(path);
    return static_cast<ClipHandle>(paths_.size());
}

std::string RecordingAudioBackend::NameOf(ClipHandle clip) const {
    if (clip == 0 || clip > paths_.size()) return {};
    // Folder and extension are dropped, so "sfx/pop.wav" is logged as "pop".
    return std::filesystem::path(paths_[clip - 1]).stem().string();
}

void RecordingAudioBackend::PlayOneShot(ClipHandle clip, float volume) {
    Note({Event::Kind::OneShot, NameOf(clip), volume, false});
}
void RecordingAudioBackend::PlayMusic(ClipHandle clip, float volume, bool loop) {
    music_playing_ = true;
    Note({Event::Kind::MusicStart, NameOf(clip), volume, loop});
}
void RecordingAudioBackend::StopMusic() {
    music_playing_ = false;
    Note({Event::Kind::MusicStop, {}, 0, false});
}
void RecordingAudioBackend::PauseMusic() {
    music_playing_ = false;
    Note({Event::Kind::MusicPause, {}, 0, false});
}
void RecordingAudioBackend::ResumeMusic() {
    music_playing_ = true;
    Note({Event::Kind::MusicResume, {}, 0, false});
}
void RecordingAudioBackend::SetMusicVolume(float volume) {
    Note({Event::Kind::MusicVolume, {}, volume, false});
}

// Trimming precedes the append, so a full log shrinks to kKeptEvents + 1 entries.
void RecordingAudioBackend::Note(Event event) {
    // The oldest half goes at once: a copy per kKeptEvents events, not per event.
    if (events_.size() >= 2 * kKeptEvents)
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(kKeptEvents));
    events_.push_back(std::move(event));
}

// Oldest first, repeats included, but trimmed events are gone.
std::vector<std::string> RecordingAudioBackend::OneShots() const {
    std::vector<std::string> out;
    for (const Event& e : events_)
        if (e.kind == Event::Kind::OneShot) out.push_back(e.clip);
    return out;
}

}  // namespace engine
