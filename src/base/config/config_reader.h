#pragma once
// One checked way to read a configuration asset (store.json, daily_reward.json, ...). Every value
// is checked as it is read: a field of the wrong type (a number where a text belongs, null), a
// number outside its range or a list longer than its cap is kept as the first error, naming the
// file and the field ("daily_reward.json: datas[2].reward: ..."). A reader with an error answers
// the fallbacks from then on, and the asset's loader warns and uses its built-in defaults.
// A missing optional field is no error: it takes its fallback.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace twofold {

class ConfigReader {
  public:
    using json = nlohmann::json;

    // `file` names the asset in errors; `text` must hold one JSON object.
    ConfigReader(std::string file, std::string_view text);

    bool ok() const { return error_.empty(); }
    // "FILE: FIELD: what is wrong", empty when all was well.
    const std::string& error() const { return error_; }
    // The document's top-level object (an empty one after an error).
    const json& root() const { return ok() ? root_ : Empty(); }

    // The members of `object`, named `where` in errors ("" for the top level, "datas[2]").
    std::string Text(const json& object, std::string_view where, const char* key, std::string fallback = {},
                     size_t maxLength = 256);
    int64_t Integer(const json& object, std::string_view where, const char* key, int64_t fallback,
                    int64_t min, int64_t max);
    double Number(const json& object, std::string_view where, const char* key, double fallback, double min,
                  double max);
    // A list of at most `maxItems`; a missing one is an error when `required`. Empty on errors.
    const json& List(const json& object, std::string_view where, const char* key, size_t maxItems,
                     bool required = true);
    // Item `index` of `list` (named `where`), which must be an object; an empty one otherwise.
    const json& Item(const json& list, std::string_view where, size_t index);
    // Records a problem of the caller's own checks; false, so it can be returned.
    bool Fail(std::string_view where, const char* key, const std::string& what);

    // "datas[2]", "datas[2].values[0]": the name of a list's item for errors.
    static std::string ItemName(std::string_view where, const char* key, size_t index);

  private:
    static const json& Empty();
    // The member `key` of `object`, null when missing (or after an error).
    const json* Member(const json& object, const char* key) const;

    std::string file_;
    json root_;
    std::string error_;
};

// Reads `assetDir`/config/`file` with `parse`; when it cannot be read or `parse` finds a problem,
// warns with what `parse` named and answers `builtIn`. `owner` names the reader in the warning.
// The file may hold at most 1 MB.
std::string LoadConfigText(const std::string& assetDir, const char* file, std::string& error);
void WarnBuiltInConfig(const char* owner, const std::string& error);
template <class T>
T LoadConfigAsset(const std::string& assetDir, const char* file, const char* owner,
                  const std::function<std::optional<T>(const std::string&, std::string&)>& parse,
                  const std::function<T()>& builtIn) {
    std::string error;
    const std::string text = LoadConfigText(assetDir, file, error);
    if (error.empty())
        if (std::optional<T> parsed = parse(text, error)) return std::move(*parsed);
    WarnBuiltInConfig(owner, error);
    return builtIn();
}

}  // namespace twofold
