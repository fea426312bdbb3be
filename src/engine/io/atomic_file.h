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
    bool operator==(const FileToWrite&) const = default;
};

// The first half of an atomic replace: `content` in a new temporary file beside `path`
// ("<path>.tmp-<pid>-<n>"), written, flushed and closed. Its path, or "" and `error` set (nothing
// is left behind then).
std::string WriteFlushedTemporary(const std::string& path, std::string_view content, std::string& error);

// The same temporary written but neither flushed nor closed: its path and open descriptor, or ""
// and `error` set (nothing is left behind then).
struct OpenTemporary {
    std::string path;
    int fd = -1;
};
OpenTemporary WriteOpenTemporary(const std::string& path, std::string_view content, std::string& error);

// "<what>: <errno's text>", the error of a failed call.
std::string ErrnoText(const char* what);

// The folder a file is in ("." for a bare name).
std::string FolderOf(const std::string& path);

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
