#include "engine/io/joint_replace.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <sstream>
#include <utility>

#include "engine/io/content_hash.h"
#include "engine/io/file_ops.h"
#include "engine/io/folder_lock.h"
#include "engine/log/expect.h"
#include "engine/log/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRecordHeader = "twofold-commit 1\n";
constexpr size_t kMaxRecordBytes = 64u << 10;
constexpr size_t kMaxRecordEntries = 64;
constexpr size_t kMaxSavedFileBytes = 64u << 20;  // what a record may name; more is not ours

struct RecordMove {
    std::string temp, target;  // names within the folder
    size_t size = 0;
    std::string hash;
};

std::string FileNameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

std::string RecordPathIn(const std::string& folder) {
    return folder + "/" + kCommitRecordName;
}

// The folders with a replacement begun and not finished: the next one there waits, since a folder
// has one commit record.
struct Unfinished {
    std::mutex mutex;
    std::condition_variable changed;
    std::set<std::string> folders;
};

Unfinished& unfinished() {
    static Unfinished u;
    return u;
}

void EnterFolder(const std::string& folder) {
    Unfinished& u = unfinished();
    std::unique_lock lock(u.mutex);
    u.changed.wait(lock, [&] { return u.folders.count(folder) == 0; });
    u.folders.insert(folder);
}

void LeaveFolder(const std::string& folder) {
    Unfinished& u = unfinished();
    {
        std::lock_guard lock(u.mutex);
        u.folders.erase(folder);
    }
    u.changed.notify_all();
}

// A record names files of its own folder only: a crafted one must not move anything elsewhere or
// replace the lock or the record itself.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos && name != kCommitRecordName && name != FolderLock::kFileName;
}

std::string SerializeRecord(const std::vector<RecordMove>& moves) {
    std::string text = kRecordHeader;
    for (const RecordMove& m : moves)
        text += m.temp + "\t" + m.target + "\t" + std::to_string(m.size) + "\t" + m.hash + "\n";
    return text + "end " + Fnv1a64Hex(text) + "\n";
}

// The moves of a whole record, or nothing for a record cut short, damaged or not ours.
std::optional<std::vector<RecordMove>> ParseRecord(const std::string& text) {
    const size_t end = text.rfind("end ");
    if (text.rfind(kRecordHeader, 0) != 0 || end == std::string::npos || text.back() != '\n') return {};
    if (text.substr(end + 4, text.size() - end - 5) != Fnv1a64Hex(std::string_view(text).substr(0, end)))
        return {};
    std::vector<RecordMove> moves;
    std::istringstream lines(text.substr(std::strlen(kRecordHeader), end - std::strlen(kRecordHeader)));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        RecordMove m;
        std::string size;
        if (!std::getline(fields, m.temp, '\t') || !std::getline(fields, m.target, '\t') ||
            !std::getline(fields, size, '\t') || !std::getline(fields, m.hash))
            return {};
        if (!IsPlainName(m.target) || !IsPlainName(m.temp) || m.temp.rfind(m.target + ".tmp-", 0) != 0 ||
            size.empty() || size.size() > 12 || size.find_first_not_of("0123456789") != std::string::npos)
            return {};
        m.size = std::stoull(size);
        moves.push_back(std::move(m));
        if (moves.size() > kMaxRecordEntries) return {};
    }
    return moves;
}

// What is left to do for the record in `folder`: the moves whose temporaries are still there and
// hold what the record says. `whole` is false when there is a record but it cannot be finished (cut
// short, or every temporary still there and one of them not matching: the commit never became the
// saved state); `found` says whether there is a record at all.
struct RecordPlan {
    bool found = false, whole = false;
    std::vector<RecordMove> moves;
    std::vector<std::string> leftovers;  // temporaries of the record to remove
};

