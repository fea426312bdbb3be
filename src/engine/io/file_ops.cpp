/*
 * Passes each step of a save straight to the matching POSIX call and decides which implementation
 * callers get. An installed replacement wins; otherwise one shared system object serves everyone.
 */
#include "engine/io/file_ops.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

class SystemFileOps final : public FileOps {
  public:
    int Create(const std::string& path) override {
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    }
    // May write fewer bytes than asked; the count goes back as it is, so the caller has to loop
    // over the rest.
    ssize_t Write(int fd, const void* data, size_t size) override { return ::write(fd, data, size); }
    int Fsync(int fd) override { return ::fsync(fd); }
    int Close(int fd) override { return ::close(fd); }
    int Rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str());
    }
    int Unlink(const std::string& path) override { return ::unlink(path.c_str()); }
    int SyncFolder(const std::string& folder) override {
        // fsync needs a descriptor, so the folder itself is opened, read-only.
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) return -1;
        const int r = ::fsync(dir);
        // close may overwrite errno, and callers read it to tell why the flush failed.
        const int saved = errno;
        ::close(dir);
#ifdef __EMSCRIPTEN__
        // In a browser the folder lives in memory: durable means handed on to IndexedDB.
        if (r == 0)
            EM_ASM({
                if (Module.twofoldPersist) Module.twofoldPersist();
            });
#endif
        errno = saved;
        return r;
    }
};

FileOps*& Installed() {
    static FileOps* ops = nullptr;
    return ops;
}

}  // namespace

FileOps& CurrentFileOps() {
    static SystemFileOps system;
    FileOps* ops = Installed();
    return ops ? *ops : system;
}

void SetFileOpsForTests(FileOps* ops) {
    // Only the pointer is kept, so the object must outlive its use here.
    Installed() = ops;
}

}  // namespace engine
