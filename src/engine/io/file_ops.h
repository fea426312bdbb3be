#pragma once
// The system calls a save makes, behind one small interface, so tests can record every write,
// flush and rename of a save (and replay a power cut at each of them) or make any one of them fail.
// Calls return what the system call returns, with errno set on failure.
#include <sys/types.h>

#include <string>

namespace engine {

class FileOps {
  public:
    virtual ~FileOps() = default;
    // A new file for writing (O_CREAT | O_EXCL): a descriptor, or -1.
    virtual int Create(const std::string& path) = 0;
    virtual ssize_t Write(int fd, const void* data, size_t size) = 0;
    virtual int Fsync(int fd) = 0;
    virtual int Close(int fd) = 0;
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    virtual int Unlink(const std::string& path) = 0;
    // Makes the folder's entries (creations, renames) durable.
    virtual int SyncFolder(const std::string& folder) = 0;
};

// The operations saves use now: the real ones unless a test installed others.
FileOps& CurrentFileOps();
// nullptr puts the real ones back. Not thread-safe: install before saving starts.
void SetFileOpsForTests(FileOps* ops);

}  // namespace engine
