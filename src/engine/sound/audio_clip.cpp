/*
 * Lists the sound files of one folder, sorts them by name and then prepares them with the
 * installed backend.
 */
#include "engine/sound/audio_clip.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace engine {

std::vector<std::shared_ptr<AudioClip>> Resources::LoadAllAudio(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::shared_ptr<AudioClip>> clips;
    const fs::path dir = fs::path(Audio::resourceFolder()) / folder;
    std::error_code ec;
    // Errors go to `ec` instead of being thrown; one of them, such as a missing folder, ends the
    // scan.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string ext = it->path().extension().string();
        // The comparison is case-sensitive, so ".WAV" is skipped.
        if (ext != ".wav" && ext != ".ogg") continue;
        auto clip = std::make_shared<AudioClip>();
        clip->name = it->path().stem().string();
        clip->path = it->path().string();
        clips.push_back(std::move(clip));
    }
    // Directory order is unspecified; sorting before loading makes the handle order repeatable
    // too.
    std::sort(clips.begin(), clips.end(), [](const auto& a, const auto& b) { return a->name < b->name; });
    if (AudioBackend* backend = Audio::backend())
        for (auto& clip : clips) clip->handle = backend->Load(clip->path);
    return clips;
}

}  // namespace engine
