#pragma once
// Several files of one folder replaced together: a kill or a power cut at any moment leaves all of
// them old or all of them new, never some of each. The new contents go to temporaries beside the
// old files, and a small commit record ("<folder>/save-commit-<n>", numbered up) names each
// temporary, its target, size and checksum. Once the temporaries and the record are flushed and
// the folder flushed, the new state is the saved one; the temporaries are then renamed into place,
// the folder flushed again and the record removed. A start that finds whole records finishes the
// renames they name, oldest first (a record cut short, or one whose temporaries do not match, is
// dropped with them); without a record only whole old files are there. Older games wrote one
// record, "save-commit": it counts as the oldest.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/atomic_file.h"

namespace engine {

class FileOps;

// The record older games wrote; this one numbers its records "save-commit-<n>".
inline constexpr const char* kCommitRecordName = "save-commit";

// Whether `name` is a commit record's file name (the older one or a numbered one).
bool IsCommitRecordName(const std::string& name);

// Every file must lie in one folder. One file goes the plain atomic way (no record); none is a
// success. A failure before the record is durable leaves every old file as it was; a failure after
// it still reports the save as failed, and the record lets the next start finish it.
FileWriteResult ReplaceFilesTogether(const std::vector<FileToWrite>& files);

// A joint replacement in two halves, so that the flushes can run on another thread.
// WriteUnflushed (on the thread that has the content) writes every temporary and the commit
// record without flushing them: from its return a kill (not a power cut) already leaves the new
// state, which the next start finishes from the record. Finish (on any thread) then flushes the
// temporaries and the record, and renames and removes as ReplaceFilesTogether does; a power cut
// before the record is durable leaves the old files (the record's checksums refuse temporaries
// that did not reach the disk whole). The first halves of several replacements of a folder may
// follow each other at once, each with its own record, so a writer never waits for the disk to
// hand over its next state; their Finish calls run in the order they were written (a later one
// waits for the earlier ones), and FinishInterruptedCommit waits until none is open. A writer that
// has such a later replacement under way gives it every file of the earlier ones not yet finished
// (a record alone must be a whole state: a power cut may keep it without the one before).
class UnflushedReplace {
  public:
    UnflushedReplace() = default;
    UnflushedReplace(UnflushedReplace&& other) noexcept;
    UnflushedReplace& operator=(UnflushedReplace&& other) noexcept;
    UnflushedReplace(const UnflushedReplace&) = delete;
    UnflushedReplace& operator=(const UnflushedReplace&) = delete;
    ~UnflushedReplace();  // finishes a replacement nobody finished

    // Why the first half failed (nothing of it is left then); ok: Finish is due.
    const FileWriteResult& written() const { return written_; }
    // The second half; the result of the whole replacement. Once only.
    FileWriteResult Finish();
    // Drops a first half nobody will finish (a later replacement holds its files): its temporaries
    // and its record go, nothing is flushed.
    void Discard();

  private:
    friend UnflushedReplace WriteUnflushed(const std::vector<FileToWrite>& files);
    struct Temporary {
        std::string temp, target;  // names within the folder
        size_t size = 0;
        std::string hash;
        int fd = -1;
    };
    void Abandon();  // closes and removes what the first half made
    FileWriteResult written_{true, {}};
    bool open_ = false;    // written, not finished
    uint64_t number_ = 0;  // of its record
    FileOps* ops_ = nullptr;
    std::string folder_;
    std::vector<Temporary> files_;
    int recordFd_ = -1;
};

// Every file must lie in one folder; also one file goes through the record here, since without a
// flush a lone temporary would not survive a kill.
UnflushedReplace WriteUnflushed(const std::vector<FileToWrite>& files);

// Waits until no replacement begun by this process is unfinished (in any folder).
void WaitForUnfinishedReplaces();

// Finishes a commit that a killed or powered-off writer left in `folder` (renames its remaining
// temporaries into place and removes the record), when this process holds the folder's lock; the
// temporaries of a record that was not whole are removed. Without the lock nothing is touched:
// CommittedPathOf still points a reader at the state such a record names.
void FinishInterruptedCommit(const std::string& folder);

// Where a start should read `path`: the file itself, or the temporary that holds its new content
// while a whole commit record in its folder has not been finished.
std::string CommittedPathOf(const std::string& path);

}  // namespace engine
