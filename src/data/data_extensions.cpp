/*
 * Encrypts text values with AES-256 in CBC mode and carries the result as Base64. The cipher key
 * and the IV are recomputed on each call from the caller's key, the id and the filler text, so
 * reading a value back takes the same inputs as writing it. Key and id are also appended to the
 * text before encryption and cut off after decryption. Failures give an empty string.
 */
#include "data/data_extensions.h"

#include <openssl/evp.h>

#include <memory>

namespace twofold {

namespace Kelvor::Data {
namespace {

// Part of the stored format: another iteration count derives another key, and text encrypted
// earlier no longer decrypts. AES-256-CBC itself requires the 32-byte key and the 16-byte block.
constexpr int kIterations = 1000;
constexpr size_t kKeyBytes = 32;
constexpr size_t kBlock = 16;

std::string& Filler() {
    // A local static is built on first use, so it is ready even for callers that run during static
    // initialization.
    static std::string filler = "twofold.cipher.iv";
    return filler;
}

// The first `count` characters as ASCII bytes; a character outside ASCII becomes '?', and one beyond
// the 16-bit range counts as two characters, as in a UTF-16 text.
std::string AsciiPrefix(std::string_view utf8, size_t count) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size() && out.size() < count) {
        auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many bytes the character takes, and the loop skips them all, so
        // a two-byte letter followed by "1" gives "?1".
        size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (len == 1)
            out.push_back(static_cast<char>(c));
        else
            out.append(len == 4 ? 2 : 1, '?');
        i += len;
    }
    // A four-byte character adds two marks and can overshoot by one: 7 characters become 9 when 8
    // were asked for.
    out.resize(std::min(out.size(), count));
    return out;
}

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// The input must be whole 16-byte blocks, because with padding off the final step fails on a
// partial one. OpenSSL reads the key and IV through bare pointers, so callers check that they are
// 32 and 16 bytes long.
bool Aes(bool encrypt, const std::vector<uint8_t>& key, const std::string& iv, const std::vector<uint8_t>& in,
         std::vector<uint8_t>& out) {
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return false;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(),
                          reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0) != 1)
        return false;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);  // zero padding is done by hand
    out.assign(in.size() + kBlock, 0);
    int n = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())) != 1)
        return false;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1) return false;
    out.resize(static_cast<size_t>(n + tail));
    return true;
}

std::string Base64Encode(const std::vector<uint8_t>& bytes) {
    // Four characters for every three bytes begun, plus the terminating zero that EVP_EncodeBlock
    // writes: 16 bytes need 24 + 1, and the resize drops the zero.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

bool Base64Decode(std::string_view text, std::vector<uint8_t>& out) {
    if (text.size() % 4 != 0) return false;
    out.assign(text.size() / 4 * 3, 0);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0) return false;
    // EVP_DecodeBlock counts the padding characters as zero bytes.
    size_t pad = 0;
    // For example, 24 characters decode to 18 bytes, and two '=' at the end bring that down to 16.
    if (!text.empty() && text.back() == '=') ++pad;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++pad;
    out.resize(static_cast<size_t>(n) - pad);
    return true;
}

}  // namespace

void DataExtensions::SetFillerText(std::string text) {
    Filler() = std::move(text);
}
const std::string& DataExtensions::FillerText() {
    return Filler();
}

std::vector<uint8_t> DataExtensions::Pbkdf2HmacSha1(std::string_view password, std::string_view salt,
                                                    int iterations, size_t length) {
    std::vector<uint8_t> out(length);
    // A failure returns an empty vector, which the callers notice by its size.
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha1(), static_cast<int>(length), out.data()) != 1)
        out.clear();
    return out;
}

std::string DataExtensions::EncryptedData(std::string_view key, std::string_view id, std::string_view value) {
    // With key "abcd" and id "Coin" the salt is "abcdCoin", and the IV is that plus the first 8
    // characters of the filler. DecryptData must build the same seed.
    std::string seed = std::string(key) + std::string(id) + Filler();
    std::vector<uint8_t> derived = Pbkdf2HmacSha1(key, AsciiPrefix(seed, 8), kIterations, kKeyBytes);
    std::string iv = AsciiPrefix(seed, kBlock);
    if (derived.size() != kKeyBytes || iv.size() != kBlock) return {};
    std::string plain = std::string(value) + std::string(key) + std::string(id);
    std::vector<uint8_t> in(plain.begin(), plain.end());
    // Rounds up to whole blocks with zeros: "200" plus "abcd" and "Coin" is 11 bytes and grows to
    // 16, while 16 bytes stay 16.
    in.resize((in.size() + kBlock - 1) / kBlock * kBlock, 0);
    std::vector<uint8_t> out;
    if (!Aes(true, derived, iv, in, out)) return {};
    return Base64Encode(out);
}

std::string DataExtensions::DecryptData(std::string_view key, std::string_view id,
                                        std::string_view encryptedText) {
    if (encryptedText.empty()) return {};
    std::vector<uint8_t> in;
    if (!Base64Decode(encryptedText, in) || in.empty() || in.size() % kBlock != 0) return {};
    std::string seed = std::string(key) + std::string(id) + Filler();
    std::vector<uint8_t> derived = Pbkdf2HmacSha1(key, AsciiPrefix(seed, 8), kIterations, kKeyBytes);
    std::string iv = AsciiPrefix(seed, kBlock);
    if (derived.size() != kKeyBytes || iv.size() != kBlock) return {};
    std::vector<uint8_t> out;
    if (!Aes(false, derived, iv, in, out)) return {};
    // Undoes the steps in reverse. In the example 16 bytes lose 5 zeros and then the 8 characters
    // of key and id, leaving "200". The zeros go first because the suffix is counted from the end.
    std::string text(out.begin(), out.end());
    while (!text.empty() && text.back() == '\0') text.pop_back();
    size_t suffix = key.size() + id.size();
    // Without this test the subtraction below would wrap around for a shorter text.
    if (text.size() < suffix) return {};
    text.resize(text.size() - suffix);
    return text;
}

}  // namespace Kelvor::Data

}  // namespace twofold
