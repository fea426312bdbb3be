/*
 * Turns JSON text into a list of typed fields and installs it in a store in one step. The public
 * loaders all end in Fill, which parses through a ConfigReader, has MakeField build one object per
 * entry, and touches the store only once everything has been read without a failure. The reader
 * carries the error state between these functions, so each checks ok() before it uses what it
 * read.
 */
#include "data/data_asset.h"

#include <cstdint>

#include "base/config/config_reader.h"
#include "engine/io/atomic_file.h"
#include "engine/log/log.h"

namespace twofold {

namespace Kelvor::Data {
namespace {

using nlohmann::json;

// Returns the base pointer so that both arms of the stored/plain choices in MakeField have the
// same type.
template <class Field, class T>
std::unique_ptr<IFieldData> Make(const std::string& id, T value) {
    return std::make_unique<Field>(id, std::move(value));
}

constexpr size_t kMaxFields = 64;

// A default of the field's kind: missing is the kind's zero.
std::optional<BigNumber> BigNumberOf(ConfigReader& r, const json& entry, const std::string& where) {
    const auto it = entry.find("default");
    if (it == entry.end()) return BigNumber();
    if (!it->is_object()) {
        r.Fail(where, "default", "is not a {\"Value\", \"exponent\"} object");
        return std::nullopt;
    }
    const std::string at = where + ".default";
    // Half a pair is refused: {"Value": 5} fails here instead of passing as exponent 0.
    if (r.ok() && (!it->contains("Value") || !it->contains("exponent")))
        r.Fail(at, "", "needs both \"Value\" and \"exponent\"");
    const double value = r.Number(*it, at, "Value", 0, -1e300, 1e300);
    const int64_t exponent =
        r.Integer(*it, at, "exponent", 0, -BigNumber::kInfinityExponent, BigNumber::kInfinityExponent);
    if (!r.ok()) return std::nullopt;
    return BigNumber(value, exponent);
}

std::unique_ptr<IFieldData> MakeField(ConfigReader& r, const json& asWritten, const std::string& where) {
    // A null default is the kind's zero, as a missing one is.
    json entry = asWritten;
    if (entry.is_object() && entry.contains("default") && entry["default"].is_null()) entry.erase("default");
    if (r.ok() && (!entry.contains("type") || !entry.contains("id")))
        r.Fail(where, "", "a field needs a type and an id");
    const std::string type = r.Text(entry, where, "type", {}, 32);
    const std::string id = r.Text(entry, where, "id", {}, 64);
    if (!r.ok()) return nullptr;
    // The prefix picks stored or plain and the rest picks the kind: "SaveInt" gives stored and
    // "Int", "FieldInt" gives plain and "Int". Without either prefix kind stays empty and the type
    // is rejected at the end.
    const bool stored = type.starts_with("Save");
    std::string kind;
    if (stored)
        kind = type.substr(4);
    else if (type.starts_with("Field"))
        kind = type.substr(5);
    const bool hasDefault = entry.contains("default");
    if (kind == "Int") {
        const auto v = static_cast<int32_t>(r.Integer(entry, where, "default", 0, INT32_MIN, INT32_MAX));
        if (!r.ok()) return nullptr;
        return stored ? Make<SaveInt>(id, v) : Make<FieldInt>(id, v);
    }
    if (kind == "Float") {
        // The bounds lie inside the range of a float, so the narrowing cast cannot overflow.
        const auto v = static_cast<float>(r.Number(entry, where, "default", 0, -3e38, 3e38));
        if (!r.ok()) return nullptr;
        return stored ? Make<SaveFloat>(id, v) : Make<FieldFloat>(id, v);
    }
    if (kind == "String") {
        std::string v = r.Text(entry, where, "default", {}, 256);
        if (!r.ok()) return nullptr;
        return stored ? Make<SaveString>(id, v) : Make<FieldString>(id, v);
    }
    if (kind == "Bool") {
        // Checked by hand because get<bool>() throws on any other JSON type.
        if (hasDefault && !entry["default"].is_boolean()) {
            r.Fail(where, "default", "is not a boolean");
            return nullptr;
        }
        const bool v = hasDefault && entry["default"].get<bool>();
        return stored ? Make<SaveBool>(id, v) : Make<FieldBool>(id, v);
    }
    if (kind == "BigNumber") {
        std::optional<BigNumber> v = BigNumberOf(r, entry, where);
        if (!v) return nullptr;
        return stored ? Make<SaveBigNumber>(id, *v) : Make<FieldBigNumber>(id, *v);
    }
    // Compared by full name, so "FieldObject" is refused. It starts with a null object, and a
    // default in the entry is not read.
    if (type == "SaveObject") return std::make_unique<SaveObject>(id, nullptr);
    r.Fail(where, "type", "is \"" + type + "\", not a field type");
    return nullptr;
}

bool Fill(std::string_view text, GameData& store, std::string* fileName, const std::string& asset,
          std::string* error) {
    ConfigReader r(asset, text);
    const json& list = r.List(r.root(), "", "fields", kMaxFields);
    std::vector<std::unique_ptr<IFieldData>> fields;
    // Stops at the first bad entry; the fields built so far are freed with the local vector.
    for (size_t i = 0; i < list.size() && r.ok(); ++i) {
        const std::string where = ConfigReader::ItemName("", "fields", i);
        if (auto f = MakeField(r, r.Item(list, where, i), where)) fields.push_back(std::move(f));
    }
    const std::string id = r.Text(r.root(), "", "id", {}, 64);
    const std::string file = r.Text(r.root(), "", "fileName", {}, 64);
    if (!r.ok()) {
        if (error)
            *error = r.error();
        else
            engine::Debug::LogError("Store asset: " + r.error());
        return false;
    }
    // The id is assigned even when the asset has none, while the file name is replaced only when
    // the asset gives one. The new list replaces the store's fields and is not merged with them.
    store.id = id;
    store._data = std::move(fields);
    if (fileName && r.root().contains("fileName")) *fileName = file;
    return true;
}

}  // namespace

bool LoadStoreAsset(std::string_view json, GameData& store, std::string* error) {
    // A "fileName" in the asset is still read and checked here, but then dropped.
    return Fill(json, store, nullptr, "store asset", error);
}
bool LoadStoreAsset(std::string_view json, DataSave& store, std::string* error) {
    return Fill(json, store, &store.fileName, "store asset", error);
}

bool LoadStoreAssetFile(const std::string& path, DataSave& store, std::string* error) {
    auto text = engine::ReadWholeFile(path, 1u << 20);
    if (!text) {
        const std::string why = "cannot read " + path;
        if (error)
            *error = why;
        else
            engine::Debug::LogError("Store asset: " + why);
        return false;
    }
    // Errors name only the last path segment: "a/b.json" gives "b.json". Without a slash, npos + 1
    // wraps to 0 and the whole path is used.
    return Fill(*text, store, &store.fileName, path.substr(path.find_last_of('/') + 1), error);
}

}  // namespace Kelvor::Data

}  // namespace twofold
