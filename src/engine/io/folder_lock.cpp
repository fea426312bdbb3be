/*
 * Locks a folder through flock on a file inside it and mirrors the held locks in a process-wide
 * set of canonical paths, which HoldsFolderLock consults. Acquire adds the path once flock has
 * succeeded; Release takes it out before closing the descriptor, so the set stops naming a folder
 * before its lock is dropped.
 */
#include "engine/io/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

namespace engine {
namespace {

struct Held {
    std::mutex mutex;
    std::set<std::string> folders;
};

Held& registry() {
    static Held h;
    return h;
}

// Gives spellings such as "saves" and "./saves" the same key; on an error the text is used as it
// came.
std::string Canonical(const std::string& folder) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(folder.empty() ? "." : folder, ec);
    return ec ? folder : p.string();
}

}  // namespace

FolderLock FolderLock::Acquire(const std::string& folder, std::string& error) {
    FolderLock lock;
    const std::string path = folder + "/" + kFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A read-only disk still lets an existing lock file be locked.
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return lock;
    }
    int r;
    do {
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        // A non-blocking flock reports EWOULDBLOCK when another open of the file holds the lock,
        // even one in this same process.
        lock.busy_ = errno == EWOULDBLOCK;
        error = errno == EWOULDBLOCK ? "another Twofold is already running with the data folder " + folder
                                     : "cannot lock " + path + ": " + std::strerror(errno);
        ::close(fd);
        return lock;
    }
    lock.fd_ = fd;
    // Stored so that Release erases the very key inserted here, even if the working folder changes
    // meanwhile.
    lock.folder_ = Canonical(folder);
    std::lock_guard guard(registry().mutex);
    registry().folders.insert(lock.folder_);
    return lock;
}

FolderLock::~FolderLock() {
    Release();
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(other.fd_), busy_(other.busy_), folder_(std::move(other.folder_)) {
    // Without this the source's destructor would close the descriptor that now belongs here.
    other.fd_ = -1;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        busy_ = other.busy_;
        folder_ = std::move(other.folder_);
        other.fd_ = -1;
    }
    return *this;
}

void FolderLock::Release() {
    // Default-made, failed and moved-from locks have no descriptor, and a second release does
    // nothing.
    if (fd_ < 0) return;
    {
        std::lock_guard guard(registry().mutex);
        registry().folders.erase(folder_);
    }
    ::close(fd_);  // closing the last descriptor drops the flock
    fd_ = -1;
}

bool HoldsFolderLock(const std::string& folder) {
    const std::string key = Canonical(folder);
    std::lock_guard guard(registry().mutex);
    return registry().folders.count(key) > 0;
}

}  // namespace engine
