#include "engine/io/joint_replace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "engine/io/content_hash.h"
#include "engine/io/file_ops.h"
#include "engine/io/folder_lock.h"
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
    bool allThere = true, allMatch = true;
    for (const RecordMove& m : *moves) {
        const std::string temp = folder + "/" + m.temp;
        if (!FileExists(temp)) {
            allThere = false;  // renamed into place already
            continue;
        }
        const std::optional<std::string> content = ReadWholeFile(temp, std::min(m.size, kMaxSavedFileBytes));
        if (content && content->size() == m.size && Fnv1a64Hex(*content) == m.hash) {
            plan.moves.push_back(m);
        } else {
            allMatch = false;
            plan.leftovers.push_back(m.temp);
        }
    }
    plan.whole = allMatch || !allThere;
    if (!plan.whole) {
        for (const RecordMove& m : plan.moves) plan.leftovers.push_back(m.temp);
        plan.moves.clear();
    }
    return plan;
}

// Runs the plan of `folder`'s record; false when a rename failed (the record then stays).
bool FinishRecord(const std::string& folder) {
    const RecordPlan plan = RecordPlanOf(folder);
    if (!plan.found) return true;
    FileOps& ops = CurrentFileOps();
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
    if (HoldsFolderLock(folder)) FinishRecord(folder);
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
    if (files.size() == 1) return WriteFileAtomically(files[0].path, files[0].content);
    const std::string folder = FolderOf(files[0].path);
    for (const FileToWrite& f : files)
        if (FolderOf(f.path) != folder || !IsPlainName(FileNameOf(f.path)))
            return {false, "files saved together must lie in one folder: " + f.path};
    FileOps& ops = CurrentFileOps();
    std::vector<RecordMove> moves;
    auto removeTemporaries = [&] {
        for (const RecordMove& m : moves) ops.Unlink(folder + "/" + m.temp);
    };
    for (const FileToWrite& f : files) {
        std::string error;
        const std::string temp = WriteFlushedTemporary(f.path, f.content, error);
        if (temp.empty()) {
            removeTemporaries();
            return {false, error};
        }
        moves.push_back({FileNameOf(temp), FileNameOf(f.path), f.content.size(), Fnv1a64Hex(f.content)});
    }

    // A record still there is a commit of ours that could not be finished: finish it first, so that
    // replacing the record cannot leave its files half renamed.
    const std::string record = RecordPathIn(folder);
    if (FileExists(record) && !FinishRecord(folder)) {
        removeTemporaries();
        return {false, "an earlier save in " + folder + " could not be finished"};
    }
    const std::string text = SerializeRecord(moves);
    const int fd = ops.Create(record);
    if (fd < 0) {
        const std::string error = ErrnoText("create the commit record");
        removeTemporaries();
        return {false, error};
    }
    auto failRecord = [&](const char* what, bool open) {
        const std::string error = ErrnoText(what);
        if (open) ops.Close(fd);
        ops.Unlink(record);
        removeTemporaries();
        return FileWriteResult{false, error};
    };
    for (size_t written = 0; written < text.size();) {
        const ssize_t n = ops.Write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return failRecord("write the commit record", true);
        }
        written += static_cast<size_t>(n);
    }
    if (ops.Fsync(fd) != 0) return failRecord("fsync the commit record", true);
    if (ops.Close(fd) != 0) return failRecord("close the commit record", false);
    if (ops.SyncFolder(folder) != 0 && errno != EINVAL) return failRecord("fsync folder", false);

    // Durable from here: a start finishes what follows if it is cut short.
    for (size_t i = 0; i < moves.size(); ++i) {
        if (ops.Rename(folder + "/" + moves[i].temp, folder + "/" + moves[i].target) == 0) continue;
        const FileWriteResult failed{false, ErrnoText("rename")};
        if (i == 0) {
            // Nothing replaced yet: back to the old state. A record that a power cut brings back
            // names no temporary that is still there, so it changes nothing.
            ops.Unlink(record);
            removeTemporaries();
        } else {
            // Some files are new already: only finishing the rest keeps the folder whole (and
            // if that fails too, the record stays for the next commit or start to finish).
            FinishRecord(folder);
        }
        return failed;
    }
    // The record goes only once every rename is durable: before that it is what finishes them.
    if (ops.SyncFolder(folder) != 0 && errno != EINVAL) return {false, ErrnoText("fsync folder")};
    ops.Unlink(record);
    return {true, {}};
}

}  // namespace engine
