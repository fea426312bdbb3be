/*
 * Keeps the entries in one process-wide state behind a mutex and turns them into JSON text and
 * back. Setters change the map and raise a dirty flag; a commit of the save writer calls back for
 * the serialized file, which lowers the flag, and a failed write raises it again. Those callbacks
 * lock the mutex themselves, so a commit must be started, and the client removed, without holding
 * it. Opening finishes an interrupted commit before it reads, and closing saves before it forgets
 * the path.
 */
#include "engine/prefs/player_prefs.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/io/atomic_file.h"
#include "engine/io/joint_replace.h"
#include "engine/io/save_health.h"
#include "engine/io/save_writer.h"
#include "engine/log/log.h"

namespace engine {
namespace {

struct PrefsState {
    std::mutex mutex;
    PlayerPrefs::Entries entries;
    std::string path;
    bool dirty = false;
    uint64_t writerToken = 0;  // this store as a client of the save writer while a file is open
};

PrefsState& state() {
    static PrefsState s;
    return s;
}

constexpr const char* kFormat = "twofold-prefs";
// 16 * 1,048,576 = 16,777,216 bytes, handed to the read in Open as its limit.
constexpr size_t kMaxFileBytes = 16u << 20;

// Converts nothing: a key stored as int 3 gives GetFloat its default, not 3.0. The map's
// transparent comparison finds the key without building a std::string.
template <class T>
T Get(std::string_view key, T fallback) {
    PrefsState& s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.entries.find(key);
    if (it == s.entries.end()) return fallback;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;  // stored with another type
}

void Set(std::string_view key, PlayerPrefs::Value value) {
    PrefsState& s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.entries.find(key);
    // An equal value leaves the store clean, so it causes no write. The variant compares the type
    // too, so int 1 over float 1 is a change; NaN never equals itself, so storing it again marks
    // the store dirty.
    if (it != s.entries.end() && it->second == value) return;
    s.entries.insert_or_assign(std::string(key), std::move(value));
    s.dirty = true;
}

// The store's side of a commit: the file when something changed, and how its write went.
std::vector<FileToWrite> TakeChanges(PrefsState& s) {
    std::lock_guard lock(s.mutex);
    if (!s.dirty || s.path.empty()) return {};  // nothing new, or memory only
    // Lowered under the same lock that guards the serializing, so a Set that comes later raises it
    // again and goes into the next commit.
    s.dirty = false;
    return {FileToWrite{s.path, PlayerPrefs::Serialize(s.entries)}};
}

// Success leaves the flag alone, because a Set made since the content was taken may have raised
// it. The path is copied so that the health report runs outside the lock.
void Written(PrefsState& s, const FileWriteResult& r) {
    std::string path;
    {
        std::lock_guard lock(s.mutex);
        if (!r.ok) s.dirty = true;  // the next commit takes it again
        path = s.path;
    }
    SaveHealth::Report(path, r.ok, "Stored preferences not saved to " + path + ": " + r.error);
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
    PrefsState& s = state();
    // Another store's commit cut short may hold this file's newer content: finish it first.
    FinishInterruptedCommit(FolderOf(path));
    std::lock_guard lock(s.mutex);
    s.path = path;
    s.entries.clear();
    s.dirty = false;
    // Opening again without a Close keeps the first registration, so the store is one client and
    // not two. The callbacks refer to the function's static state, not to anything local to this
    // call.
    if (!s.writerToken)
        s.writerToken = SaveWriter::AddClient({
            [&s] {
                std::lock_guard l(s.mutex);
                return s.dirty && !s.path.empty();
            },
            [&s] { return TakeChanges(s); },
            [&s](const FileWriteResult& r) { Written(s, r); },
        });
    RemoveStaleTemporaries(path);
    const std::string read = CommittedPathOf(path);
    if (!FileExists(read)) return true;
    std::optional<std::string> text = ReadWholeFile(read, kMaxFileBytes);
    std::optional<Entries> parsed = text ? Parse(*text) : std::nullopt;
    if (parsed) {
        s.entries = std::move(*parsed);
        return true;
    }
    // Reached when the read gave nothing or Parse refused the text. Moving the file keeps its
    // content from being replaced by the next save; the store stays open on `path`, empty and
    // clean.
    const std::string aside = MoveAsideCorrupt(path);
    Debug::LogError("Stored preferences in " + path + " could not be read; kept as " +
                    (aside.empty() ? std::string("(move failed)") : aside) + ", starting with defaults");
    return false;
}

void PlayerPrefs::Close() {
    // Has to come first: TakeChanges hands over nothing once the path is empty, and a removed
    // client is no longer asked.
    Save();
    PrefsState& s = state();
    uint64_t token = 0;
    {
        std::lock_guard lock(s.mutex);
        // Leaving 0 behind makes a second Close skip the removal and lets the next Open register
        // again.
        token = std::exchange(s.writerToken, 0);
    }
    // Waits for the flushes under way, whose result this store hears (outside its lock).
    if (token) SaveWriter::RemoveClient(token);
    std::lock_guard lock(s.mutex);
    // Comes after the removal, since a last flush result arrives through Written, which would
    // report on this path again.
    SaveHealth::Forget(s.path);
    s.path.clear();
    s.entries.clear();
    s.dirty = false;
}

const std::string& PlayerPrefs::path() {
    return state().path;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return Get<int32_t>(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key, defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}
void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    PrefsState& s = state();
    std::lock_guard lock(s.mutex);
    return s.entries.find(key) != s.entries.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsState& s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.entries.find(key);
    if (it == s.entries.end()) return;
    s.entries.erase(it);
    s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    PrefsState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.entries.empty()) return;
    s.entries.clear();
    s.dirty = true;
}

// Needs both answers: the commit's result, and the flag, which is still up when a transaction has
// put the commit off. A memory-only store with changes also stays dirty, so it returns false.
bool PlayerPrefs::Save() {
    const bool ok = SaveWriter::CommitNow();
    PrefsState& s = state();
    std::lock_guard lock(s.mutex);
    return ok && !s.dirty;
}

PlayerPrefs::Entries PlayerPrefs::Snapshot() {
    PrefsState& s = state();
    std::lock_guard lock(s.mutex);
    return s.entries;
}

// Wraps each value in an object with one member that names its type, so int 1 and float 1 stay
// apart in the text: an entry reads {"int": 1} or {"float": 1.0}.
std::string PlayerPrefs::Serialize(const Entries& entries) {
    nlohmann::json doc;
    doc["format"] = kFormat;
    doc["version"] = 1;
    nlohmann::json& out = doc["entries"] = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        if (const auto* i = std::get_if<int32_t>(&value)) {
            out[key] = {{"int", *i}};
        } else if (const auto* f = std::get_if<float>(&value)) {
            // JSON has no infinities or NaN; keep them readable as text.
            if (std::isfinite(*f))
                out[key] = {{"float", *f}};
            else
                out[key] = {{"float", std::isnan(*f) ? "NaN" : (*f > 0 ? "Infinity" : "-Infinity")}};
        } else {
            out[key] = {{"string", std::get<std::string>(value)}};
        }
    }
    // Invalid UTF-8 in a string is replaced rather than failing the whole save.
    return doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// All or nothing: a single entry that does not fit refuses the whole text, so the caller never
// gets a partly filled store.
std::optional<PlayerPrefs::Entries> PlayerPrefs::Parse(std::string_view text) {
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    auto format = doc.find("format");
    auto entries = doc.find("entries");
    if (format == doc.end() || *format != kFormat || entries == doc.end() || !entries->is_object())
        return std::nullopt;
    Entries out;
    for (auto it = entries->begin(); it != entries->end(); ++it) {
        const nlohmann::json& e = it.value();
        // Exactly one member, so the type is never ambiguous: {"int": 1, "float": 2} is refused.
        if (!e.is_object() || e.size() != 1) return std::nullopt;
        const auto field = e.begin();
        const std::string& kind = field.key();
        const nlohmann::json& v = field.value();
        // A number written as 2.0 parses as a float, fails this test and ends in the refusal at
        // the bottom.
        if (kind == "int" && v.is_number_integer()) {
            // Unsigned values past the signed range would wrap when read as int64_t.
            if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
                return std::nullopt;
            const auto n = v.get<int64_t>();
            // Negative numbers arrive as signed and pass the check above, so the lower bound is
            // kept here: -2147483649 fits int64_t but is refused.
            if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
            out.emplace(it.key(), static_cast<int32_t>(n));
        } else if (kind == "float" && v.is_number()) {
            // is_number accepts whole numbers too, so {"float": 1} reads as 1.0.
            out.emplace(it.key(), v.get<float>());
        } else if (kind == "float" && v.is_string()) {
            const std::string& t = v.get_ref<const std::string&>();
            if (t == "NaN")
                out.emplace(it.key(), std::nanf(""));
            else if (t == "Infinity")
                out.emplace(it.key(), INFINITY);
            else if (t == "-Infinity")
                out.emplace(it.key(), -INFINITY);
            else
                return std::nullopt;
        } else if (kind == "string" && v.is_string()) {
            out.emplace(it.key(), v.get<std::string>());
        } else {
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace engine