RecordPlan RecordPlanOf(const std::string& folder) {
    RecordPlan plan;
    const std::string record = RecordPathIn(folder);
    if (!FileExists(record)) return plan;
    plan.found = true;
    const std::optional<std::string> text = ReadWholeFile(record, kMaxRecordBytes);
    const std::optional<std::vector<RecordMove>> moves = text ? ParseRecord(*text) : std::nullopt;
    if (!moves) return plan;
    const auto holds = [&](const std::string& name, const RecordMove& m) {
        const std::optional<std::string> content =
            ReadWholeFile(folder + "/" + name, std::min(m.size, kMaxSavedFileBytes));
        return content && content->size() == m.size && Fnv1a64Hex(*content) == m.hash;
    };
    bool renamed = false, allMatch = true, lost = false;
    for (const RecordMove& m : *moves) {
        if (!FileExists(folder + "/" + m.temp)) {
            // Renamed into place already, or (a power cut that kept the record but not the
            // temporary's entry) never on the disk: the target tells which.
            if (holds(m.target, m))
                renamed = true;
            else
                lost = true;
            continue;
        }
        if (holds(m.temp, m)) {
            plan.moves.push_back(m);
        } else {
            allMatch = false;
            plan.leftovers.push_back(m.temp);
        }
    }
    plan.whole = !lost && (allMatch || renamed);
    if (!plan.whole) {
        for (const RecordMove& m : plan.moves) plan.leftovers.push_back(m.temp);
        plan.moves.clear();
    }
    return plan;
}

// Runs the plan of `folder`'s record; false when a rename failed (the record then stays).
bool FinishRecord(const std::string& folder, FileOps& ops) {
    const RecordPlan plan = RecordPlanOf(folder);
    if (!plan.found) return true;
    if (!plan.whole)
        Debug::LogWarning("An unfinished save in " + folder + " was not whole; the files before it stay");
    for (const std::string& temp : plan.leftovers) ops.Unlink(folder + "/" + temp);
    for (const RecordMove& m : plan.moves)
        if (ops.Rename(folder + "/" + m.temp, folder + "/" + m.target) != 0) {
            Debug::LogError("Cannot finish the unfinished save of " + m.target + " in " + folder + ": " +
                            std::strerror(errno));
            return false;
        }
    if (!plan.moves.empty()) {
        if (ops.SyncFolder(folder) != 0 && errno != EINVAL) return false;
        Debug::Log("Finished an unfinished save in " + folder);
    }
    ops.Unlink(RecordPathIn(folder));
    return true;
}

}  // namespace

void FinishInterruptedCommit(const std::string& folder) {
    // Without the lock the record may be a running game's commit in progress.
    if (!HoldsFolderLock(folder)) return;
    EnterFolder(folder);  // and not while this process's own commit there is under way
    FinishRecord(folder, CurrentFileOps());
    LeaveFolder(folder);
}

void WaitForUnfinishedReplaces() {
    Unfinished& u = unfinished();
    std::unique_lock lock(u.mutex);
    u.changed.wait(lock, [&] { return u.folders.empty(); });
}

std::string CommittedPathOf(const std::string& path) {
    const RecordPlan plan = RecordPlanOf(FolderOf(path));
    const std::string name = FileNameOf(path);
    for (const RecordMove& m : plan.moves)
        if (m.target == name) return FolderOf(path) + "/" + m.temp;
    return path;
}

FileWriteResult ReplaceFilesTogether(const std::vector<FileToWrite>& files) {
    if (files.empty()) return {true, {}};
    if (files.size() == 1) {
        EnterFolder(FolderOf(files[0].path));
        FileWriteResult r = WriteFileAtomically(files[0].path, files[0].content);
        LeaveFolder(FolderOf(files[0].path));
        return r;
    }
    UnflushedReplace replace = WriteUnflushed(files);
    if (!replace.written().ok) return replace.written();
    return replace.Finish();
}

UnflushedReplace WriteUnflushed(const std::vector<FileToWrite>& files) {
    UnflushedReplace r;
    if (files.empty()) return r;
    const std::string folder = FolderOf(files[0].path);
    // The writer groups a commit's files by folder: files of several folders here are a caller's
    // mistake, not the disk's.
    for (const FileToWrite& f : files)
        if (!TWOFOLD_EXPECT(FolderOf(f.path) == folder && IsPlainName(FileNameOf(f.path)),
                            "files saved together must lie in one folder")) {
            r.written_ = {false, "files saved together must lie in one folder: " + f.path};
            return r;
        }
    EnterFolder(folder);
    r.open_ = true;
    r.ops_ = &CurrentFileOps();
    r.folder_ = folder;
    FileOps& ops = *r.ops_;
    auto fail = [&](std::string error) {
        r.Abandon();
        r.written_ = {false, std::move(error)};
        return std::move(r);
    };
    for (const FileToWrite& f : files) {
        std::string error;
        const OpenTemporary temp = WriteOpenTemporary(f.path, f.content, error);
        if (temp.fd < 0) return fail(error);
        r.files_.push_back(
            {FileNameOf(temp.path), FileNameOf(f.path), f.content.size(), Fnv1a64Hex(f.content), temp.fd});
    }

    // A record still there is a commit of ours that could not be finished: finish it first, so that
    // replacing the record cannot leave its files half renamed.
    const std::string record = RecordPathIn(folder);
    if (FileExists(record) && !FinishRecord(folder, ops))
        return fail("an earlier save in " + folder + " could not be finished");
    std::vector<RecordMove> moves;
    for (const UnflushedReplace::Temporary& t : r.files_) moves.push_back({t.temp, t.target, t.size, t.hash});
    const std::string text = SerializeRecord(moves);
    r.recordFd_ = ops.Create(record);
    if (r.recordFd_ < 0) return fail(ErrnoText("create the commit record"));
    for (size_t written = 0; written < text.size();) {
        const ssize_t n = ops.Write(r.recordFd_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return fail(ErrnoText("write the commit record"));
        }
        written += static_cast<size_t>(n);
    }
    return r;
}

