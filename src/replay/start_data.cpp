#include "replay/start_data.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/io/atomic_file.h"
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
    namespace fs = std::filesystem;
    std::vector<fs::path> paths;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) paths.push_back(it->path());
    }
    std::sort(paths.begin(), paths.end());
    uint64_t h = Fnv1a("");
    for (const fs::path& p : paths) {
        h = Fnv1a(fs::relative(p, folder, ec).generic_string(), h);
        h = Fnv1a(std::string_view("\0", 1), h);
        if (auto content = engine::ReadWholeFile(p.string())) h = Fnv1a(*content, h);
    }
    return h;
}

}  // namespace twofold::replay
