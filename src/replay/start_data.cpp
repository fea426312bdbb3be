#include "replay/start_data.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/io/atomic_file.h"
#include "engine/io/content_hash.h"
#include "replay/replay_file.h"

namespace twofold::replay {
namespace {

constexpr size_t kMaxFileBytes = 16u << 20;

// Written by the run, not read at its start, or not part of the game's state.
bool LeftOut(const std::string& name) {
    return name == "twofold.lock" || name == "window.json" || name.rfind("analytics.jsonl", 0) == 0 ||
           name.find(".corrupt-") != std::string::npos || name.find(".tmp-") != std::string::npos;
}

}  // namespace

DataFiles SnapshotDataFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    DataFiles out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || LeftOut(name) || !IsSafeDataFileName(name)) continue;
        if (auto content = engine::ReadWholeFile(it->path().string(), kMaxFileBytes))
            out.emplace_back(name, std::move(*content));
        if (out.size() == kMaxDataFiles) break;
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool RestoreDataFolder(const std::string& folder, const DataFiles& files, std::string& error) {
    for (const auto& [name, content] : files) {
        // The reader refuses such names already; a second check keeps this safe on its own.
        if (!IsSafeDataFileName(name)) {
            error = "refused data file name \"" + name + "\"";
            return false;
        }
        if (const engine::FileWriteResult w = engine::WriteFileAtomically(folder + "/" + name, content);
            !w.ok) {
            error = "cannot write " + folder + "/" + name + ": " + w.error;
            return false;
        }
    }
    return true;
}

uint64_t HashFolder(const std::string& folder) {
    // The simulator's fingerprint, so a replay and a simulator run name one configuration alike.
    const std::optional<std::string> hex = engine::HashFolderContent(folder);
    return hex ? std::stoull(*hex, nullptr, 16) : 0;
}

}  // namespace twofold::replay
