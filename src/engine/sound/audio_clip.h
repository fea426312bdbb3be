#pragma once
// Audio clips by name, loaded from the resource folder.
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/audio_backend.h"

namespace engine {

struct AudioClip {
    std::string name;  // the file name without extension
    std::string path;
    mutable ClipHandle handle = 0;  // prepared lazily when a backend appears later
};

class Resources {
  public:
    // Every audio file (.wav, .ogg) directly under `folder` (relative to the resource folder),
    // in name order, prepared with the current backend. A missing folder gives an empty list.
    static std::vector<std::shared_ptr<AudioClip>> LoadAllAudio(const std::string& folder);
};

}  // namespace engine
