/*
 * Pins the key derivation and the text encryption of DataExtensions to known results, so that a
 * change in either shows at once. Derived bytes are turned into hex and compared with published
 * vectors. Encrypted texts are compared with fixed strings and then decrypted again, which checks
 * both directions with the same key and id. Unusable input has to come back as an empty string.
 */
#include "data/data_extensions.h"

#include <gtest/gtest.h>

using namespace twofold;  // NOLINT(google-build-using-namespace)

using Kelvor::Data::DataExtensions;

namespace {
// Writes two lower-case digits per byte, high half first, so 0x0c becomes "0c" and keeps its
// leading zero, as the expected strings do.
std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}
}  // namespace

TEST(DataExtensions, Pbkdf2MatchesRfc6070Vectors) {
    struct Vector {
        std::string password, salt;
        int iterations;
        size_t length;
        const char* expected;
    };
    // A length of 25 needs more than one 20-byte SHA-1 output, so the step to a second block is
    // covered. The last entry gives its lengths explicitly, because a plain literal would end at
    // the zero byte: "pass" instead of all 9 bytes.
    const Vector vectors[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
         "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Vector& v : vectors)
        EXPECT_EQ(Hex(DataExtensions::Pbkdf2HmacSha1(v.password, v.salt, v.iterations, v.length)),
                  v.expected);
}

// Expected texts computed with .NET's Rfc2898DeriveBytes and RijndaelManaged (Mono), same filler.
TEST(DataExtensions, MatchesDotNetAndRoundTrips) {
    struct Case {
        const char *key, *id, *value, *dotnet;
    };
    const Case cases[] = {
        {"secret-key", "Coin", "1234", "SD28d1f70G4gm7c6fkizad8k85hKqz/RBJZvJdraLsH="},
        {"k", "i", "h\xc3\xa9llo w\xc3\xb6rld, sixteen+ bytes long",
         "8l6R2V6AIbrouCHsUQGm1b9Qb9wSuErXnHHRpsM82MxoJTeVqFemPb595ZiCdasy"},
        {"k", "Coin", "abcdefghijk",
         "dMZ7/S5X/webBDDBxcRmiQ=="},  // exactly one block: no padding block is added
    };
    // The expected texts hold for this filler only, so a different one stops the test here.
    ASSERT_EQ(DataExtensions::FillerText(), "twofold.cipher.iv");
    for (const Case& c : cases) {
        std::string encrypted = DataExtensions::EncryptedData(c.key, c.id, c.value);
        EXPECT_EQ(encrypted, c.dotnet) << c.value;
        EXPECT_EQ(DataExtensions::DecryptData(c.key, c.id, encrypted), c.value);
    }
}

TEST(DataExtensions, BadInputDecryptsToEmptyText) {
    // "AAAA" is valid base64 but gives 3 bytes, less than a cipher block. The last entry is a good
    // text without its final four characters: 40 characters give 30 bytes, not a multiple of 16.
    for (const char* bad : {"", "not base64!", "AAAA", "SD50t7m39R6hx7g6imozvh6z45hNzu/HMMOmLars"})
        EXPECT_EQ(DataExtensions::DecryptData("secret-key", "Coin", bad), "") << bad;
    // Another key gives garbage or nothing, never the plain value.
    EXPECT_NE(
        DataExtensions::DecryptData("other-key", "Coin", "SD28d1f70G4gm7c6fkizad8k85hKqz/RBJZvJdraLsH="),
        "1234");
}
