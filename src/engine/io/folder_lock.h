#pragma once
// One process per data folder: an exclusive flock on "<folder>/twofold.lock", held until the lock
// object goes (normally the end of the process; the kernel drops it when the process dies, so a
// crash never leaves the folder locked). Two games on one folder would overwrite each other's saves
// and delete each other's temporary files.
#include <string>

namespace engine {

class FolderLock {
  public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock without waiting. On failure `error` says why: another process holds it (busy),
    // or the lock file cannot be made or opened (a full or read-only disk; nobody can save there, so
    // a caller may go on without the lock).
    static FolderLock Acquire(const std::string& folder, std::string& error);

    bool held() const { return fd_ >= 0; }
    bool busy() const { return busy_; }
    const std::string& folder() const { return folder_; }

    static constexpr const char* kFileName = "twofold.lock";

  private:
    void Release();
    int fd_ = -1;
    bool busy_ = false;
    std::string folder_;
};

// True when this process holds the lock of `folder` or of a folder it lies in: only then may it
// remove what it finds there (temporary files of a writer that died).
bool HoldsFolderLock(const std::string& folder);

// Whether the lock this process took on `folder` still guards it. Deleting the folder (or its lock
// file) under a running game lets a second game lock a new file there: then two games would save
// into one folder, so the lock counts as lost once the lock file is not the one this process holds
// (another device or inode, or gone).
enum class FolderLockState { NotHeld, Held, Lost };
FolderLockState CheckFolderLock(const std::string& folder);

}  // namespace engine
