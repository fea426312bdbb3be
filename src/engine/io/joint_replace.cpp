#include "engine/io/joint_replace.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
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

// A record's number: 0 for the one record of games before numbered records ("save-commit"), n
// for "save-commit-<n>"; nothing for any other name. Records are finished in this order.
std::optional<uint64_t> RecordNumberOf(const std::string& name) {
    if (name == kCommitRecordName) return 0;
    const std::string prefix = std::string(kCommitRecordName) + "-";
    if (name.rfind(prefix, 0) != 0) return std::nullopt;
    const std::string digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > 18 || digits[0] == '0' ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoull(digits);
}

std::string RecordNameOf(uint64_t number) {
    return number == 0 ? std::string(kCommitRecordName)
                       : std::string(kCommitRecordName) + "-" + std::to_string(number);
}

// The records in `folder`, oldest first.
std::vector<std::pair<uint64_t, std::string>> RecordsIn(const std::string& folder) {
    std::vector<std::pair<uint64_t, std::string>> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (const std::optional<uint64_t> n = RecordNumberOf(name)) out.emplace_back(*n, name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The replacements of each folder begun and not finished. Their first halves may follow each other
// at once (each has a record of its own); their second halves run in the order of their records,
// and a start's finishing of records, or a lone file's replacement, waits until none is open.
struct FolderReplaces {
    std::set<uint64_t> open;
    bool exclusive = false;
    uint64_t last = 0;  // the highest record number given out
};

struct Unfinished {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, FolderReplaces> folders;
};

Unfinished& unfinished() {
    static Unfinished u;
    return u;
}

uint64_t OpenReplace(const std::string& folder) {
    Unfinished& u = unfinished();
    std::unique_lock lock(u.mutex);
    u.changed.wait(lock, [&] { return !u.folders[folder].exclusive; });
    FolderReplaces& f = u.folders[folder];
    // Above every record there, ours or one a failed finish left.
    uint64_t number = f.last;
    for (const auto& [n, name] : RecordsIn(folder)) number = std::max(number, n);
    f.last = number + 1;
    f.open.insert(f.last);
    return f.last;
}

void CloseReplace(const std::string& folder, uint64_t number) {
    Unfinished& u = unfinished();
    {
        std::lock_guard lock(u.mutex);
        u.folders[folder].open.erase(number);
    }
    u.changed.notify_all();
}

void WaitForOlderReplaces(const std::string& folder, uint64_t number) {
    Unfinished& u = unfinished();
    std::unique_lock lock(u.mutex);
    u.changed.wait(lock, [&] {
        const FolderReplaces& f = u.folders[folder];
        return !f.exclusive && (f.open.empty() || *f.open.begin() >= number);
    });
}

void EnterFolder(const std::string& folder) {
    Unfinished& u = unfinished();
    std::unique_lock lock(u.mutex);
    u.changed.wait(lock, [&] {
        const FolderReplaces& f = u.folders[folder];
        return !f.exclusive && f.open.empty();
    });
    u.folders[folder].exclusive = true;
}

void LeaveFolder(const std::string& folder) {
    Unfinished& u = unfinished();
    {
        std::lock_guard lock(u.mutex);
        u.folders[folder].exclusive = false;
    }
    u.changed.notify_all();
}

// A record names files of its own folder only: a crafted one must not move anything elsewhere or
// replace the lock or the record itself.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos && !RecordNumberOf(name) && name != FolderLock::kFileName;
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
    std::set<std::string> targets;       // every file the record names
    std::vector<std::string> leftovers;  // temporaries of the record to remove
};

RecordPlan RecordPlanOf(const std::string& folder, const std::string& recordName) {
    RecordPlan plan;
    const std::string record = folder + "/" + recordName;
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
        plan.targets.insert(m.target);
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

// Runs the plan of one record of `folder`; false when a rename failed (the record then stays).
bool FinishRecord(const std::string& folder, const std::string& recordName, FileOps& ops) {
    const RecordPlan plan = RecordPlanOf(folder, recordName);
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
    ops.Unlink(folder + "/" + recordName);
    return true;
}

// Finishes the records of `folder` numbered below `below`, oldest first, stopping at one that
// cannot be finished (false). `any` says whether there was one.
bool FinishRecordsBelow(const std::string& folder, uint64_t below, FileOps& ops, bool* any = nullptr) {
    for (const auto& [number, name] : RecordsIn(folder)) {
        if (number >= below) break;
        if (any) *any = true;
        if (!FinishRecord(folder, name, ops)) return false;
    }
    return true;
}

}  // namespace

bool IsCommitRecordName(const std::string& name) {
    return RecordNumberOf(name).has_value();
}

void FinishInterruptedCommit(const std::string& folder) {
    // Without the lock the record may be a running game's commit in progress.
    if (!HoldsFolderLock(folder)) return;
    EnterFolder(folder);  // and not while this process's own commits there are under way
    FinishRecordsBelow(folder, std::numeric_limits<uint64_t>::max(), CurrentFileOps());
    LeaveFolder(folder);
}

void WaitForUnfinishedReplaces() {
    Unfinished& u = unfinished();
    std::unique_lock lock(u.mutex);
    u.changed.wait(lock, [&] {
        return std::all_of(u.folders.begin(), u.folders.end(),
                           [](const auto& f) { return f.second.open.empty() && !f.second.exclusive; });
    });
}

std::string CommittedPathOf(const std::string& path) {
    const std::string folder = FolderOf(path), name = FileNameOf(path);
    // The newest whole record that names the file says where it is: every record holds all the
    // files of the commits not finished before it.
    const auto records = RecordsIn(folder);
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const RecordPlan plan = RecordPlanOf(folder, it->second);
        if (!plan.whole || plan.targets.count(name) == 0) continue;
        for (const RecordMove& m : plan.moves)
            if (m.target == name) return folder + "/" + m.temp;
        return path;
    }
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
    r.number_ = OpenReplace(folder);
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

    // A record of its own: the ones before it may still be flushing, and a start finishes them all
    // in their order.
    const std::string record = folder + "/" + RecordNameOf(r.number_);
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
      number_(other.number_),
      ops_(other.ops_),
      folder_(std::move(other.folder_)),
      files_(std::move(other.files_)),
      recordFd_(std::exchange(other.recordFd_, -1)) {}

UnflushedReplace& UnflushedReplace::operator=(UnflushedReplace&& other) noexcept {
    if (this != &other) {
        if (open_) Finish();
        written_ = std::move(other.written_);
        open_ = std::exchange(other.open_, false);
        number_ = other.number_;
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
    // The temporaries go first: a record left without them changes nothing (each counts as lost),
    // while temporaries left without a record would stay behind.
    for (Temporary& t : files_) {
        if (t.fd >= 0) ops_->Close(std::exchange(t.fd, -1));
        ops_->Unlink(folder_ + "/" + t.temp);
    }
    if (recordFd_ >= 0) ops_->Close(std::exchange(recordFd_, -1));
    ops_->Unlink(folder_ + "/" + RecordNameOf(number_));
    files_.clear();
    open_ = false;
    CloseReplace(folder_, number_);
}

void UnflushedReplace::Discard() {
    if (open_) Abandon();
}

FileWriteResult UnflushedReplace::Finish() {
    if (!open_) return written_;
    FileOps& ops = *ops_;
    const std::string recordName = RecordNameOf(number_), record = folder_ + "/" + recordName;
    // The renames keep the order of the records.
    WaitForOlderReplaces(folder_, number_);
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
    // An older record still there (a commit whose renames failed, or a killed run's that the start
    // could not finish) is finished first: this commit may not name every file of it.
    bool older = false;
    if (!FinishRecordsBelow(folder_, number_, ops, &older)) {
        const FileWriteResult failed{false, "an earlier save in " + folder_ + " could not be finished"};
        Abandon();
        return failed;
    }
    if (older && ops.SyncFolder(folder_) != 0 && errno != EINVAL) return fail("fsync folder");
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
        FinishRecord(folder_, recordName, ops);
        break;
    }
    // The record goes only once every rename is durable: before that it is what finishes them.
    if (result.ok && ops.SyncFolder(folder_) != 0 && errno != EINVAL)
        result = {false, ErrnoText("fsync folder")};
    if (result.ok) ops.Unlink(record);
    files_.clear();
    open_ = false;
    CloseReplace(folder_, number_);
    return result;
}

}  // namespace engine
