#pragma once
// The content of a save file: a "DataWapper" record holding a List<IFieldData> of FieldData<T>
// records, as MS-NRBF. This maps a plain list of saved fields to and from the NRBF object model
// and accepts nothing but the exact classes such a file holds.
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace twofold {

namespace Kelvor::Data {

// Library (assembly) names of our own types in the stream.
inline constexpr const char* kDataLibrary =
    "Twofold.Data, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr const char* kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr const char* kDataLibraryName = "Twofold.Data";

// The persisted form of a BigNumber: exactly its two fields.
struct SavedBigNumber {
    double Value = 0;
    int64_t exponent = 0;
    bool operator==(const SavedBigNumber&) const = default;
};

using SavedValue = std::variant<int32_t, float, std::string, bool, SavedBigNumber>;

struct SavedField {
    std::string id;
    SavedValue data;
    SavedValue last;  // same alternative as data
    bool operator==(const SavedField&) const = default;
};

struct EncodeResult {
    bool ok = false;
    std::vector<uint8_t> bytes;
    std::string error;
};
EncodeResult EncodeSaveFile(const std::vector<SavedField>& fields);

struct DecodeResult {
    bool ok = false;
    std::vector<SavedField> fields;
    std::string error;
};
DecodeResult DecodeSaveFile(std::span<const uint8_t> bytes);

}  // namespace Kelvor::Data

}  // namespace twofold
