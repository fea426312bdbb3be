#pragma once
// Stored preferences: int, float and string entries under string keys, kept in one JSON file in the
// data folder. A client of the SaveWriter: changes are written at the end of the frame in which they
// were made (and on Save), together with the other stores' changes of that moment, so the file
// always holds a complete earlier or later state that matches theirs. Without an open file the
// entries live in memory only (tests).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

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

    // Commits now (with every other store's changes, see SaveWriter); true when the file holds the
    // current state. The end of every frame commits too.
    static bool Save();
    static Entries Snapshot();

    // The file format, exposed for tests and fuzzing. Parse never throws; nullopt for anything
    // that is not a well-formed store.
    static std::string Serialize(const Entries& entries);
    static std::optional<Entries> Parse(std::string_view text);
};

}  // namespace engine
