#pragma once
// A power-cut model of one folder for the save path (the way SQLite's crash tests go about it):
// RecordingFileOps passes every call to the real system and records it; Replay rebuilds what the
// disk would hold if the power went after the first `steps` recorded calls, keeping only what was
// flushed: a file's bytes count once it was fsynced, an entry (creation, rename, removal) once its
// folder was. FailingFileOps makes one chosen call fail with a chosen errno.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/io/file_ops.h"

namespace power_cut {

namespace fs = std::filesystem;

// The real calls, one place for the two test ops below.
class SystemOps : public engine::FileOps {
  public:
    int Create(const std::string& path) override {
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    }
    ssize_t Write(int fd, const void* data, size_t size) override { return ::write(fd, data, size); }
    int Fsync(int fd) override { return ::fsync(fd); }
    int Close(int fd) override { return ::close(fd); }
    int Rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str());
    }
    int Unlink(const std::string& path) override { return ::unlink(path.c_str()); }
    int SyncFolder(const std::string& folder) override {
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) return -1;
        const int r = ::fsync(dir);
        ::close(dir);
        return r;
    }
};

struct Op {
    enum Kind { Create, Write, Fsync, Close, Rename, Unlink, SyncFolder } kind;
    std::string path, to;  // names within the folder
    int fd = -1;
    std::string data;
};

// File name -> content.
using Files = std::map<std::string, std::string>;

inline Files ReadFolder(const fs::path& dir) {
    Files out;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

inline void WriteFolder(const fs::path& dir, const Files& files) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& [name, content] : files) std::ofstream(dir / name, std::ios::binary) << content;
}

class RecordingFileOps final : public SystemOps {
  public:
    // Writes are passed on at most `chunk` bytes at a time, so a save has several write steps.
    explicit RecordingFileOps(size_t chunk = 400) : chunk_(chunk) {}

    std::vector<Op> ops;

    int Create(const std::string& path) override {
        const int fd = SystemOps::Create(path);
        if (fd >= 0) ops.push_back({Op::Create, Name(path), {}, fd, {}});
        return fd;
    }
    ssize_t Write(int fd, const void* data, size_t size) override {
        const ssize_t n = SystemOps::Write(fd, data, std::min(size, chunk_));
        if (n > 0) ops.push_back({Op::Write, {}, {}, fd, std::string(static_cast<const char*>(data), n)});
        return n;
    }
    int Fsync(int fd) override { return Record(SystemOps::Fsync(fd), {Op::Fsync, {}, {}, fd, {}}); }
    int Close(int fd) override { return Record(SystemOps::Close(fd), {Op::Close, {}, {}, fd, {}}); }
    int Rename(const std::string& from, const std::string& to) override {
        return Record(SystemOps::Rename(from, to), {Op::Rename, Name(from), Name(to), -1, {}});
    }
    int Unlink(const std::string& path) override {
        return Record(SystemOps::Unlink(path), {Op::Unlink, Name(path), {}, -1, {}});
    }
    int SyncFolder(const std::string& folder) override {
        return Record(SystemOps::SyncFolder(folder), {Op::SyncFolder, {}, {}, -1, {}});
    }

  private:
    static std::string Name(const std::string& path) { return fs::path(path).filename().string(); }
    int Record(int result, Op op) {
        if (result == 0) ops.push_back(std::move(op));
        return result;
    }
    size_t chunk_;
};

// What survives a power cut after the first `steps` operations, starting from `durable` (a folder
// whose content was on the disk for good).
inline Files Replay(const Files& durable, const std::vector<Op>& ops, size_t steps) {
    struct Inode {
        std::string pending, flushed;
    };
    std::vector<Inode> inodes;
    std::map<std::string, size_t> entries, flushedEntries;  // name -> inode
    for (const auto& [name, content] : durable) {
        inodes.push_back({content, content});
        entries[name] = flushedEntries[name] = inodes.size() - 1;
    }
    std::map<int, size_t> open;  // descriptor -> inode
    for (size_t i = 0; i < steps && i < ops.size(); ++i) {
        const Op& op = ops[i];
        switch (op.kind) {
            case Op::Create:
                inodes.push_back({});
                entries[op.path] = open[op.fd] = inodes.size() - 1;
                break;
            case Op::Write:
                inodes[open.at(op.fd)].pending += op.data;
                break;
            case Op::Fsync:
                inodes[open.at(op.fd)].flushed = inodes[open.at(op.fd)].pending;
                break;
            case Op::Close:
                open.erase(op.fd);
                break;
            case Op::Rename:
                entries[op.to] = entries.at(op.path);
                entries.erase(op.path);
                break;
            case Op::Unlink:
                entries.erase(op.path);
                break;
            case Op::SyncFolder:
                flushedEntries = entries;
                break;
        }
    }
    Files out;
    for (const auto& [name, inode] : flushedEntries) out[name] = inodes[inode].flushed;
    return out;
}

// Passes every call on, except call number `failAt` (counting from 0), which fails with `error`.
class FailingFileOps final : public SystemOps {
  public:
    FailingFileOps(size_t failAt, int error) : failAt_(failAt), error_(error) {}
    size_t calls = 0;
    std::string failed;  // the call that was made to fail, "" while none was

    int Create(const std::string& path) override { return Fail("create") ? -1 : SystemOps::Create(path); }
    ssize_t Write(int fd, const void* data, size_t size) override {
        return Fail("write") ? -1 : SystemOps::Write(fd, data, std::min<size_t>(size, 400));
    }
    int Fsync(int fd) override { return Fail("fsync") ? -1 : SystemOps::Fsync(fd); }
    int Close(int fd) override {
        // A failing close still releases the descriptor, as close(2) does.
        if (Fail("close")) {
            SystemOps::Close(fd);
            return -1;
        }
        return SystemOps::Close(fd);
    }
    int Rename(const std::string& from, const std::string& to) override {
        return Fail("rename") ? -1 : SystemOps::Rename(from, to);
    }
    int Unlink(const std::string& path) override { return Fail("unlink") ? -1 : SystemOps::Unlink(path); }
    int SyncFolder(const std::string& folder) override {
        return Fail("sync folder") ? -1 : SystemOps::SyncFolder(folder);
    }

  private:
    bool Fail(const char* what) {
        if (calls++ != failAt_) return false;
        failed = what;
        errno = error_;
        return true;
    }
    size_t failAt_;
    int error_;
};

}  // namespace power_cut
