#pragma once
// Stored preferences: int, float and string entries under string keys, kept in one JSON file in the
// data folder. Changes are written at the end of the frame in which they were made (and on Save),
// atomically, so the file always holds a complete earlier or later state. Without an open file the
// entries live in memory only (tests).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/io/atomic_file.h"

namespace engine {

class PlayerPrefs {
  public:
    using Value = std::variant<int32_t, float, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;

    // Loads the file (a missing file is an empty store). A file that cannot be read is moved aside
    // and the store starts empty; the reason is logged. Returns false in that case.
    static bool Open(const std::string& path);
    static void Close();  // writes pending changes and forgets the file
    static const std::string& path();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes now when something changed; true when the file holds the current state.
    static bool Save();
    // The end-of-frame write: like Save, but after a failure it waits, longer each time (0.5 s
    // doubling to 30 s), so a full disk is not hit with a write every frame. The frame-end files
    // of other stores go in the same batch.
    static bool FlushIfDirty();
    // Other stores' files that the end-of-frame write takes along, in one batch with the
    // preferences (one folder flush for all): `take` hands over the file a store wants written now,
    // if any; `done` hears how it went. Returns a token for RemoveFrameEndFile.
    struct FrameEndFile {
        std::function<std::optional<FileToWrite>()> take;
        std::function<void(const FileWriteResult&)> done;
    };
    static int AddFrameEndFile(FrameEndFile file);
    static void RemoveFrameEndFile(int token);
    // Seconds until FlushIfDirty will write again after a failure; infinity when nothing waits.
    static double RetryDueIn();
    // Seconds on a monotonic clock, for the back-off (tests step it by hand); empty: the real one.
    static void SetClockForTests(std::function<double()> clock);
    static Entries Snapshot();

    // The file format, exposed for tests and fuzzing. Parse never throws; nullopt for anything
    // that is not a well-formed store.
    static std::string Serialize(const Entries& entries);
    static std::optional<Entries> Parse(std::string_view text);
};

}  // namespace engine
