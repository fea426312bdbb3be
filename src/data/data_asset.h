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

// Fills `store` from the asset text; false (with a log line naming the problem) when the text is
// not a valid store asset, leaving the store unchanged.
bool LoadStoreAsset(std::string_view json, GameData& store);
bool LoadStoreAsset(std::string_view json, DataSave& store);
bool LoadStoreAssetFile(const std::string& path, DataSave& store);

}  // namespace Kelvor::Data

}  // namespace twofold
