#pragma once
// Files that are replaced whole or not at all: the new content goes to a temporary file in the same
// folder, is flushed to disk, renamed over the old file, and the folder is flushed. A crash at any
// moment leaves either the old file or the new one, never a mix.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FileWriteResult {
    bool ok = false;
    std::string error;  // what failed, for the log; empty on success
};

// Goes through CurrentFileOps(). A failure before the rename leaves the old file untouched; a
// failure to flush the folder after it leaves the new file in place but reports the save as failed.
FileWriteResult WriteFileAtomically(const std::string& path, std::string_view content);

struct FileToWrite {
    std::string path;
    std::string content;
};
// Several files replaced in one go, each whole or not at all as above: every content is written
// and flushed first, then every file renamed into place, then each folder flushed once (one flush
// for the lot instead of one per file). One result per file, in order; a file that fails does not
// stop the others.
std::vector<FileWriteResult> WriteFilesAtomically(const std::vector<FileToWrite>& files);

// The whole file, or nothing when it cannot be read (missing, a folder, unreadable).
std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes = 64u << 20);

// Moves a file that failed to load out of the way under a name that says so
// ("<path>.corrupt-<local time>", LocalClock's), so nothing later overwrites it. Returns the new path, or ""
// when the move failed.
std::string MoveAsideCorrupt(const std::string& path);

// Deletes temporary files that an earlier writer of `path` left behind when it died mid-write; only
// while this process holds the folder's lock (FolderLock), else nothing.
void RemoveStaleTemporaries(const std::string& path);

bool FileExists(const std::string& path);
bool EnsureDirectory(const std::string& path);

}  // namespace engine
