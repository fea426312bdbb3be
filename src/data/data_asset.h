#pragma once
// Stores authored as JSON configuration assets:
//   { "id": ..., "fileName": ..., "fields": [ { "type": "SaveInt", "id": "Coin", "default": 200 }, ... ] }
// Field types are the concrete stored types (SaveInt, SaveFloat, SaveString, SaveBool,
// SaveBigNumber with {"Value", "exponent"}) and the plain ones (FieldInt, ...).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/data_save.h"

namespace twofold {

namespace Kelvor::Data {

// Fills `store` from the asset text; false when the text is not a valid store asset (a value of
// the wrong type or range, an unknown field type, more than 64 fields), leaving the store
// unchanged. The problem, naming the file and field, goes to `error`, or without one to the log.
bool LoadStoreAsset(std::string_view json, GameData& store, std::string* error = nullptr);
bool LoadStoreAsset(std::string_view json, DataSave& store, std::string* error = nullptr);
bool LoadStoreAssetFile(const std::string& path, DataSave& store, std::string* error = nullptr);

}  // namespace Kelvor::Data

}  // namespace twofold
