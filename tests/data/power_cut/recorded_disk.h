#pragma once
// A power-cut model of one folder for the save path (the way SQLite's crash tests go about it):
// RecordingFileOps passes every call to the real system and records it; Replay rebuilds what the
// disk would hold if the power went after the first `steps` recorded calls, keeping only what was
// flushed: a file's bytes count once it was fsynced, an entry (creation, rename, removal) once its
// folder was. CrashStates adds the other disks such a moment may leave: a kill (every call done so
// far is kept, flushed or not), power cuts after which the file system had also kept the first
// few entry changes not yet flushed (a journal commits them in order), and one after which it had
// kept every byte written but no entry change not yet flushed. The recorder takes calls
// from several threads (the save writer's worker flushes) in the order they ran, and notes which
// ran on another thread than the one that made it. FailingFileOps makes one chosen call fail with
// a chosen errno.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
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
    bool otherThread = false;  // not made by the recorder's own thread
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

    // Read it once no save is under way.
    std::vector<Op> ops;
    // How long each flush takes (outside the recorder's lock: the other thread's calls go on),
    // as on a slow disk.
    std::chrono::milliseconds flushDelay{0};

    // The calls recorded so far, while saves may be under way.
    size_t count() {
        std::lock_guard lock(mutex_);
        return ops.size();
    }

    // Each call runs and is noted under one lock, so the notes keep the order the calls ran in
    // (a descriptor closed on one thread and opened again on another stays in order).
    int Create(const std::string& path) override {
        std::lock_guard lock(mutex_);
        const int fd = SystemOps::Create(path);
        if (fd >= 0) Note({Op::Create, Name(path), {}, fd, {}});
        return fd;
    }
    ssize_t Write(int fd, const void* data, size_t size) override {
        std::lock_guard lock(mutex_);
        const ssize_t n = SystemOps::Write(fd, data, std::min(size, chunk_));
        if (n > 0) Note({Op::Write, {}, {}, fd, std::string(static_cast<const char*>(data), n)});
        return n;
    }
    int Fsync(int fd) override {
        std::this_thread::sleep_for(flushDelay);
        std::lock_guard lock(mutex_);
        return Record(SystemOps::Fsync(fd), {Op::Fsync, {}, {}, fd, {}});
    }
    int Close(int fd) override {
        std::lock_guard lock(mutex_);
        return Record(SystemOps::Close(fd), {Op::Close, {}, {}, fd, {}});
    }
    int Rename(const std::string& from, const std::string& to) override {
        std::lock_guard lock(mutex_);
        return Record(SystemOps::Rename(from, to), {Op::Rename, Name(from), Name(to), -1, {}});
    }
    int Unlink(const std::string& path) override {
        std::lock_guard lock(mutex_);
        return Record(SystemOps::Unlink(path), {Op::Unlink, Name(path), {}, -1, {}});
    }
    int SyncFolder(const std::string& folder) override {
        std::this_thread::sleep_for(flushDelay);
        std::lock_guard lock(mutex_);
        return Record(SystemOps::SyncFolder(folder), {Op::SyncFolder, {}, {}, -1, {}});
    }

  private:
    static std::string Name(const std::string& path) { return fs::path(path).filename().string(); }
    void Note(Op op) {
        op.otherThread = std::this_thread::get_id() != owner_;
        ops.push_back(std::move(op));
    }
    int Record(int result, Op op) {
        if (result == 0) Note(std::move(op));
        return result;
    }
    size_t chunk_;
    std::mutex mutex_;
    const std::thread::id owner_ = std::this_thread::get_id();
};

// What is on the disk after the first `steps` operations, starting from `durable` (a folder whose
// content was on the disk for good): for a kill, everything done; for a power cut, what was flushed
// plus the first `unflushedEntries` entry changes made since the folder's last flush.
struct Crash {
    bool kill = false;
    size_t unflushedEntries = 0;
    // The bytes written and not flushed reached the disk too (a file system writes back on its own
    // time), while the entries are what was flushed: a record may then be whole without the one
    // before it.
    bool everyWrite = false;
};

inline Files Simulate(const Files& durable, const std::vector<Op>& ops, size_t steps, Crash crash,
                      size_t* entryChangesPending = nullptr) {
    struct Inode {
        std::string pending, flushed;
    };
    std::vector<Inode> inodes;
    std::map<std::string, size_t> entries, flushedEntries;  // name -> inode
    std::vector<const Op*> unflushed;                       // entry changes since the last folder flush
    std::vector<size_t> unflushedInodes;                    // the inode a creation among them made
    for (const auto& [name, content] : durable) {
        inodes.push_back({content, content});
        entries[name] = flushedEntries[name] = inodes.size() - 1;
    }
    std::map<int, size_t> open;  // descriptor -> inode
    auto applyEntry = [&](std::map<std::string, size_t>& to, const Op& op, size_t inode) {
        switch (op.kind) {
            case Op::Create:
                to[op.path] = inode;
                break;
            case Op::Rename:
                if (to.count(op.path)) {
                    to[op.to] = to.at(op.path);
                    to.erase(op.path);
                }
                break;
            case Op::Unlink:
                to.erase(op.path);
                break;
            default:
                break;
        }
    };
    for (size_t i = 0; i < steps && i < ops.size(); ++i) {
        const Op& op = ops[i];
        switch (op.kind) {
            case Op::Create:
                inodes.push_back({});
                entries[op.path] = open[op.fd] = inodes.size() - 1;
                unflushed.push_back(&op);
                unflushedInodes.push_back(inodes.size() - 1);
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
                unflushed.push_back(&op);
                unflushedInodes.push_back(0);
                break;
            case Op::Unlink:
                entries.erase(op.path);
                unflushed.push_back(&op);
                unflushedInodes.push_back(0);
                break;
            case Op::SyncFolder:
                flushedEntries = entries;
                unflushed.clear();
                unflushedInodes.clear();
                break;
        }
    }
    if (entryChangesPending) *entryChangesPending = unflushed.size();
    Files out;
    if (crash.kill) {
        for (const auto& [name, inode] : entries) out[name] = inodes[inode].pending;
        return out;
    }
    for (size_t k = 0; k < crash.unflushedEntries && k < unflushed.size(); ++k)
        applyEntry(flushedEntries, *unflushed[k], unflushedInodes[k]);
    for (const auto& [name, inode] : flushedEntries)
        out[name] = crash.everyWrite ? inodes[inode].pending : inodes[inode].flushed;
    return out;
}

// What survives a power cut after the first `steps` operations (nothing unflushed kept).
inline Files Replay(const Files& durable, const std::vector<Op>& ops, size_t steps) {
    return Simulate(durable, ops, steps, {});
}

// Every disk a kill or power cut after the first `steps` operations may leave, each with a name
// for messages.
inline std::vector<std::pair<std::string, Files>> CrashStates(const Files& durable,
                                                              const std::vector<Op>& ops, size_t steps) {
    size_t pending = 0;
    std::vector<std::pair<std::string, Files>> out;
    out.emplace_back("kill", Simulate(durable, ops, steps, {true, 0}, &pending));
    for (size_t k = 0; k <= pending; ++k)
        out.emplace_back("power cut keeping " + std::to_string(k) + " unflushed entry changes",
                         Simulate(durable, ops, steps, {false, k}));
    out.emplace_back("power cut keeping every write, no unflushed entry change",
                     Simulate(durable, ops, steps, {false, 0, true}));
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
