#include "engine/io/atomic_file.h"

#include "engine/io/moved_aside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/io/file_ops.h"
#include "engine/io/folder_lock.h"
#include "engine/time/local_date_time.h"

namespace engine {
namespace {

std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

std::string TempSuffix() {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    return ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(rng() & 0xffffffu);
}

}  // namespace

FileWriteResult WriteFileAtomically(const std::string& path, std::string_view content) {
    return WriteFilesAtomically({{path, std::string(content)}}).front();
}

std::vector<FileWriteResult> WriteFilesAtomically(const std::vector<FileToWrite>& files) {
    namespace fs = std::filesystem;
    FileOps& ops = CurrentFileOps();
    std::vector<FileWriteResult> results(files.size());
    std::vector<std::string> temps(files.size());
    // Every failure before the rename leaves the old file as it was and takes the temporary away.
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string temp = files[i].path + TempSuffix();
        const std::string_view content = files[i].content;
        const int fd = ops.Create(temp);
        if (fd < 0) {
            results[i] = {false, ErrnoText("open temporary file")};
            continue;
        }
        auto fail = [&](const char* what, bool open) {
            const std::string err = ErrnoText(what);
            if (open) ops.Close(fd);
            ops.Unlink(temp);
            return FileWriteResult{false, err};
        };
        size_t written = 0;
        bool ok = true;
        while (ok && written < content.size()) {
            const ssize_t n = ops.Write(fd, content.data() + written, content.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (n == 0) errno = EIO;  // no progress: the disk takes nothing more
                results[i] = fail("write", true);
                ok = false;
                break;
            }
            written += static_cast<size_t>(n);
        }
        if (!ok) continue;
        // A failed flush is a failed save: the old file stays.
        if (ops.Fsync(fd) != 0) {
            results[i] = fail("fsync", true);
            continue;
        }
        if (ops.Close(fd) != 0) {
            results[i] = fail("close", false);
            continue;
        }
        temps[i] = temp;
    }
    std::vector<std::string> folders;  // of the files renamed, each once
    std::vector<size_t> folderOf(files.size(), 0);
    for (size_t i = 0; i < files.size(); ++i) {
        if (temps[i].empty()) continue;
        if (ops.Rename(temps[i], files[i].path) != 0) {
            const std::string err = ErrnoText("rename");
            ops.Unlink(temps[i]);
            results[i] = {false, err};
            continue;
        }
        const fs::path target(files[i].path);
        const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
        auto it = std::find(folders.begin(), folders.end(), folder);
        if (it == folders.end()) it = folders.insert(folders.end(), folder);
        folderOf[i] = static_cast<size_t>(it - folders.begin());
        results[i] = {true, {}};
    }
    // Until the folder is flushed the rename itself may be lost to a power cut: the file is complete
    // (old or new), but the save is not known to be kept, so it counts as failed and is done again.
    // A file system that cannot flush folders at all (EINVAL) offers nothing better to wait for.
    for (size_t f = 0; f < folders.size(); ++f) {
        if (ops.SyncFolder(folders[f]) == 0 || errno == EINVAL) continue;
        const std::string err = ErrnoText("fsync folder");
        for (size_t i = 0; i < files.size(); ++i)
            if (!temps[i].empty() && results[i].ok && folderOf[i] == f) results[i] = {false, err};
    }
    return results;
}

std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data(static_cast<size_t>(size), '\0');
    in.read(data.data(), static_cast<std::streamsize>(size));
    if (static_cast<size_t>(in.gcount()) != size) return std::nullopt;
    return data;
}

std::string MoveAsideCorrupt(const std::string& path) {
    // The game's own local clock, not the system's: a replay (and --now) names the file as the
    // recorded run did.
    const LocalDateTime now = LocalClock::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    std::string aside = path + ".corrupt-" + stamp;
    for (int n = 1; FileExists(aside); ++n) aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) != 0) return {};
    NoteMovedAside(path, aside);
    return aside;
}

void RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = target.filename().string() + ".tmp-";
    // Without the folder's lock a temporary may belong to a game that is saving right now.
    if (!HoldsFolderLock(folder.string())) return;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0) fs::remove(it->path(), ec);
    }
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool EnsureDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

}  // namespace engine
