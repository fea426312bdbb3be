/*
 * Builds a store's fields from JSON text. Fill parses the text and hands each entry to MakeField,
 * which chooses the field class by type name and checks the default against it. The fields gather
 * in a local list and move into the store only after every entry succeeded. The public loaders
 * differ in where the text comes from and in whether a file name is read too.
 */
#include "data/data_asset.h"

#include "engine/io/atomic_file.h"
#include "engine/json/json_utility.h"

namespace twofold {

namespace Kelvor::Data {
namespace {

using nlohmann::json;

// Returns the base pointer, so that the Save and Field arms of a conditional expression have one
// common type.
template <class Field, class T>
std::unique_ptr<IFieldData> Make(const std::string& id, T value) {
    return std::make_unique<Field>(id, std::move(value));
}

std::optional<BigNumber> BigNumberOf(const json& j) {
    // The exponent has to be written as an integer: {"Value": 1.5, "exponent": 3} passes, while an
    // exponent of 3.0 is refused.
    if (!j.is_object() || !j.contains("Value") || !j.contains("exponent") || !j["Value"].is_number() ||
        !j["exponent"].is_number_integer())
        return std::nullopt;
    return BigNumber(j["Value"].get<double>(), j["exponent"].get<int64_t>());
}

std::unique_ptr<IFieldData> MakeField(const json& entry, std::string& error) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() ||
        !entry.contains("id") || !entry["id"].is_string()) {
        error = "a field needs a string type and id";
        return nullptr;
    }
    std::string type = entry["type"].get<std::string>(), id = entry["id"].get<std::string>();
    // A missing default and an explicit null look the same from here on, and the branches below
    // turn both into zero, false or empty text.
    const json def = entry.value("default", json());
    // "SaveInt" gives stored = true and kind "Int"; "FieldInt" gives false and the same kind. With
    // neither prefix the kind stays empty and the type ends as unknown.
    const bool stored = type.starts_with("Save");
    std::string kind;
    if (stored)
        kind = type.substr(4);
    else if (type.starts_with("Field"))
        kind = type.substr(5);
    auto bad = [&] {
        error = "field " + id + ": default does not fit " + type;
        return nullptr;
    };
    if (kind == "Int") {
        // An Int default of 2.0 is refused, while the Float branch below also takes a plain 2.
        if (!def.is_null() && !def.is_number_integer()) return bad();
        int32_t v = def.is_null() ? 0 : def.get<int32_t>();
        return stored ? Make<SaveInt>(id, v) : Make<FieldInt>(id, v);
    }
    if (kind == "Float") {
        if (!def.is_null() && !def.is_number()) return bad();
        float v = def.is_null() ? 0.f : def.get<float>();
        return stored ? Make<SaveFloat>(id, v) : Make<FieldFloat>(id, v);
    }
    if (kind == "String") {
        if (!def.is_null() && !def.is_string()) return bad();
        std::string v = def.is_null() ? std::string() : def.get<std::string>();
        return stored ? Make<SaveString>(id, v) : Make<FieldString>(id, v);
    }
    if (kind == "Bool") {
        if (!def.is_null() && !def.is_boolean()) return bad();
        bool v = !def.is_null() && def.get<bool>();
        return stored ? Make<SaveBool>(id, v) : Make<FieldBool>(id, v);
    }
    if (kind == "BigNumber") {
        std::optional<BigNumber> v = def.is_null() ? BigNumber() : BigNumberOf(def);
        if (!v) return bad();
        return stored ? Make<SaveBigNumber>(id, *v) : Make<FieldBigNumber>(id, *v);
    }
    // Compared by full type because there is no plain counterpart: "FieldObject" falls through to
    // the error. A default given here is ignored.
    if (type == "SaveObject") return std::make_unique<SaveObject>(id, nullptr);
    error = "field " + id + ": unknown type " + type;
    return nullptr;
}

bool Fill(std::string_view text, GameData& store, std::string* fileName) {
    auto parsed = engine::JsonUtility::Parse(text);
    std::string error;
    std::vector<std::unique_ptr<IFieldData>> fields;
    // On a mutable object operator[] adds a null for a missing key, so an asset without "fields"
    // simply fails the array test.
    if (!parsed || !parsed->is_object() || !(*parsed)["fields"].is_array()) {
        error = "not a store asset";
    } else {
        for (const json& entry : (*parsed)["fields"]) {
            auto f = MakeField(entry, error);
            // MakeField sets error whenever it returns null, so the check after the loop sees why
            // it ended.
            if (!f) break;
            fields.push_back(std::move(f));
        }
    }
    if (!error.empty()) {
        engine::Debug::LogError("Store asset: " + error);
        return false;
    }
    store.id = parsed->value("id", std::string());
    // Replaces the fields the store held before; nothing is merged.
    store._data = std::move(fields);
    // A missing or non-text file name leaves the store's present one in place.
    if (fileName && parsed->contains("fileName") && (*parsed)["fileName"].is_string())
        *fileName = (*parsed)["fileName"].get<std::string>();
    return true;
}

}  // namespace

bool LoadStoreAsset(std::string_view json, GameData& store) {
    return Fill(json, store, nullptr);
}
bool LoadStoreAsset(std::string_view json, DataSave& store) {
    return Fill(json, store, &store.fileName);
}

bool LoadStoreAssetFile(const std::string& path, DataSave& store) {
    auto text = engine::ReadWholeFile(path, 1u << 20);
    if (!text) {
        engine::Debug::LogError("Store asset: cannot read " + path);
        return false;
    }
    return LoadStoreAsset(*text, store);
}

}  // namespace Kelvor::Data

}  // namespace twofold
