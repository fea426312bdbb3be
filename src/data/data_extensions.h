#pragma once
// Text cipher utilities of the data layer: AES-256-CBC under a key derived with PBKDF2-HMAC-SHA1,
// zero padding, Base64. Nothing on a save or load path uses them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace twofold {

namespace Kelvor::Data {

class DataExtensions {
  public:
    static std::string EncryptedData(std::string_view key, std::string_view id, std::string_view value);
    // Empty when the input is empty or not a text this produced.
    static std::string DecryptData(std::string_view key, std::string_view id, std::string_view encryptedText);

    // The 17-character text appended to key + id before the salt and IV are taken from it.
    static void SetFillerText(std::string text);
    static const std::string& FillerText();

    static std::vector<uint8_t> Pbkdf2HmacSha1(std::string_view password, std::string_view salt,
                                               int iterations, size_t length);
};

}  // namespace Kelvor::Data

}  // namespace twofold
