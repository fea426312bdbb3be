/*
 * Finds the asset folder by checking the file system: a folder counts once config/profile.json is
 * a regular file in it, and the place below the install prefix is looked at before the build's
 * folder. The checks report through error codes, so a path that cannot be examined counts as
 * absent.
 */
#include "app/install/asset_location.h"

#include <filesystem>
#include <system_error>

namespace twofold::app {

namespace fs = std::filesystem;

bool HoldsAssets(const std::string& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_regular_file(fs::path(folder) / "config" / "profile.json", ec);
}

AssetLocation LocateAssets(const std::string& executable, const std::string& installAssetDir,
                           const std::string& buildAssetDir) {
    AssetLocation found;
    if (!executable.empty() && !installAssetDir.empty()) {
        // <prefix>/bin/twofold -> <prefix>
        const fs::path prefix = fs::path(executable).parent_path().parent_path();
        const fs::path installed = prefix / installAssetDir;
        std::error_code ec;
        if (fs::is_directory(installed, ec)) {
            found.installed = true;
            // An installed directory without its profile still returns installed as true with an
            // empty folder, which sets it apart from finding nothing.
            if (HoldsAssets(installed.string())) found.folder = installed.lexically_normal().string();
            return found;
        }
    }
    if (HoldsAssets(buildAssetDir)) found.folder = buildAssetDir;
    return found;
}

std::string RunningExecutable() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

}  // namespace twofold::app
