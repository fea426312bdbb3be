#include "engine/io/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/io/joint_replace.h"

namespace engine {
namespace {

struct LockFile {
    dev_t device = 0;
    ino_t inode = 0;
};

struct Held {
    std::mutex mutex;
    std::map<std::string, LockFile> folders;       // canonical folder -> the lock file this process holds
    std::map<std::string, std::string> canonical;  // a folder as asked for -> its canonical name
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
        lock.busy_ = errno == EWOULDBLOCK;
        error = errno == EWOULDBLOCK ? "another Twofold is already running with the data folder " + folder
                                     : "cannot lock " + path + ": " + std::strerror(errno);
        ::close(fd);
        return lock;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        ::close(fd);
        return lock;
    }
    lock.fd_ = fd;
    lock.folder_ = Canonical(folder);
    std::lock_guard guard(registry().mutex);
    registry().folders[lock.folder_] = {st.st_dev, st.st_ino};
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
    if (fd_ < 0) return;
    // A save still flushing in this folder ends under the lock: a game started next must not
    // finish or drop its commit record while it is being written.
    WaitForUnfinishedReplaces();
    {
        std::lock_guard guard(registry().mutex);
        registry().folders.erase(folder_);
    }
    ::close(fd_);  // closing the last descriptor drops the flock
    fd_ = -1;
}

bool HoldsFolderLock(const std::string& folder) {
    std::filesystem::path key(Canonical(folder));
    std::lock_guard guard(registry().mutex);
    // The lock guards the folders inside the data folder too (the recent games' replays).
    for (;; key = key.parent_path()) {
        if (registry().folders.count(key.string()) > 0) return true;
        if (!key.has_relative_path()) return false;
    }
}

FolderLockState CheckFolderLock(const std::string& folder) {
    LockFile held;
    {
        std::lock_guard guard(registry().mutex);
        if (registry().folders.empty()) return FolderLockState::NotHeld;
        // Every save asks: the folder's canonical name is worked out once per name it is asked by.
        auto known = registry().canonical.find(folder);
        if (known == registry().canonical.end())
            known = registry().canonical.emplace(folder, Canonical(folder)).first;
        auto it = registry().folders.find(known->second);
        if (it == registry().folders.end()) return FolderLockState::NotHeld;
        held = it->second;
    }
    struct stat st {};
    const std::string path = (folder.empty() ? std::string(".") : folder) + "/" + FolderLock::kFileName;
    if (::stat(path.c_str(), &st) != 0) return FolderLockState::Lost;
    return st.st_dev == held.device && st.st_ino == held.inode ? FolderLockState::Held
                                                               : FolderLockState::Lost;
}

}  // namespace engine
