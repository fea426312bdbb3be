#include "engine/io/atomic_file.h"

#include "engine/io/moved_aside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::string TempSuffix() {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    return ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(rng() & 0xffffffu);
}

}  // namespace

std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

OpenTemporary WriteOpenTemporary(const std::string& path, std::string_view content, std::string& error) {
    FileOps& ops = CurrentFileOps();
    const std::string temp = path + TempSuffix();
    const int fd = ops.Create(temp);
    if (fd < 0) {
        error = ErrnoText("open temporary file");
        return {};
    }
    size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ops.Write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;  // no progress: the disk takes nothing more
            error = ErrnoText("write");
            ops.Close(fd);
            ops.Unlink(temp);
            return {};
        }
        written += static_cast<size_t>(n);
    }
    return {temp, fd};
}

std::string WriteFlushedTemporary(const std::string& path, std::string_view content, std::string& error) {
    FileOps& ops = CurrentFileOps();
    const OpenTemporary temp = WriteOpenTemporary(path, content, error);
    if (temp.fd < 0) return {};
    auto fail = [&](const char* what, bool open) {
        error = ErrnoText(what);
        if (open) ops.Close(temp.fd);
        ops.Unlink(temp.path);
        return std::string();
    };
    // A failed flush is a failed save: the old file stays.
    if (ops.Fsync(temp.fd) != 0) return fail("fsync", true);
    if (ops.Close(temp.fd) != 0) return fail("close", false);
    return temp.path;
}

std::string FolderOf(const std::string& path) {
    const std::filesystem::path target(path);
    return target.has_parent_path() ? target.parent_path().string() : ".";
}

FileWriteResult WriteFileAtomically(const std::string& path, std::string_view content) {
    FileOps& ops = CurrentFileOps();
    std::string error;
    const std::string temp = WriteFlushedTemporary(path, content, error);
    if (temp.empty()) return {false, error};
    if (ops.Rename(temp, path) != 0) {
        error = ErrnoText("rename");
        ops.Unlink(temp);
        return {false, error};
    }
    // Until the folder is flushed the rename itself may be lost to a power cut: the file is complete
    // (old or new), but the save is not known to be kept, so it counts as failed and is done again.
    // A file system that cannot flush folders at all (EINVAL) offers nothing better to wait for.
    if (ops.SyncFolder(FolderOf(path)) != 0 && errno != EINVAL) return {false, ErrnoText("fsync folder")};
    return {true, {}};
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
