#pragma once
// What a run starts from besides its seed: the data folder's files (profile, preferences, caches)
// and the configuration assets, whose content hash tells a replay made with other rules.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace twofold::replay {

using DataFiles = std::vector<std::pair<std::string, std::string>>;

// The files of `folder` a game reads at start, by name; the lock, logs, files kept aside and
// temporaries are left out, and so are files a replay could not carry (see IsSafeDataFileName).
DataFiles SnapshotDataFolder(const std::string& folder);
// Writes `files` into `folder` (which exists); false with `error` on the first that fails.
bool RestoreDataFolder(const std::string& folder, const DataFiles& files, std::string& error);
// The fingerprint of every file below `folder` (engine::HashFolderContent) as a number; 0 when a
// file cannot be read.
uint64_t HashFolder(const std::string& folder);

}  // namespace twofold::replay
