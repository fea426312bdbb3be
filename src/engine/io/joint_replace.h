#pragma once
// Several files of one folder replaced together: a kill or a power cut at any moment leaves all of
// them old or all of them new, never some of each. The new contents go to flushed temporaries
// beside the old files; then a small commit record ("<folder>/save-commit") naming each temporary,
// its target, size and checksum is written, flushed and made durable with a folder flush: from
// that moment the new state is the saved one. The temporaries are then renamed into place, the
// folder flushed again and the record removed. A start that finds a whole record finishes the
// renames it names (a record cut short, or one whose temporaries do not match, is dropped with
// them); without a record only whole old files are there.
#include <string>
#include <vector>

#include "engine/io/atomic_file.h"

namespace engine {

inline constexpr const char* kCommitRecordName = "save-commit";

// Every file must lie in one folder. One file goes the plain atomic way (no record); none is a
// success. A failure before the record is durable leaves every old file as it was; a failure after
// it still reports the save as failed, and the record lets the next start finish it.
FileWriteResult ReplaceFilesTogether(const std::vector<FileToWrite>& files);

// Finishes a commit that a killed or powered-off writer left in `folder` (renames its remaining
// temporaries into place and removes the record), when this process holds the folder's lock; the
// temporaries of a record that was not whole are removed. Without the lock nothing is touched:
// CommittedPathOf still points a reader at the state such a record names.
void FinishInterruptedCommit(const std::string& folder);

// Where a start should read `path`: the file itself, or the temporary that holds its new content
// while a whole commit record in its folder has not been finished.
std::string CommittedPathOf(const std::string& path);

}  // namespace engine