UnflushedReplace::UnflushedReplace(UnflushedReplace&& other) noexcept
    : written_(std::move(other.written_)),
      open_(std::exchange(other.open_, false)),
      ops_(other.ops_),
      folder_(std::move(other.folder_)),
      files_(std::move(other.files_)),
      recordFd_(std::exchange(other.recordFd_, -1)) {}

UnflushedReplace& UnflushedReplace::operator=(UnflushedReplace&& other) noexcept {
    if (this != &other) {
        if (open_) Finish();
        written_ = std::move(other.written_);
        open_ = std::exchange(other.open_, false);
        ops_ = other.ops_;
        folder_ = std::move(other.folder_);
        files_ = std::move(other.files_);
        recordFd_ = std::exchange(other.recordFd_, -1);
    }
    return *this;
}

UnflushedReplace::~UnflushedReplace() {
    if (open_) Finish();
}

void UnflushedReplace::Abandon() {
    // The record goes first: one left without its temporaries would change nothing, but says less.
    if (recordFd_ >= 0) {
        ops_->Close(std::exchange(recordFd_, -1));
        ops_->Unlink(RecordPathIn(folder_));
    }
    for (Temporary& t : files_) {
        if (t.fd >= 0) ops_->Close(std::exchange(t.fd, -1));
        ops_->Unlink(folder_ + "/" + t.temp);
    }
    files_.clear();
    open_ = false;
    LeaveFolder(folder_);
}

FileWriteResult UnflushedReplace::Finish() {
    if (!open_) return written_;
    FileOps& ops = *ops_;
    const std::string record = RecordPathIn(folder_);
    auto fail = [&](const char* what) {
        const FileWriteResult failed{false, ErrnoText(what)};
        Abandon();
        return failed;
    };
    // Each temporary's bytes reach the disk before the record that makes them the saved state.
    for (Temporary& t : files_) {
        if (ops.Fsync(t.fd) != 0) return fail("fsync");
        if (ops.Close(std::exchange(t.fd, -1)) != 0) return fail("close");
    }
    if (ops.Fsync(recordFd_) != 0) return fail("fsync the commit record");
    if (ops.Close(std::exchange(recordFd_, -1)) != 0) return fail("close the commit record");
    if (ops.SyncFolder(folder_) != 0 && errno != EINVAL) return fail("fsync folder");

    // Durable from here: a start finishes what follows if it is cut short.
    FileWriteResult result{true, {}};
    for (size_t i = 0; i < files_.size(); ++i) {
        if (ops.Rename(folder_ + "/" + files_[i].temp, folder_ + "/" + files_[i].target) == 0) continue;
        result = {false, ErrnoText("rename")};
        if (i == 0) {
            // Nothing replaced yet: back to the old state. A record that a power cut brings back
            // names no temporary that is still there, so it changes nothing.
            Abandon();
            return result;
        }
        // Some files are new already: only finishing the rest keeps the folder whole (and if that
        // fails too, the record stays for the next commit or start to finish).
        FinishRecord(folder_, ops);
        break;
    }
    // The record goes only once every rename is durable: before that it is what finishes them.
    if (result.ok && ops.SyncFolder(folder_) != 0 && errno != EINVAL)
        result = {false, ErrnoText("fsync folder")};
    if (result.ok) ops.Unlink(record);
    files_.clear();
    open_ = false;
    LeaveFolder(folder_);
    return result;
}

}  // namespace engine
