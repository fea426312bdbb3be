#pragma once

#include <string>

namespace twofold::app {

// Where the game's assets live. An installed binary keeps them at a fixed place below its own
// prefix (`<prefix>/bin/twofold` -> `<prefix>/<installAssetDir>`), so a moved or packaged tree
// works anywhere; a binary run from the build tree uses the build's asset folder.
struct AssetLocation {
    std::string folder;      // chosen folder, empty when none holds the assets
    bool installed = false;  // true when taken from the install prefix
};

// `executable` is the binary's own path; `installAssetDir` is relative to the prefix and
// `buildAssetDir` absolute. An installed layout (the prefix holds `installAssetDir`) is used
// alone: it never falls back to the build tree, so an installed game depends on no build file.
AssetLocation LocateAssets(const std::string& executable, const std::string& installAssetDir,
                           const std::string& buildAssetDir);

// True when `folder` holds the game's configuration.
bool HoldsAssets(const std::string& folder);

// The running program's path (from /proc), empty when it cannot be read.
std::string RunningExecutable();

}  // namespace twofold::app
